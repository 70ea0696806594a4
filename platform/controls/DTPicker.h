#pragma once

#include "ControlMembers.h"

#include <QDateEdit>

// A date picker showing the platform's short date. Value is a runtime date (days since 1899-12-30)
// and keeps any time of day it was given, though only the date is shown.
class DTPicker : public ControlMembers<QDateEdit> {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
public:
    explicit DTPicker(QWidget* parent = nullptr);

    double Value() const;
    void SetValue(double oleDate);

protected:
    // Tab leaves the picker; the arrow keys move between its day, month and year.
    bool focusNextPrevChild(bool next) override;

private:
    double value_ = 0;
    bool settingValue_ = false;
};

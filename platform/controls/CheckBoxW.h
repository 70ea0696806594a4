/*
 * Gives Qt's check box a numeric Value and a Click signal; nextCheckState replaces Qt's own cycle,
 * so a user's click alternates between checked and unchecked.
 */
#pragma once

#include "ControlMembers.h"

#include <QCheckBox>

class CheckBoxW : public ControlMembers<QCheckBox> {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
public:
    explicit CheckBoxW(QWidget* parent = nullptr);

    // 0 unchecked, 1 checked, 2 grayed.
    int Value() const;
    void SetValue(int value);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

Q_SIGNALS:
    void Click();

protected:
    void nextCheckState() override;
};

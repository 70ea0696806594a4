#pragma once

#include "ControlMembers.h"

#include <QPushButton>

// A push button; "&" in the caption marks the access key.
class CommandButtonW : public ControlMembers<QPushButton> {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit CommandButtonW(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

Q_SIGNALS:
    void Click();
};

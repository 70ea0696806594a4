/*
 * Relays Qt's clicked as Click; without auto-default, focus alone does not make the button a
 * dialog's default.
 */
#include "CommandButtonW.h"

CommandButtonW::CommandButtonW(QWidget* parent) : ControlMembers<QPushButton>(parent)
{
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, &CommandButtonW::Click);
}

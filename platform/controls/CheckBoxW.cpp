/*
 * Translates between the control's values 0, 1, 2 and Qt's check states, and relays clicks. Click
 * hangs on clicked, not on a state change, so SetValue raises none; on a user's click
 * nextCheckState runs first, and Value is already new when Click arrives.
 */
#include "CheckBoxW.h"

#include "Error.h"

CheckBoxW::CheckBoxW(QWidget* parent) : ControlMembers<QCheckBox>(parent)
{
    connect(this, &QAbstractButton::clicked, this, &CheckBoxW::Click);
}

int CheckBoxW::Value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBoxW::SetValue(int value)
{
    if (value < 0 || value > 2)
        throw runtime::Error(runtime::err::InvalidPropertyValue, QStringLiteral("Invalid property value"),
                             QStringLiteral("CheckBoxW"));
    // Qt numbers partially checked 1 and checked 2, so a plain cast would swap them; the range
    // check keeps the index inside the table.
    static constexpr Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    // Grayed is the program's to set; the user's click only checks and unchecks.
    setTristate(value == 2);
    setCheckState(states[value]);
}

void CheckBoxW::nextCheckState()
{
    // A grayed box becomes checked at the first click.
    const Qt::CheckState next = checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    setTristate(false);
    setCheckState(next);
}

#include "DTPicker.h"

#include "Error.h"
#include "OleDate.h"

#include <QLocale>
#include <cmath>

namespace {

// The locale's short date in numbers, with the year in full: a two-digit year section would put
// the user's edits into another century, and a month name does not fit the picker's width.
QString ShortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (format.contains(QStringLiteral("MMM")))
        return QStringLiteral("yyyy-MM-dd");
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

} // namespace

DTPicker::DTPicker(QWidget* parent) : ControlMembers<QDateEdit>(parent)
{
    setDisplayFormat(ShortDateFormat());
    setCalendarPopup(true);
    setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    connect(this, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (settingValue_)
            return;
        value_ = runtime::ToOleDate(date, runtime::FromOleDate(value_).time());
    });
    SetValue(runtime::Today());
}

double DTPicker::Value() const
{
    return value_;
}

void DTPicker::SetValue(double oleDate)
{
    const QDateTime dateTime = std::isfinite(oleDate) ? runtime::FromOleDate(oleDate) : QDateTime();
    if (!dateTime.isValid() || dateTime.date() < minimumDate() || dateTime.date() > maximumDate())
        throw runtime::Error(runtime::err::InvalidPropertyValue, QStringLiteral("Invalid property value"),
                             QStringLiteral("DTPicker"));
    value_ = oleDate;
    settingValue_ = true;
    setDate(dateTime.date());
    settingValue_ = false;
}

bool DTPicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

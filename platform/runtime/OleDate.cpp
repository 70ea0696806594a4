#include "OleDate.h"

#include <QRegularExpression>
#include <cmath>

namespace runtime {
namespace {

const QDate kBase(1899, 12, 30);

} // namespace

double ToOleDate(const QDate& date, const QTime& time)
{
    const qint64 days = kBase.daysTo(date);
    const double fraction = QTime(0, 0).msecsTo(time) / 86400000.0;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

double ToOleDate(const QDateTime& dateTime)
{
    return ToOleDate(dateTime.date(), dateTime.time());
}

QDateTime FromOleDate(double oleDate)
{
    double whole = std::trunc(oleDate);
    qint64 seconds = std::llround(std::fabs(oleDate - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += oleDate < 0 ? -1 : 1;
    }
    return QDateTime(kBase.addDays(qint64(whole)), QTime(0, 0).addSecs(int(seconds)));
}

QString FormatOleDate(double oleDate)
{
    return FromOleDate(oleDate).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<double> ParseDateText(const QString& text)
{
    static const QRegularExpression full(QStringLiteral(
        "^\\s*(\\d{1,4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d+))?)?)?\\s*$"));
    static const QRegularExpression timeOnly(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"));
    if (const auto m = full.match(text); m.hasMatch()) {
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!date.isValid())
            return std::nullopt;
        QTime time(0, 0);
        if (m.capturedLength(4) > 0) {
            int msec = 0;
            if (m.capturedLength(7) > 0)
                msec = std::lround(QStringView(u"0.").toString().append(m.captured(7)).toDouble() * 1000.0);
            time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), qMin(msec, 999));
            if (!time.isValid())
                return std::nullopt;
        }
        return ToOleDate(date, time);
    }
    if (const auto m = timeOnly.match(text); m.hasMatch()) {
        const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!time.isValid())
            return std::nullopt;
        return ToOleDate(kBase, time);
    }
    return std::nullopt;
}

double Today()
{
    return ToOleDate(QDate::currentDate());
}

double Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return ToOleDate(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

} // namespace runtime

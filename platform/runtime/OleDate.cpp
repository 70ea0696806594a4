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
    // A wall-clock value: no time zone, so no local-time lookups and no daylight-saving shifts.
    return QDateTime(kBase.addDays(qint64(whole)), QTime(0, 0).addSecs(int(seconds)), Qt::UTC);
}

QString FormatOleDate(double oleDate)
{
    const QDateTime moment = FromOleDate(oleDate);
    return moment.date().toString(QStringLiteral("yyyy-MM-dd")) + u' ' + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

QString DateText(double oleDate)
{
    const QDateTime moment = FromOleDate(oleDate);
    if (moment.date() == kBase)
        return moment.time().toString(QStringLiteral("HH:mm:ss"));
    if (moment.time() == QTime(0, 0))
        return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    return FormatOleDate(oleDate);
}

std::optional<double> ParseDateText(const char* text, qsizetype length)
{
    // The common stored form "yyyy-mm-dd[ hh:mm:ss]" is read directly; anything else takes the
    // general reader.
    const auto digits = [&](qsizetype at, qsizetype count, int& value) {
        value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            if (i >= length || text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year, month, day, hour = 0, minute = 0, second = 0;
    const bool dateOk = (length == 10 || length == 19) && digits(0, 4, year) && text[4] == '-' && digits(5, 2, month)
                     && text[7] == '-' && digits(8, 2, day);
    const bool timeOk = length == 10
                     || (text[10] == ' ' && digits(11, 2, hour) && text[13] == ':' && digits(14, 2, minute)
                         && text[16] == ':' && digits(17, 2, second));
    if (dateOk && timeOk) {
        const QDate date(year, month, day);
        const QTime time(hour, minute, second);
        if (!date.isValid() || !time.isValid())
            return std::nullopt;
        return ToOleDate(date, time);
    }
    return ParseDateText(QString::fromUtf8(text, length));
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

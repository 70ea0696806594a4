/*
 * Converts between calendar values, text and a date number whose whole part counts days from
 * 1899-12-30 and whose fraction is the time of day. Before that day the whole part runs back while
 * the time still runs forward, so such numbers cannot be added or subtracted as plain spans;
 * OleDateFromDays and DaysFromOleDate convert to and from a plain count of days. Formatting splits
 * the number through DayAndSeconds, and ParseDateText reads text through a small scanner.
 */
#include "OleDate.h"

#include <cmath>
#include <utility>

namespace runtime {
namespace {

const QDate kBase(1899, 12, 30);

} // namespace

double ToOleDate(const QDate& date, const QTime& time)
{
    const qint64 days = kBase.daysTo(date);
    const double fraction = QTime(0, 0).msecsTo(time) / 86400000.0;
    // The time grows away from zero on both sides: 06:00 on 1899-12-29 is -1.25, not -0.75.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

double ToOleDate(const QDateTime& dateTime)
{
    return ToOleDate(dateTime.date(), dateTime.time());
}

// The day and the seconds since its midnight, rounded to the nearest second.
std::pair<QDate, int> DayAndSeconds(double oleDate)
{
    double whole = std::trunc(oleDate);
    // fabs makes the fraction a time of day for negative numbers too: -1.25 gives day -1 and 21600
    // seconds, which is 06:00.
    qint64 seconds = std::llround(std::fabs(oleDate - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += oleDate < 0 ? -1 : 1;
    }
    return {kBase.addDays(qint64(whole)), int(seconds)};
}

QDateTime FromOleDate(double oleDate)
{
    const auto [day, seconds] = DayAndSeconds(oleDate);
    // A wall-clock value: no time zone, so no local-time lookups and no daylight-saving shifts.
    return QDateTime(day, QTime(0, 0).addSecs(seconds), Qt::UTC);
}

QString FormatOleDate(double oleDate)
{
    const auto [day, seconds] = DayAndSeconds(oleDate);
    int year = 0, month = 0, dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth);
    // The fixed layout below has room for four year digits and no sign.
    if (year < 0 || year > 9999) {
        const QDateTime moment = FromOleDate(oleDate);
        return moment.date().toString(QStringLiteral("yyyy-MM-dd")) + u' ' + moment.time().toString(QStringLiteral("HH:mm:ss"));
    }
    // Written digit by digit: grids and workbooks format every date cell, and the locale-aware
    // formatter costs many times as much.
    char16_t text[19];
    const auto put = [&text](int at, int value, int digits) {
        // Fills from the right, so short values get leading zeros: 7 in two digits is "07".
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    text[4] = u'-';
    put(5, month, 2);
    text[7] = u'-';
    put(8, dayOfMonth, 2);
    text[10] = u' ';
    put(11, seconds / 3600, 2);
    text[13] = u':';
    put(14, seconds / 60 % 60, 2);
    text[16] = u':';
    put(17, seconds % 60, 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QString DateText(double oleDate)
{
    const QDateTime moment = FromOleDate(oleDate);
    // Tested before the midnight case, so 0 reads as "00:00:00" and not as a date. 0.5 gives
    // "12:00:00", 2 gives "1900-01-01" and 2.5 gives both parts.
    if (moment.date() == kBase)
        return moment.time().toString(QStringLiteral("HH:mm:ss"));
    if (moment.time() == QTime(0, 0))
        return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    return FormatOleDate(oleDate);
}

double OleDateFromDays(double days)
{
    // Before the base the whole days count back while the time of day still counts forward.
    const double whole = std::floor(days);
    // -0.75 has floor -1 and lies 0.25 of a day beyond it, so the result is -1.25.
    return whole >= 0 ? days : whole - (days - whole);
}

double DaysFromOleDate(double oleDate)
{
    const double whole = std::trunc(oleDate);
    // The way back: -1.25 becomes -1 + 0.25 = -0.75.
    return oleDate >= 0 ? oleDate : whole + std::fabs(oleDate - whole);
}

namespace {

// A cursor over a date text that never reads past its end.
class DateScanner {
public:
    DateScanner(const char* text, qsizetype length) : text_(text), end_(length) {}

    bool AtEnd() const { return at_ >= end_; }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    bool Take(char c)
    {
        if (Peek() != c || AtEnd())
            return false;
        ++at_;
        return true;
    }
    void SkipSpaces()
    {
        while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == '\t'))
            ++at_;
    }
    // Between min and max digits as a number; false when there are fewer than min.
    bool Number(int min, int max, int& value)
    {
        value = 0;
        int count = 0;
        // Stopping at max digits lets the next field follow directly, as in "-0330". Digits read
        // stay consumed even when there are too few.
        while (count < max && !AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') {
            value = value * 10 + (text_[at_++] - '0');
            ++count;
        }
        return count >= min;
    }
    // The digits after a decimal point as a fraction of one.
    double Fraction()
    {
        double fraction = 0, scale = 0.1;
        while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') {
            fraction += (text_[at_++] - '0') * scale;
            scale /= 10;
        }
        return fraction;
    }

private:
    const char* text_;
    qsizetype end_;
    qsizetype at_ = 0;
};

// "hh:mm[:ss[.fff…]]" as seconds since midnight.
std::optional<double> ScanTime(DateScanner& scan)
{
    int hour, minute, second = 0;
    if (!scan.Number(1, 2, hour) || !scan.Take(':') || !scan.Number(2, 2, minute))
        return std::nullopt;
    double fraction = 0;
    if (scan.Take(':')) {
        if (!scan.Number(2, 2, second))
            return std::nullopt;
        if (scan.Take('.'))
            fraction = scan.Fraction();
    }
    // Two digits allow up to 99, so the ranges are checked here; 24:00 and a second of 60 are
    // refused.
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return hour * 3600.0 + minute * 60.0 + second + fraction;
}

// "Z", "+hh:mm", "-hhmm" or nothing, as seconds east of UTC.
std::optional<double> ScanZone(DateScanner& scan)
{
    scan.SkipSpaces();
    if (scan.Take('Z') || scan.Take('z'))
        return 0.0;
    const bool east = scan.Peek() == '+';
    if (!scan.Take('+') && !scan.Take('-'))
        return 0.0;
    int hours, minutes = 0;
    if (!scan.Number(2, 2, hours))
        return std::nullopt;
    scan.Take(':');
    // Both the colon and the minutes may be absent: "+05" gives 18000 and "-0330" gives -12600.
    scan.Number(0, 2, minutes);
    if (hours > 14 || minutes > 59)
        return std::nullopt;
    const double offset = hours * 3600.0 + minutes * 60.0;
    return east ? offset : -offset;
}

} // namespace

std::optional<double> ParseDateText(const char* text, qsizetype length)
{
    DateScanner scan(text, length);
    scan.SkipSpaces();
    int year = 0, month = 0, day = 0;
    bool hasDate = false;
    // A time such as "12:30" also starts with a number, so the cursor is kept and put back when no
    // date separator follows.
    DateScanner dateStart = scan;
    if (scan.Number(1, 4, year) && (scan.Take('-') || scan.Take('/'))) {
        if (!scan.Number(1, 2, month) || !(scan.Take('-') || scan.Take('/')) || !scan.Number(1, 2, day))
            return std::nullopt;
        hasDate = true;
    } else {
        scan = dateStart;
    }
    double seconds = 0;
    bool hasTime = false;
    const bool timeMarked = hasDate && (scan.Take('T') || scan.Take('t'));
    if (timeMarked || (hasDate && scan.Take(' '))) {
        scan.SkipSpaces();
        // A space after the date may be mere padding, but a T promises a time: "2024-03-10 "
        // passes and "2024-03-10T" fails.
        if (scan.AtEnd() && !timeMarked)
            hasTime = false;
        else if (const auto time = ScanTime(scan)) {
            seconds = *time;
            hasTime = true;
        } else {
            return std::nullopt;
        }
    } else if (!hasDate) {
        const auto time = ScanTime(scan);
        if (!time)
            return std::nullopt;
        seconds = *time;
        hasTime = true;
    }
    double zone = 0;
    if (hasTime) {
        const auto offset = ScanZone(scan);
        if (!offset)
            return std::nullopt;
        zone = *offset;
    }
    scan.SkipSpaces();
    if (!scan.AtEnd())
        return std::nullopt;
    if (!hasDate)
        return seconds / 86400.0;
    const QDate date(year, month, day);
    // Month and day were read only as digits; this refuses dates such as 2024-02-30.
    if (!date.isValid())
        return std::nullopt;
    // The sum is made on the plain day count, since the zone can carry the moment across midnight:
    // 1899-12-30T01:00+02:00 gives -1/24, which becomes about -1.9583, 23:00 on the day before.
    return OleDateFromDays(double(kBase.daysTo(date)) + (seconds - zone) / 86400.0);
}

std::optional<double> ParseDateText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return ParseDateText(utf8.constData(), utf8.size());
}

double Today()
{
    return ToOleDate(QDate::currentDate());
}

double Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Date and time come from one reading of the clock, so midnight cannot fall between them;
    // milliseconds are dropped.
    return ToOleDate(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

} // namespace runtime

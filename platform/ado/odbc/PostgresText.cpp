/*
 * Turns the texts that PostgreSQL and psqlODBC write for dates, times and money into date values
 * and plain decimal text. The date scanners share one position, `at`, which moves forward through
 * the date, the time and a closing BC; PostgresDate accepts a text only when that position ends up
 * at its end. PostgresDateValue sorts out the driver's fixed special texts before it tries
 * PostgresDate, and keeps a text it can't read as a string.
 */
#include "PostgresText.h"

#include "OleDate.h"

#include <QDate>

namespace ado::odbc {
namespace {

// Reads digits at `at`, at least min of them; false when there are fewer.
bool Digits(QStringView text, qsizetype& at, int min, qint64& value)
{
    // Nine digits at most keep value within an int. Digits beyond that stay unread and make the
    // caller refuse the text. A failure leaves `at` moved, so callers give up instead of trying
    // another form.
    const qsizetype start = at;
    value = 0;
    while (at < text.size() && text[at].isDigit() && at - start < 9) {
        value = value * 10 + text[at].digitValue();
        ++at;
    }
    return at - start >= min;
}

bool Take(QStringView text, qsizetype& at, QChar c)
{
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// "hh:mm:ss[.ffffff]" as seconds since midnight.
std::optional<double> TimeOfDay(QStringView text, qsizetype& at)
{
    qint64 hour, minute, second;
    if (!Digits(text, at, 2, hour) || !Take(text, at, u':') || !Digits(text, at, 2, minute) || !Take(text, at, u':')
        || !Digits(text, at, 2, second))
        return std::nullopt;
    double fraction = 0, scale = 0.1;
    if (Take(text, at, u'.'))
        for (; at < text.size() && text[at].isDigit(); ++at, scale /= 10)
            fraction += text[at].digitValue() * scale;
    // 24:00:00 is a time PostgreSQL allows.
    if (hour > 24 || minute > 59 || second > 60)
        return std::nullopt;
    // A zone offset ("+02", "-05:30") follows a time of a zone-aware type.
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        ++at;
        while (at < text.size() && (text[at].isDigit() || text[at] == u':'))
            ++at;
    }
    return double(hour * 3600 + minute * 60 + second) + fraction;
}

} // namespace

std::optional<double> PostgresDate(QStringView text)
{
    text = text.trimmed();
    qsizetype at = 0;
    qint64 year, month, day;
    // A time with fractions can be as long as a date, so the third character decides:
    // "23:59:59.999999" has a colon there, "2024-01-15" a digit.
    const bool hasDate = text.size() >= 10 && text[2] != u':';
    double seconds = 0;
    if (hasDate) {
        if (!Digits(text, at, 4, year) || !Take(text, at, u'-') || !Digits(text, at, 2, month) || !Take(text, at, u'-')
            || !Digits(text, at, 2, day))
            return std::nullopt;
        // In "0044-03-15 BC" the space is taken here as well; the digit test then leaves BC for
        // the check below.
        if (Take(text, at, u' ') && at < text.size() && text[at].isDigit()) {
            const auto time = TimeOfDay(text, at);
            if (!time)
                return std::nullopt;
            seconds = *time;
        }
    } else {
        const auto time = TimeOfDay(text, at);
        if (!time)
            return std::nullopt;
        seconds = *time;
    }
    bool beforeChrist = false;
    if (text.mid(at).trimmed() == u"BC") {
        beforeChrist = true;
        at = text.size();
    }
    if (at != text.size())
        return std::nullopt;
    if (!hasDate)
        return seconds / 86400.0;
    // QDate counts years before Christ as negative, without a year 0, as PostgreSQL writes them.
    const QDate date(int(beforeChrist ? -year : year), int(month), int(day));
    if (!date.isValid())
        return std::nullopt;
    // The count of days is linear on both sides of day zero: 1899-12-31 12:00 gives 1.5, and
    // 1899-12-29 06:00 gives -1 + 0.25 = -0.75.
    return runtime::OleDateFromDays(double(QDate(1899, 12, 30).daysTo(date)) + seconds / 86400.0);
}

// The infinities must be compared before parsing, since PostgresDate would read both texts as
// ordinary timestamps.
runtime::Variant PostgresDateValue(QStringView text)
{
    // psqlODBC's forms of the infinities.
    if (text == u"9999-12-31 23:59:59")
        return runtime::Variant(QStringLiteral("infinity"));
    if (text == u"9999-01-01 00:00:00 BC")
        return runtime::Variant(QStringLiteral("-infinity"));
    if (text == u"0000-00-00")
        return runtime::Variant::Null();
    if (const auto date = PostgresDate(text))
        return runtime::Variant::Date(*date);
    return runtime::Variant(text.toString());
}

std::optional<QString> PostgresMoney(QStringView text)
{
    QString digits;
    bool negative = false, point = false, any = false;
    // Currency signs and group commas fall away: "-$1,234.56" becomes "-1234.56", and "($5.00)"
    // becomes "-5.00".
    for (const QChar c : text) {
        if (c.isDigit()) {
            digits += c;
            any = true;
        } else if (c == u'.' && !point) {
            digits += c;
            point = true;
        } else if (c == u'-' || c == u'(') {
            negative = true;
        }
    }
    if (!any)
        return std::nullopt;
    return negative ? u'-' + digits : digits;
}

} // namespace ado::odbc

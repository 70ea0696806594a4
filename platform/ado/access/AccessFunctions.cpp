/*
 * Supplies scalar SQL functions as SQLite callbacks and installs them on a connection from a
 * single table. A callback reads its arguments through small helpers, computes with Qt or the
 * runtime date code, and answers through a result helper or a plain SQLite call. Between reading
 * and answering, a date is a count of days in a double; it leaves as text when FormatJetDate can
 * write it. No callback keeps state between calls.
 */
#include "AccessFunctions.h"

#include "OleDate.h"
#include "TableCopy.h"
#include "TextComparison.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace ado::access {
namespace {

// The text must be fetched before its size, because sqlite3_value_bytes16 measures the UTF-16 form
// that the first call produces. Bytes are halved since fromUtf16 counts code units. SQL Null
// arrives as a null pointer and becomes an empty string, so callers that must tell the two apart
// test IsNull first.
QString TextArg(sqlite3_value* value)
{
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
    return text ? QString::fromUtf16(text, sqlite3_value_bytes16(value) / 2) : QString();
}

bool IsNull(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

void ResultText(sqlite3_context* context, const QString& text)
{
    // A null pointer here would make the result SQL Null, so empty text passes a literal instead.
    // SQLITE_TRANSIENT makes SQLite copy the characters before the string goes away.
    sqlite3_result_text16(context, text.isEmpty() ? static_cast<const void*>(u"") : text.utf16(),
                          int(text.size() * 2), SQLITE_TRANSIENT);
}

// A date argument: stored date text, or a number of days as the engine counts them.
std::optional<double> DateArg(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    case SQLITE_TEXT: return runtime::ParseDateText(TextArg(value).trimmed());
    default: return std::nullopt;
    }
}

void ResultDate(sqlite3_context* context, double date)
{
    char text[20];
    // A date that FormatJetDate cannot write goes back as its bare day count, which DateArg also
    // accepts, so nested date functions still work.
    if (FormatJetDate(date, text))
        sqlite3_result_text(context, text, 19, SQLITE_TRANSIENT);
    else
        sqlite3_result_double(context, date);
}

// Rounds half to even, as the engine's conversions do.
double BankersRound(double value, int digits)
{
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    // Under the default rounding mode nearbyint sends a half to the even neighbour: 2.5 gives 2
    // and 3.5 gives 4. That result stands only when the fraction is within 1e-9 of a half;
    // otherwise round picks the nearest whole number, so 2.6 gives 3.
    double rounded = std::nearbyint(scaled);
    if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) > 1e-9)
        rounded = std::round(scaled);
    return rounded / scale;
}

using Body = void (*)(sqlite3_context*, int, sqlite3_value**);

// The engine's "&": a Null operand counts as "", and the result is Null only when all are.
void Concat(sqlite3_context* c, int argc, sqlite3_value** v)
{
    QString text;
    // Empty text alone cannot tell joined empty strings from all Nulls: '' & Null must give '',
    // while Null & Null gives Null.
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (IsNull(v[i]))
            continue;
        text += TextArg(v[i]);
        any = true;
    }
    if (!any)
        return sqlite3_result_null(c);
    ResultText(c, text);
}

void Nz(sqlite3_context* c, int argc, sqlite3_value** v)
{
    // sqlite3_result_value hands the argument on with its own type, so a number stays a number.
    // Without a second argument, Null becomes empty text.
    if (!IsNull(v[0]))
        sqlite3_result_value(c, v[0]);
    else if (argc > 1)
        sqlite3_result_value(c, v[1]);
    else
        ResultText(c, QString());
}

// The digit count is a template argument so that each precision is a plain function that fits
// Body; RoundTo<4> turns 2.34567 into 2.3457.
template <int Digits>
void RoundTo(sqlite3_context* c, int, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    sqlite3_result_double(c, BankersRound(sqlite3_value_double(v[0]), Digits));
}

void ToDouble(sqlite3_context* c, int, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    sqlite3_result_double(c, sqlite3_value_double(v[0]));
}

void ToSingle(sqlite3_context* c, int, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    sqlite3_result_double(c, double(float(sqlite3_value_double(v[0]))));
}

void ToInteger(sqlite3_context* c, int, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    sqlite3_result_int64(c, qint64(BankersRound(sqlite3_value_double(v[0]), 0)));
}

void ToText(sqlite3_context* c, int, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    ResultText(c, TextArg(v[0]));
}

void ToDate(sqlite3_context* c, int, sqlite3_value** v)
{
    // Text that does not parse as a date ends as Null, just as a Null argument does, instead of
    // failing the statement.
    const auto date = DateArg(v[0]);
    if (!date)
        return sqlite3_result_null(c);
    ResultDate(c, *date);
}

// Year, Month, ... of a date, by the part's letter as DatePart names it.
int DatePartOf(const QString& interval, double date)
{
    const QDateTime dt = runtime::FromOleDate(date);
    const QDate d = dt.date();
    const QString part = interval.toLower();
    if (part == u"yyyy") return d.year();
    if (part == u"q") return (d.month() - 1) / 3 + 1;
    if (part == u"m") return d.month();
    if (part == u"y") return d.dayOfYear();
    if (part == u"d") return d.day();
    // Qt counts Monday as 1 to Sunday as 7; the remainder shifts this to Sunday 1, Monday 2, up to
    // Saturday 7.
    if (part == u"w") return d.dayOfWeek() % 7 + 1;
    // Weeks start on Sunday and week 1 holds 1 January. In 2025 that day is a Wednesday, so the
    // offset is 3: 4 January gives (4 + 3 - 1) / 7 + 1 = 1, and Sunday 5 January gives 7 / 7 + 1 =
    // 2.
    if (part == u"ww") return (d.dayOfYear() + (QDate(d.year(), 1, 1).dayOfWeek() % 7) - 1) / 7 + 1;
    if (part == u"h") return dt.time().hour();
    if (part == u"n") return dt.time().minute();
    if (part == u"s") return dt.time().second();
    // An unknown interval gives 0, not Null or an error.
    return 0;
}

template <const char16_t* Interval>
void PartFunction(sqlite3_context* c, int, sqlite3_value** v)
{
    const auto date = DateArg(v[0]);
    if (!date)
        return sqlite3_result_null(c);
    sqlite3_result_int(c, DatePartOf(QString::fromUtf16(Interval), *date));
}

// These are named arrays because a template argument cannot be a string literal; PartFunction
// needs an object with static storage. Their values must match the parts that DatePartOf compares.
constexpr char16_t kYear[] = u"yyyy";
constexpr char16_t kMonth[] = u"m";
constexpr char16_t kDay[] = u"d";
constexpr char16_t kHour[] = u"h";
constexpr char16_t kMinute[] = u"n";
constexpr char16_t kSecond[] = u"s";
constexpr char16_t kWeekday[] = u"w";

void DatePart(sqlite3_context* c, int, sqlite3_value** v)
{
    const auto date = DateArg(v[1]);
    if (!date || IsNull(v[0]))
        return sqlite3_result_null(c);
    sqlite3_result_int(c, DatePartOf(TextArg(v[0]), *date));
}

// Counts from 1 January of the year, so month and day are offsets less one. DateSerial(2024, 14,
// 0) adds 13 months to reach 2025-02-01, then steps back a day to 2025-01-31.
void DateSerial(sqlite3_context* c, int, sqlite3_value** v)
{
    if (IsNull(v[0]) || IsNull(v[1]) || IsNull(v[2]))
        return sqlite3_result_null(c);
    // Months and days outside their range roll over, as the engine allows.
    const QDate date = QDate(sqlite3_value_int(v[0]), 1, 1)
                           .addMonths(sqlite3_value_int(v[1]) - 1)
                           .addDays(sqlite3_value_int(v[2]) - 1);
    ResultDate(c, runtime::ToOleDate(date));
}

void Today(sqlite3_context* c, int, sqlite3_value**)
{
    ResultDate(c, runtime::Today());
}

void Now(sqlite3_context* c, int, sqlite3_value**)
{
    ResultDate(c, runtime::Now());
}

void TimeNow(sqlite3_context* c, int, sqlite3_value**)
{
    const double now = runtime::Now();
    // Dropping the whole days leaves the time of day on day zero: 45000.75 becomes 0.75, which is
    // 18:00.
    ResultDate(c, now - std::floor(now));
}

void Left(sqlite3_context* c, int, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    // QString::left returns the whole string for a negative count, so the count is held at 0 or
    // more. Right does the same.
    ResultText(c, TextArg(v[0]).left(qMax(0, sqlite3_value_int(v[1]))));
}

void Right(sqlite3_context* c, int, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    ResultText(c, TextArg(v[0]).right(qMax(0, sqlite3_value_int(v[1]))));
}

// InStr([start,] text, sought): 1-based position, 0 when absent.
void InStr(sqlite3_context* c, int argc, sqlite3_value** v)
{
    const int first = argc == 3 ? 1 : 0;
    if (IsNull(v[first]) || IsNull(v[first + 1]))
        return sqlite3_result_null(c);
    // The start is 1-based in SQL and 0-based in Qt, and anything below 1 counts as 1. InStr(3,
    // 'abcabc', 'B') searches from index 2, finds index 4 and returns 5. A failed search gives -1,
    // which the added 1 turns into 0.
    const qsizetype from = argc == 3 ? qMax(1, sqlite3_value_int(v[0])) - 1 : 0;
    sqlite3_result_int64(c, TextArg(v[first]).indexOf(TextArg(v[first + 1]), from, Qt::CaseInsensitive) + 1);
}

void Floor(sqlite3_context* c, int, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    sqlite3_result_double(c, std::floor(sqlite3_value_double(v[0])));
}

void Fix(sqlite3_context* c, int, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    // Cuts toward zero where Floor goes down: Fix(-2.5) is -2, but acc_int(-2.5) is -3.
    sqlite3_result_double(c, std::trunc(sqlite3_value_double(v[0])));
}

void Sgn(sqlite3_context* c, int, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    const double x = sqlite3_value_double(v[0]);
    sqlite3_result_int(c, x > 0 ? 1 : x < 0 ? -1 : 0);
}

void Val(sqlite3_context* c, int, sqlite3_value** v)
{
    // Null reads as empty text here, so it yields 0 and not Null. Otherwise the leading run of
    // digits and points counts, with a minus only in front: '-12.5 kg' gives -12.5.
    const QString text = TextArg(v[0]).trimmed();
    qsizetype end = 0;
    while (end < text.size() && (text.at(end).isDigit() || text.at(end) == u'.' || (end == 0 && text.at(0) == u'-')))
        ++end;
    sqlite3_result_double(c, text.left(end).toDouble());
}

void Round(sqlite3_context* c, int argc, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    sqlite3_result_double(c, BankersRound(sqlite3_value_double(v[0]), argc > 1 ? sqlite3_value_int(v[1]) : 0));
}

QString Pad2(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

// The date patterns of Format: yyyy yy q mmmm mmm mm m dddd ddd dd d hh h nn n ss s, and the named forms.
QString FormatDate(double date, QString pattern)
{
    const QDateTime dt = runtime::FromOleDate(date);
    // A named form only swaps in a pattern, which then goes through the same loop as a written
    // one.
    const QString named = pattern.toLower();
    if (named == u"short date") pattern = QStringLiteral("yyyy-mm-dd");
    else if (named == u"long date") pattern = QStringLiteral("dddd, mmmm d, yyyy");
    else if (named == u"medium date") pattern = QStringLiteral("dd-mmm-yy");
    else if (named == u"short time") pattern = QStringLiteral("hh:nn");
    else if (named == u"long time" || named == u"medium time") pattern = QStringLiteral("hh:nn:ss");
    else if (named == u"general date" || named.isEmpty()) pattern = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    const QLocale c = QLocale::c();
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar ch = pattern.at(i).toLower();
        // Equal neighbouring letters form one run, and its length picks the form. For 5 March
        // 2024, dd-mmm-yy yields 05, Mar and 24 with the dashes copied between them.
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == ch)
            ++run;
        switch (ch.unicode()) {
        case u'y':
            out += run >= 4 ? QString::number(dt.date().year()) : run >= 2 ? Pad2(dt.date().year() % 100)
                                                                            : QString::number(dt.date().dayOfYear());
            break;
        case u'q': out += QString::number((dt.date().month() - 1) / 3 + 1); break;
        case u'm':
            out += run >= 4 ? c.monthName(dt.date().month()) : run == 3 ? c.monthName(dt.date().month(), QLocale::ShortFormat)
                 : run == 2 ? Pad2(dt.date().month()) : QString::number(dt.date().month());
            break;
        case u'd':
            out += run >= 4 ? c.dayName(dt.date().dayOfWeek()) : run == 3 ? c.dayName(dt.date().dayOfWeek(), QLocale::ShortFormat)
                 : run == 2 ? Pad2(dt.date().day()) : QString::number(dt.date().day());
            break;
        case u'h': out += run >= 2 ? Pad2(dt.time().hour()) : QString::number(dt.time().hour()); break;
        case u'n': out += run >= 2 ? Pad2(dt.time().minute()) : QString::number(dt.time().minute()); break;
        case u's': out += run >= 2 ? Pad2(dt.time().second()) : QString::number(dt.time().second()); break;
        // Copies from the pattern itself, because ch has been lowered and would lose the case of
        // literal letters.
        default: out += pattern.mid(i, run); break;
        }
        i += run;
    }
    return out;
}

// Format of a number: the named forms and patterns of 0, # and a decimal point.
QString FormatNumber(double value, const QString& pattern)
{
    const QString named = pattern.toLower();
    if (named == u"currency" || named == u"standard" || named == u"fixed")
        return QString::number(value, 'f', 2);
    if (named == u"percent")
        return QString::number(value * 100.0, 'f', 2) + u'%';
    const qsizetype point = pattern.indexOf(u'.');
    if (pattern.isEmpty() || named == u"general number")
        return QString::number(value, 'g', 15);
    // The characters after the point set the decimals: 0.00 has its point at index 1 and size 4,
    // so 4 - 1 - 1 = 2. A pattern without a point gives a whole number.
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    return QString::number(value, 'f', decimals);
}

void Format(sqlite3_context* c, int argc, sqlite3_value** v)
{
    if (IsNull(v[0]))
        return sqlite3_result_null(c);
    const QString pattern = argc > 1 ? TextArg(v[1]) : QString();
    const int type = sqlite3_value_type(v[0]);
    // Dates are stored as text, so text is tried as a date first; text that is no date comes back
    // unchanged, whatever the pattern.
    if (type == SQLITE_TEXT) {
        if (const auto date = runtime::ParseDateText(TextArg(v[0]).trimmed()))
            return ResultText(c, FormatDate(*date, pattern));
        return ResultText(c, TextArg(v[0]));
    }
    ResultText(c, FormatNumber(sqlite3_value_double(v[0]), pattern));
}

struct Function {
    const char* name;
    // SQLite picks a function by name and argument count, so optional arguments take one row per
    // count; -1 accepts any number.
    int arguments;
    Body body;
    // Must be false for whatever reads the clock, as SQLite may reuse the result of a
    // deterministic call with the same arguments.
    bool deterministic;
};

// The acc_ names apart from acc_concat are the ones FunctionNames in AccessSql.cpp writes into
// translated queries, so a change of name has to be made in both places.
const Function kFunctions[] = {
    {"Nz", 1, Nz, true},         {"Nz", 2, Nz, true},
    {"CCur", 1, RoundTo<4>, true}, {"CDbl", 1, ToDouble, true},
    {"CSng", 1, ToSingle, true}, {"CInt", 1, ToInteger, true},
    {"CLng", 1, ToInteger, true}, {"CStr", 1, ToText, true},
    {"CDate", 1, ToDate, true},  {"CVDate", 1, ToDate, true},
    {"Year", 1, PartFunction<kYear>, true}, {"Month", 1, PartFunction<kMonth>, true},
    {"Day", 1, PartFunction<kDay>, true}, {"Hour", 1, PartFunction<kHour>, true},
    {"Minute", 1, PartFunction<kMinute>, true}, {"Second", 1, PartFunction<kSecond>, true},
    {"Weekday", 1, PartFunction<kWeekday>, true},
    {"DatePart", 2, DatePart, true}, {"DatePart", 3, DatePart, true}, {"DatePart", 4, DatePart, true},
    {"DateSerial", 3, DateSerial, true},
    {"acc_date", 0, Today, false}, {"acc_now", 0, Now, false}, {"acc_time", 0, TimeNow, false},
    {"acc_left", 2, Left, true}, {"acc_right", 2, Right, true},
    {"acc_instr", 2, InStr, true}, {"acc_instr", 3, InStr, true},
    {"acc_int", 1, Floor, true}, {"Fix", 1, Fix, true}, {"Sgn", 1, Sgn, true}, {"Val", 1, Val, true},
    {"acc_round", 1, Round, true}, {"acc_round", 2, Round, true},
    {"acc_format", 1, Format, true}, {"acc_format", 2, Format, true},
    {"acc_concat", -1, Concat, true},
};

} // namespace

// Functions belong to one connection, so each connection needs this call before it runs a
// statement that uses them.
void RegisterAccessFunctions(sqlite3* db)
{
    for (const Function& f : kFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, f.name, f.arguments, flags, nullptr, f.body, nullptr, nullptr, nullptr);
    }
    RegisterTextComparison(db);
}

} // namespace ado::access

/*
 * Checks the data layer's plain conversions without opening a database: a declared column type
 * into a field type and size, date text into an OLE day number and back, and a Variant into text.
 * Dates pass through ParseDateText to a double and through FormatOleDate back to text.
 * DaysFromOleDate and OleDateFromDays convert between the OLE form and an evenly running day
 * count, which differ before the base day. The larger tests walk tables of cases or generated
 * values, and the cases share no state.
 */
#include "DataTypes.h"
#include "OleDate.h"
#include "Variant.h"
#include "sqlite/SqliteProvider.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace ado;

TEST(DeclaredTypes, MapToTheTypesAnAccessOrSqlServerColumnReports)
{
    struct Case { const char* declared; int type; qint64 size; };
    // A length in parentheses becomes the size for character and VARBINARY types, so VARCHAR(40)
    // gives 40, and neither lower case nor a space before the parenthesis matters. For
    // DECIMAL(18,4) the size is 19, the same as for a bare NUMERIC. The last row holds the odd
    // ones: UNSIGNED SMALL INTEGER is adInteger despite the word SMALL, and an unknown name is
    // treated like TEXT.
    const Case cases[] = {
        {"TEXT", adVarWChar, 255}, {"VARCHAR(40)", adVarWChar, 40}, {"nvarchar (12)", adVarWChar, 12},
        {"MEMO", adLongVarWChar, 536870910}, {"LONGTEXT", adLongVarWChar, 536870910}, {"NTEXT", adLongVarWChar, 536870910},
        {"NCHAR(3)", adWChar, 3}, {"CHAR(10)", adWChar, 10},
        {"DATETIME", adDate, 8}, {"DATE", adDate, 8}, {"TIMESTAMP", adDate, 8}, {"TIME", adDBTime, 6},
        {"BOOLEAN", adBoolean, 2}, {"BIT", adBoolean, 2}, {"YESNO", adBoolean, 2},
        {"BYTE", adUnsignedTinyInt, 1}, {"TINYINT", adUnsignedTinyInt, 1},
        {"SMALLINT", adSmallInt, 2}, {"SHORT", adSmallInt, 2},
        {"INTEGER", adInteger, 4}, {"INT", adInteger, 4}, {"LONG", adInteger, 4}, {"BIGINT", adBigInt, 8},
        {"REAL", adDouble, 8}, {"SINGLE", adSingle, 4}, {"DOUBLE", adDouble, 8}, {"FLOAT", adDouble, 8},
        {"CURRENCY", adCurrency, 8}, {"MONEY", adCurrency, 8}, {"DECIMAL(18,4)", adNumeric, 19}, {"NUMERIC", adNumeric, 19},
        {"GUID", adGUID, 16}, {"UNIQUEIDENTIFIER", adGUID, 16},
        {"BLOB", adLongVarBinary, 2147483647}, {"IMAGE", adLongVarBinary, 2147483647}, {"VARBINARY(16)", adVarBinary, 16},
        {"UNSIGNED SMALL INTEGER", adInteger, 4}, {"CLOB", adLongVarWChar, 536870910}, {"WHATEVER", adVarWChar, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declared);
        const FieldInfo field = sqlite::FieldFromDeclaredType(QStringLiteral("c"), QString::fromUtf8(c.declared));
        EXPECT_EQ(field.type, c.type);
        EXPECT_EQ(field.definedSize, c.size);
    }
}

TEST(OleDates, RoundTripIncludingDaysBeforeTheBase)
{
    struct Case { const char* text; double ole; };
    // The whole part counts days from 1899-12-30 and the fraction is the time of day, which also
    // grows away from zero on negative days: 06:00 on 1899-12-29 is day -1 with 0.25, written
    // -1.25. The last second of a day is 86399/86400, or 0.999988426.
    const Case cases[] = {
        {"1899-12-30 00:00:00", 0.0}, {"1899-12-31 00:00:00", 1.0}, {"1900-01-01 06:00:00", 2.25},
        {"1899-12-29 06:00:00", -1.25}, {"1800-01-01 00:00:00", -36522.0}, {"9999-12-31 23:59:59", 2958465.999988426},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = runtime::ParseDateText(QString::fromUtf8(c.text));
        // The optional is dereferenced next, so an unparsed text must end the test here.
        ASSERT_TRUE(parsed.has_value());
        // The tolerance of 1e-8 day is under a millisecond, enough to absorb the rounded literals
        // in the table.
        EXPECT_NEAR(*parsed, c.ole, 1e-8);
        EXPECT_EQ(runtime::FormatOleDate(c.ole), QString::fromUtf8(c.text));
    }
    // Four-digit years below 1000, and a time that rounds up into the next day.
    EXPECT_EQ(runtime::FormatOleDate(runtime::ToOleDate(QDate(100, 3, 1), QTime(12, 0))), QStringLiteral("0100-03-01 12:00:00"));
    // The value lies 0.4 seconds before midnight. Rounding to whole seconds has to carry into the
    // date, or the text would still show 1899-12-30.
    EXPECT_EQ(runtime::FormatOleDate(1.0 - 0.4 / 86400), QStringLiteral("1899-12-31 00:00:00"));
    // 2024 is a leap year with 29 days in February. Day 30 is refused, not rolled over into March.
    EXPECT_FALSE(runtime::ParseDateText(QStringLiteral("2024-02-30")).has_value());
    // Counted straight on, 06:00 of the day before the base is a quarter day after -1.
    EXPECT_DOUBLE_EQ(runtime::DaysFromOleDate(-1.25), -0.75);
    // The way back: -0.75 lies in day -1 with a quarter day elapsed, and the OLE form puts that
    // quarter after the minus sign, giving -1.25.
    EXPECT_DOUBLE_EQ(runtime::OleDateFromDays(-0.75), -1.25);
    // From the base day on, both counts are the same number.
    EXPECT_DOUBLE_EQ(runtime::DaysFromOleDate(2.25), 2.25);
    EXPECT_FALSE(runtime::ParseDateText(QStringLiteral("hello")).has_value());
}

// Each prefix of a stored date text, from none to all 20 bytes, in a heap buffer of exactly its
// length: a read past the end is a fault under AddressSanitizer.
TEST(OleDates, DateTextsOfEveryLengthAreReadWithinTheirBytes)
{
    const QByteArray full("2024-01-15 10:30:45Z");
    for (qsizetype length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE(length);
        const auto bytes = std::make_unique<char[]>(size_t(qMax<qsizetype>(length, 1)));
        // No terminating zero is copied, so the parser has to stop by the length it is given.
        std::memcpy(bytes.get(), full.constData(), size_t(length));
        const auto parsed = runtime::ParseDateText(bytes.get(), length);
        // "2024-01-1", "2024-01-15", "2024-01-15 ", "… 10:30", "… 10:30:45" and "… 10:30:45Z" are dates.
        const bool date = length == 9 || length == 10 || length == 11 || length == 16 || length == 19 || length == 20;
        // A day may have one digit, but minutes and seconds need two: "10:3" and "10:30:4" are
        // refused, as is an hour without minutes.
        EXPECT_EQ(parsed.has_value(), date);
        // The overload for bytes and the one for QString must give the identical double. If the
        // QString one refuses the text, the fallback of -1 cannot equal a date in 2024.
        if (parsed) {
            EXPECT_EQ(*parsed, runtime::ParseDateText(QString::fromLatin1(full.left(length))).value_or(-1));
        }
    }
}

TEST(OleDates, IsoFormsAsSqliteReadsThem)
{
    struct Case { const char* text; const char* expected; double fraction; };
    // An offset is taken off to reach UTC: 12:30:45+02:00 is 10:30:45, and 08:00:00-0230 is
    // 10:30:00. A time alone falls on the base day. The fraction column holds the seconds beyond
    // the expected text, which has whole seconds only.
    const Case cases[] = {
        {"2024-01-15T10:30:45Z", "2024-01-15 10:30:45", 0},
        {"2024-01-15T12:30:45+02:00", "2024-01-15 10:30:45", 0},
        {"2024-01-15 08:00:00-0230", "2024-01-15 10:30:00", 0},
        {"2024-01-15T10:30:45.250", "2024-01-15 10:30:45", 0.25},
        {"12:34:56.789", "1899-12-30 12:34:56", 0.789},
        {" 2024-02-29 ", "2024-02-29 00:00:00", 0},
        {"2024/1/5 7:05", "2024-01-05 07:05:00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = runtime::ParseDateText(QString::fromUtf8(c.text));
        ASSERT_TRUE(parsed.has_value());
        const double whole = runtime::ParseDateText(QString::fromUtf8(c.expected)).value();
        // Both values go to the even day count before subtracting, so the difference is elapsed
        // time on either side of the base day. The tolerance of 1e-10 day is about nine
        // microseconds, fine enough to notice a lost millisecond.
        EXPECT_NEAR(runtime::DaysFromOleDate(*parsed) - runtime::DaysFromOleDate(whole), c.fraction / 86400.0, 1e-10);
    }
    // A trailing space is accepted after a date, but a trailing T promises a time and is refused
    // without one. An offset sign without digits, leftover text and a T without a date fail too.
    for (const char* bad : {"2024-01-15T", "2024-01-15T25:00", "2024-01-15 10:30:45+", "10:30:45 x", "2024-13-01", "T10:00"})
        EXPECT_FALSE(runtime::ParseDateText(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(VariantText, OrdinaryTextForms)
{
    using runtime::Variant;
    EXPECT_EQ(Variant(0.1 + 0.2).ToString(), QStringLiteral("0.3"));
    EXPECT_EQ(Variant(1e16).ToString(), QStringLiteral("1E+16"));
    // Currency takes the amount in ten-thousandths: 123400 is 12.34, with the unused decimals
    // dropped.
    EXPECT_EQ(Variant::Currency(123400).ToString(), QStringLiteral("12.34"));
    EXPECT_EQ(Variant::Currency(-50000).ToString(), QStringLiteral("-5"));
    EXPECT_EQ(Variant(true).ToString(), QStringLiteral("True"));
    // Qt compares a null and an empty QString as equal, so this accepts either.
    EXPECT_EQ(Variant::Null().ToString(), QString());
    EXPECT_EQ(Variant(qint16(-3)).ToString(), QStringLiteral("-3"));
}

// A double's text is Qt's 'g' with 15 digits and a capital E, whichever way it is worked out: for
// every magnitude, subnormals, zeros, ties at the 16th digit and numbers of up to 17 digits.
TEST(VariantText, DoublesReadAsFifteenSignificantDigits)
{
    // The fixed values include the edges of plain notation: 1e14 has 15 digits and is written out,
    // while 1e15 needs an exponent; 1e-4 is written out, while 1e-5 is not.
    std::vector<double> values{0.0, -0.0, 1.0, -1.0, 0.1, 2.5, 100.0, 120.0, 1e14, 1e15, 1e16, 1e21, 1e100, 1e-100,
                               999999999999999.0, 9999999999999995.0, 1e-4, 1e-5, 0.00012345, 1.5e-7, 5e-324,
                               2.2250738585072014e-308, 1.7976931348623157e308, 3307.90915, 0.30000000000000004,
                               123456789012345678.0, 123456.5, 1234567890123456.5, 10619560112099650.0};
    // The fixed start makes every run test the same numbers. It must not be zero, because the
    // shifts and XORs below would then yield zero forever.
    quint64 bits = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 50000; ++i) {
        bits ^= bits << 13, bits ^= bits >> 7, bits ^= bits << 17;
        double raw;
        std::memcpy(&raw, &bits, sizeof raw);
        // Random bit patterns also form infinities and NaNs, which are left out.
        if (std::isfinite(raw))
            values.push_back(raw);
        // Up to nine digits with at most eleven decimal places, like amounts a user might type.
        values.push_back(double(bits % 1000000000) / std::pow(10.0, double(bits % 12)));
        values.push_back(double(qint64(bits)) / 2);
        // Up to six digits scaled by powers of ten from -20 to 19, which crosses both switches to
        // exponent form.
        values.push_back(double(qint64(bits % 1000000)) * std::pow(10.0, double(int(bits % 40) - 20)));
    }
    for (const double value : values) {
        QString expected = QString::number(value, 'g', 15);
        expected.replace(u'e', u'E');
        // Stops at the first mismatch, since one wrong rule could otherwise report many thousands
        // of values.
        ASSERT_EQ(runtime::Variant(value).ToString(), expected) << expected.toStdString();
    }
}

// Files of the later Access versions: empty databases, calculated columns (2010) and "Date/Time
// Extended" columns (2019), against the values Access stores (tests/data/access/README.md).
#include "AccessSupport.h"
#include "Fixtures.h"
#include "OleDate.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>

using namespace ado;
using access_tests::OpenJet;
using fixtures::OpenClient;
using runtime::Variant;

namespace {

// One row of the suite below. The file name is a narrow string decoded as UTF-8 and the provider a
// UTF-16 literal, so the test converts them with different functions.
struct EmptyFile {
    const char* file;
    const char16_t* provider;
};

class EmptyDatabases : public ::testing::TestWithParam<EmptyFile> {};

// Opening must succeed even though there is nothing to list. The unfiltered schema has to come
// back with no row at all, so a system table listed under a type of its own would fail here
// although both name lists were empty.
TEST_P(EmptyDatabases, OpenWithNoTablesAndNoQueries)
{
    const ConnectionPtr cn = OpenJet(fixtures::AccessTestFile(QString::fromUtf8(GetParam().file)),
                                     QString::fromUtf16(GetParam().provider));
    EXPECT_EQ(cn->State(), adStateOpen);
    EXPECT_EQ(cn->OpenSchema(adSchemaTables)->RecordCount(), 0);
    EXPECT_TRUE(fixtures::SchemaNames(cn, QStringLiteral("TABLE")).isEmpty());
    EXPECT_TRUE(fixtures::SchemaNames(cn, QStringLiteral("VIEW")).isEmpty());
    // The connection works; it only has nothing to read.
    EXPECT_EQ(OpenClient(cn, QStringLiteral("SELECT 1 + 1 AS Two"))->Fields().Item(0).Value().ToInt64(), 2);
}

// The suffixes are written out because gtest accepts neither "-" nor "." in a test name. Index 0
// becomes Access2000 and any other index Access2010, so a third file needs its own branch here:
// gtest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Versions, EmptyDatabases,
                         ::testing::Values(EmptyFile{"empty-v2000.mdb", u"Microsoft.Jet.OLEDB.4.0"},
                                           EmptyFile{"empty-v2010.accdb", u"Microsoft.ACE.OLEDB.12.0"}),
                         [](const auto& info) { return std::string(info.index == 0 ? "Access2000" : "Access2010"); });

// How a cell is compared: exactly in its own type, decimals to the precision of a double.
enum class Kind { Long, Text, Memo, Currency, YesNo, Decimal, Single };

// Expected values are kept as text, and the kind decides how they are parsed and which ADO type
// the field must report. Rows are matched to fields by position, so their order in the table has
// to be the column order of the file.
struct CalculatedCase {
    const char16_t* column;
    Kind kind;
    const char* first;  // ID=1
    const char* second; // ID=2
};

// Table1 of calcFieldTestV2010.accdb, every column of its first two rows.
const CalculatedCase kTable1[] = {
    {u"ID", Kind::Long, "1", "2"},
    {u"FirstName", Kind::Text, "Bruce", "Bart"},
    {u"LastName", Kind::Text, "Wayne", "Simpson"},
    {u"LastFirst", Kind::Text, "Wayne, Bruce", "Simpson, Bart"},
    {u"City", Kind::Text, "Gotham", "Springfield"},
    {u"LastFirstLen", Kind::Long, "12", "13"},
    {u"Salary", Kind::Currency, "1000000.0000", "-1.0000"},
    {u"MonthlySalary", Kind::Currency, "83333.3333", "-0.0833"},
    {u"IsRich", Kind::YesNo, "true", "false"},
    {u"AllNames", Kind::Memo, "Wayne, Bruce=Wayne, Bruce", "Simpson, Bart=Simpson, Bart"},
    {u"WeeklySalary", Kind::Decimal, "19230.7692307692", "-0.0192307692307692"},
    {u"SalaryTest", Kind::Currency, "1000000.0000", "-1.0000"},
    {u"BoolTest", Kind::YesNo, "true", "true"},
    {u"Popularity", Kind::Decimal, "50.325000", "-36.222200"},
    {u"DecimalTest", Kind::Decimal, "50.325000", "-36.222200"},
    {u"FloatTest", Kind::Single, "2583.2092", "0.0035889593"},
    {u"BigNumTest", Kind::Decimal, "56505085819.424791296572280180", "-0.0784734499180612994241100748"},
};

// The type the field must announce, as opposed to the type of the value in a cell. The switch
// names every Kind and has no default; adEmpty is reached only by a value outside the enumeration.
int AdoType(Kind kind)
{
    switch (kind) {
    case Kind::Long: return adInteger;
    case Kind::Text: return adVarWChar;
    case Kind::Memo: return adLongVarWChar;
    case Kind::Currency: return adCurrency;
    case Kind::YesNo: return adBoolean;
    case Kind::Decimal: return adNumeric;
    case Kind::Single: return adSingle;
    }
    return adEmpty;
}

// Builds a Variant of the expected type from the text and compares whole Variants, except for
// decimals, which are compared as doubles.
void ExpectCell(const Variant& value, Kind kind, const char* expected)
{
    const QString text = QString::fromUtf8(expected);
    switch (kind) {
    case Kind::Long: EXPECT_EQ(value, Variant(qint32(text.toInt()))); break;
    case Kind::Text: case Kind::Memo: EXPECT_EQ(value, Variant(text)); break;
    // Currency is built from a whole number of ten-thousandths: "-0.0833" becomes -833 and
    // "83333.3333" becomes 833333333. Rounding is needed because the product of a binary double
    // may fall just short of the whole number.
    case Kind::Currency: EXPECT_EQ(value, Variant::Currency(std::llround(text.toDouble() * 10000))); break;
    case Kind::YesNo: EXPECT_EQ(value, Variant(text == u"true")); break;
    case Kind::Single: EXPECT_EQ(value, Variant(text.toFloat())); break;
    case Kind::Decimal:
        EXPECT_TRUE(value.Type() == runtime::vbDecimal || value.Type() == runtime::vbDouble) << value.Type();
        EXPECT_DOUBLE_EQ(value.ToDouble(), text.toDouble());
        break;
    }
}

TEST(CalculatedColumns, ReadTheStoredResultInItsResultType)
{
    const ConnectionPtr cn = OpenJet(fixtures::AccessTestFile(QStringLiteral("calcFieldTestV2010.accdb")),
                                     QStringLiteral("Microsoft.ACE.OLEDB.12.0"));
    const RecordsetPtr rs = OpenClient(cn, QStringLiteral("SELECT * FROM Table1 WHERE ID IN (1, 2) ORDER BY ID"));
    // These two checks must stop the test, not merely record a failure: the loop reads rows 0 and
    // 1 and indexes kTable1 by field number, which would run past the array if the file had more
    // columns.
    ASSERT_EQ(rs->RecordCount(), 2);
    ASSERT_EQ(rs->Fields().Count(), qsizetype(std::size(kTable1)));
    for (qsizetype c = 0; c < rs->Fields().Count(); ++c) {
        const CalculatedCase& expected = kTable1[c];
        SCOPED_TRACE(QString::fromUtf16(expected.column).toStdString());
        EXPECT_EQ(rs->Fields().Item(c).Name(), QString::fromUtf16(expected.column));
        EXPECT_EQ(rs->Fields().Item(c).Type(), AdoType(expected.kind));
        ExpectCell(rs->ValueAt(0, c), expected.kind, expected.first);
        ExpectCell(rs->ValueAt(1, c), expected.kind, expected.second);
    }
}

TEST(CalculatedColumns, FilterLikeStoredColumns)
{
    const ConnectionPtr cn = OpenJet(fixtures::AccessTestFile(QStringLiteral("calcFieldTestV2010.accdb")),
                                     QStringLiteral("Microsoft.ACE.OLEDB.12.0"));
    // Returns the matching IDs joined by commas, or an empty string when nothing matches. The
    // condition runs over the whole table, so an answer of "1" also says that no other row
    // qualifies.
    const auto ids = [&](const QString& where) {
        const RecordsetPtr rs = OpenClient(cn, QStringLiteral("SELECT ID FROM Table1 WHERE ") + where + QStringLiteral(" ORDER BY ID"));
        QStringList found;
        for (qint64 r = 0; r < rs->RecordCount(); ++r)
            found << rs->ValueAt(r, 0).ToString();
        return found.join(u',');
    };
    EXPECT_EQ(ids(QStringLiteral("LastFirst = 'Wayne, Bruce'")), QStringLiteral("1"));
    EXPECT_EQ(ids(QStringLiteral("LastFirstLen = 13")), QStringLiteral("2"));
    // A Yes/No column is compared with 1 for true in a condition.
    EXPECT_EQ(ids(QStringLiteral("IsRich = 1")), QStringLiteral("1"));
    EXPECT_EQ(ids(QStringLiteral("MonthlySalary < 0")), QStringLiteral("2"));
}

// "M/d/yyyy" or "M/d/yyyy h:mm:ss.fffffff AM|PM", as the file's DateExtStr column writes a date,
// to the date value the runtime keeps: days from 1899-12-30, the time of day as a fraction.
double OleDateOf(const QString& text)
{
    // The time is optional as a whole, but when present it needs exactly seven decimals and an AM
    // or PM.
    static const QRegularExpression shape(QStringLiteral(
        "^(\\d{1,2})/(\\d{1,2})/(\\d{1,4})(?: (\\d{1,2}):(\\d{2}):(\\d{2})\\.(\\d{7}) ([AP])M)?$"));
    const auto m = shape.match(text);
    // EXPECT is used because gtest's ASSERT macros need a function returning void. Text that does
    // not match leaves every capture empty, so the date is invalid, daysTo gives 0 and the
    // function returns 0 after the recorded failure.
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    double seconds = 0;
    if (m.capturedLength(4) > 0) {
        // The remainder turns hour 12 into 0 before the afternoon's 12 is added: 12 AM is 0, 12 PM
        // is 12 and 10 PM is 22. So "10:45:12.3456789 PM" gives 81912.3456789 seconds.
        const int hour = m.captured(4).toInt() % 12 + (m.captured(8) == u"P" ? 12 : 0);
        seconds = hour * 3600 + m.captured(5).toInt() * 60 + m.captured(6).toInt() + m.captured(7).toInt() / 1e7;
    }
    // Before the base date the day number is negative while the time still counts forward from
    // midnight, so the fraction is subtracted: 6:00 on 1899-12-29 is -1.25, not -0.75.
    return days >= 0 ? double(days) + seconds / 86400 : double(days) - seconds / 86400;
}

// Each date is checked against the text column of its own row, with a tolerance of half a
// millisecond expressed in days. That is the most that rounding to the nearest millisecond can
// move a value.
TEST(ExtendedDates, EveryValueEqualsTheTextBesideIt)
{
    const ConnectionPtr cn = OpenJet(fixtures::AccessTestFile(QStringLiteral("extDateTestV2019.accdb")),
                                     QStringLiteral("Microsoft.ACE.OLEDB.12.0"));
    const RecordsetPtr rs = OpenClient(cn, QStringLiteral("SELECT ID, DateExt, DateExtStr FROM Table1 ORDER BY ID"));
    EXPECT_EQ(rs->Fields().Item(1).Type(), adDate);
    ASSERT_GE(rs->RecordCount(), 7);
    // Counted so that the test cannot pass without having met the Null row and at least two times
    // with a part of a second.
    int nulls = 0, fractions = 0;
    for (qint64 r = 0; r < rs->RecordCount(); ++r) {
        const Variant value = rs->ValueAt(r, 1);
        const Variant text = rs->ValueAt(r, 2);
        SCOPED_TRACE(text.ToString().toStdString());
        if (text.IsNull()) {
            EXPECT_TRUE(value.IsNull());
            ++nulls;
            continue;
        }
        ASSERT_EQ(value.Type(), runtime::vbDate);
        // The runtime's dates keep milliseconds; the file keeps 100 ns.
        EXPECT_NEAR(value.DateValue(), OleDateOf(text.ToString()), 0.0005 / 86400);
        // A date without a time has no point, and ".0000000" is a whole second; neither counts as
        // a fraction.
        if (text.ToString().contains(u'.') && !text.ToString().contains(u".0000000"))
            ++fractions;
    }
    EXPECT_EQ(nulls, 1);
    EXPECT_GE(fractions, 2);
}

// The text column identifies the rows, while the filter and the sort use the date column. The
// expected order tells the two apart: as text, "10:45:12" would come before "12:45:00", but as
// dates 12:45 PM precedes 10:45 PM.
TEST(ExtendedDates, CompareAndSortAsDates)
{
    const ConnectionPtr cn = OpenJet(fixtures::AccessTestFile(QStringLiteral("extDateTestV2019.accdb")),
                                     QStringLiteral("Microsoft.ACE.OLEDB.12.0"));
    const RecordsetPtr rs = OpenClient(cn, QStringLiteral(
        "SELECT DateExtStr FROM Table1 WHERE DateExt BETWEEN '2021-06-14 12:00:00' AND '2021-06-14 23:59:59' ORDER BY DateExt"));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->ValueAt(0, 0).ToString(), QStringLiteral("6/14/2021 12:45:00.0000000 PM"));
    EXPECT_EQ(rs->ValueAt(1, 0).ToString(), QStringLiteral("6/14/2021 10:45:12.3456789 PM"));
}

} // namespace

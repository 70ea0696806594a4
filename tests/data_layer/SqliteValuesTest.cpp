/*
 * Runs the data layer against real SQLite files in temporary folders, each built by SQL statements
 * and then opened under SQLite's own provider name and a Jet one. The tests check that a column's
 * reported type suits both its declaration and its stored values, that bracketed names reach
 * SQLite correctly, and that computed columns keep their type when a query returns no rows. Cell
 * values are compared with what a separate SQLite handle reads from the same file.
 */
#include "Ado.h"
#include "Fixtures.h"
#include "OleDate.h"
#include "SqliteCells.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace ado;
using runtime::Variant;

namespace {

// A column of one declared type holding awkward values, and the type it must report.
struct ValueCase {
    // An empty string creates the column without any declared type, so the values alone determine
    // what is reported.
    const char* declared;
    // Each is pasted into the INSERT as it stands, so text brings its own quotes and expressions
    // such as char(0) are worked out by SQLite.
    std::vector<const char*> values; // SQL expressions, one row each
    int reported;
};

// A declared type holds only while every value fits it. INT becomes adBigInt for 1735000000000,
// and TINYINT becomes adSmallInt for 300 or -1. CURRENCY becomes adDouble for 0.12345, which has
// five decimals, and SINGLE does so for 0.1, which a float cannot hold as the same number, unlike
// 0.5. In an untyped column, 9007199254740993 beside 1.5 becomes text, because a double cannot
// hold that integer exactly. Numbers in a DATE column stay dates, but one unreadable text turns a
// TIMESTAMP column into text.
const ValueCase kValueCases[] = {
    {"INTEGER PRIMARY KEY", {"3000000000", "1"}, adBigInt},
    {"INT", {"1735000000000", "9007199254740993", "-1"}, adBigInt},
    {"MEDIUMINT", {"5", "-7"}, adInteger},
    {"SMALLINT", {"100000", "5"}, adInteger},
    {"SMALLINT", {"-32768", "32767"}, adSmallInt},
    {"TINYINT", {"300", "-1", "7"}, adSmallInt},
    {"TINYINT", {"0", "255"}, adUnsignedTinyInt},
    {"MONEY", {"1e15", "12.3456"}, adDouble},
    {"CURRENCY", {"0.12345", "5"}, adDouble},
    {"CURRENCY", {"12.3456", "-5.5", "7", "922337203685477"}, adCurrency},
    {"CURRENCY", {"9223372036854775807", "1"}, adBigInt},
    {"NUMERIC", {"1.0 / 3", "0.1 + 0.2", "12"}, adNumeric},
    {"DECIMAL(18,4)", {"0.30000000000000004", "'12.3456'"}, adNumeric},
    {"REAL", {"12928.41", "1234567.891", "1e308 * 10"}, adDouble},
    {"FLOAT", {"0.1", "-0.0"}, adDouble},
    {"SINGLE", {"0.5", "0.1"}, adDouble},
    {"SINGLE", {"0.5", "-2.25"}, adSingle},
    {"", {"1.0 / 3", "'abc'", "9007199254740992"}, adVarWChar},
    {"", {"9007199254740993", "1.5"}, adVarWChar},
    {"", {"2", "1.5"}, adDouble},
    {"", {"5", "3000000000"}, adBigInt},
    {"", {"x'00ff10'", "NULL"}, adLongVarBinary},
    {"TEXT", {"x'00ff10'", "'a'"}, adVarWChar},
    {"VARCHAR(10)", {"'a' || char(0) || 'b'", "char(10)"}, adVarWChar},
    {"BLOB", {"42", "1.5", "x'01'"}, adDouble},
    {"BLOB", {"'txt'", "x'01'", "7"}, adVarWChar},
    {"YESNO", {"'a' || char(0) || 'b'", "char(10)", "1", "0"}, adVarWChar},
    {"YESNO", {"1", "0", "'true'", "-1"}, adBoolean},
    {"DATETIME", {"x'00ff10'", "'2024-01-15T10:30:45Z'", "'2024-01-15 10:30:45.250'", "'2024-01-15T12:30:45+02:00'"},
     adDate},
    {"DATE", {"1700000000", "2460000.5", "'2024-02-29'"}, adDate},
    {"TIMESTAMP", {"'2024-01-15 10:30:45'", "'not a date'", "1700000000"}, adVarWChar},
    {"TIME", {"'12:34:56.789'", "'23:59'"}, adDBTime},
};

class SqliteValues : public ::testing::TestWithParam<const char*> {};

TEST_P(SqliteValues, EveryCellIsWhatSqliteHoldsAndTheColumnReportsATypeThatHoldsThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.db"));
    QStringList statements;
    // Each case gets its own table, named by its index, so the same declared type can appear with
    // different values.
    for (size_t i = 0; i < std::size(kValueCases); ++i) {
        const ValueCase& c = kValueCases[i];
        // Column k stores the row's position, which lets both readers below fetch the rows in the
        // listed order.
        statements << QStringLiteral("CREATE TABLE t%1 (k INTEGER, v %2)").arg(i).arg(QString::fromUtf8(c.declared));
        for (size_t row = 0; row < c.values.size(); ++row)
            statements << QStringLiteral("INSERT INTO t%1 (k, v) VALUES (%2, %3)").arg(i).arg(row).arg(QString::fromUtf8(c.values[row]));
    }
    fixtures::MakeSqliteDatabase(path, statements);
    const ConnectionPtr cn = fixtures::OpenSqlite(path, QString::fromUtf8(GetParam()));

    // A second, read-only handle bypasses the data layer and supplies the values to compare
    // against.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (size_t i = 0; i < std::size(kValueCases); ++i) {
        const ValueCase& c = kValueCases[i];
        SCOPED_TRACE(std::string(c.declared) + " " + c.values[0]);
        const QString select = QStringLiteral("SELECT v FROM t%1 ORDER BY k").arg(i);
        const RecordsetPtr rs = fixtures::OpenClient(cn, select);
        EXPECT_EQ(rs->Fields().Item(0).Type(), c.reported);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, select.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK);
        for (size_t row = 0; row < c.values.size(); ++row) {
            SCOPED_TRACE(c.values[row]);
            ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
            // Compared before the next step, because SQLite keeps a row's text and blob pointers
            // valid only until the statement moves on.
            fixtures::ExpectSameValue(stmt, 0, rs->ValueAt(qint64(row), 0), c.reported);
        }
        // Statements must be finalized before the handle closes, or sqlite3_close reports busy and
        // leaves it open.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

// Both provider names must report the same types, so one table of cases serves them.
INSTANTIATE_TEST_SUITE_P(Providers, SqliteValues, ::testing::Values("SQLite", "Microsoft.Jet.OLEDB.4.0"));

} // namespace

namespace {

TEST(BracketedNames, NamesHoldingABracketOpenAndFilterWhileStringsAndCommentsStay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brackets.db"));
    // Inside double quotes a bracket is an ordinary character and a quote is doubled, so the table
    // is a]b and its columns are x]y and q"r. The stored text [p]]q] really contains two closing
    // brackets.
    fixtures::MakeSqliteDatabase(path, {QStringLiteral("CREATE TABLE \"a]b\" (\"x]y\" TEXT, \"q\"\"r\" INTEGER)"),
                                        QStringLiteral("INSERT INTO \"a]b\" VALUES ('[p]]q]', 1), ('one', 2)")});
    for (const char* provider : {"SQLite", "Microsoft.Jet.OLEDB.4.0"}) {
        SCOPED_TRACE(provider);
        const ConnectionPtr cn = fixtures::OpenSqlite(path, QString::fromUtf8(provider));
        // In a bracketed name ]] stands for one bracket, so [x]]y] is x]y. The same characters in
        // the string literal must stay as they are: shortened to [p]q], the filter would match no
        // row. The brackets in both comments must not be taken for names either, and the parameter
        // picks the row whose number is 1.
        const RecordsetPtr rs = fixtures::OpenCommand(
            cn,
            QStringLiteral("SELECT [x]]y], [q\"r] FROM [a]]b] -- [c]]d]\n WHERE [x]]y] = '[p]]q]' /* [e]]f] */ AND [q\"r] = ?"),
            {Parameter{QStringLiteral("p"), adInteger, adParamInput, 4, Variant(qint32(1))}});
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Fields().Item(0).Name(), QStringLiteral("x]y"));
        EXPECT_EQ(rs->Fields().Item(0).Value(), Variant(QStringLiteral("[p]]q]")));
        // With no rows to look at, the declared INTEGER alone decides the type.
        EXPECT_EQ(fixtures::OpenClient(cn, QStringLiteral("SELECT * FROM [a]]b] WHERE 1 =0"))->Fields().Item(1).Type(), adInteger);
    }
}

} // namespace

namespace {

// The bar sorts columns by the type that its probe (no rows) reports, so a computed column reports
// the type it has with rows also without them: a date expression a date, a count or sum a number.
TEST(ComputedColumns, ReportOneTypeWithOrWithoutRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("computed.db"));
    fixtures::MakeSqliteDatabase(path, {
        QStringLiteral("CREATE TABLE t (x DATETIME, n INTEGER)"),
        QStringLiteral("INSERT INTO t VALUES ('2024-01-15 10:30:00', 2), ('2024-01-16 08:00:00', 3), ('2024-01-16 09:00:00', 4)"),
        QStringLiteral("CREATE VIEW [每日 统计] AS SELECT date(x) AS d, count(*) AS c, sum(n * 1.5) AS s, 'a' || max(n) AS txt "
                       "FROM t GROUP BY date(x)"),
        QStringLiteral("CREATE VIEW empty_view AS SELECT n + 1 AS m FROM t WHERE 0"),
    });
    const std::pair<const char*, int> expected[] = {{"d", adDate}, {"c", adInteger}, {"s", adDouble}, {"txt", adVarWChar}};
    for (const char* provider : {"SQLite", "Microsoft.Jet.OLEDB.4.0"}) {
        SCOPED_TRACE(provider);
        const ConnectionPtr cn = fixtures::OpenSqlite(path, QString::fromUtf8(provider));
        // The same view is read as a probe without rows, in full, and as a probe around a
        // subquery. All three must agree on the four types.
        for (const QString& sql : {QStringLiteral("SELECT * FROM [每日 统计] WHERE 1 =0"), QStringLiteral("SELECT * FROM [每日 统计]"),
                                   QStringLiteral("SELECT * FROM (SELECT * FROM \"每日 统计\") AS NotData WHERE 1=0")}) {
            SCOPED_TRACE(sql.toStdString());
            const RecordsetPtr rs = fixtures::OpenClient(cn, sql);
            for (const auto& [name, type] : expected)
                EXPECT_EQ(rs->Fields().Item(QString::fromUtf8(name)).Type(), type) << name;
        }
        const RecordsetPtr all = fixtures::OpenClient(cn, QStringLiteral("SELECT d FROM [每日 统计] ORDER BY d"));
        // SQLite's date() returns text, so this shows that the value, and not only the reported
        // type, becomes a date.
        EXPECT_EQ(all->Fields().Item(0).Value(), Variant::Date(runtime::ToOleDate(QDate(2024, 1, 15))));
        // The view itself has no rows, so there is no value to take a type from and the column
        // reports text.
        EXPECT_EQ(fixtures::OpenClient(cn, QStringLiteral("SELECT * FROM empty_view WHERE 1 =0"))->Fields().Item(0).Type(), adVarWChar);
    }

    // Rows that another connection adds to a view give its columns their type from then on.
    const ConnectionPtr cn = fixtures::OpenSqlite(path);
    const QString probe = QStringLiteral("SELECT * FROM [每日 统计] WHERE 1 =0");
    // The largest n is 4 at this point, so the view starts out empty.
    fixtures::RunSql(path, {QStringLiteral("CREATE VIEW later AS SELECT n * 2 AS doubled FROM t WHERE n > 10")});
    EXPECT_EQ(fixtures::OpenClient(cn, QStringLiteral("SELECT * FROM later WHERE 1 =0"))->Fields().Item(0).Type(), adVarWChar);
    // The other view must still report its count as a number after the new view has appeared.
    EXPECT_EQ(fixtures::OpenClient(cn, probe)->Fields().Item(1).Type(), adInteger);
    // The new row has n = 11, which passes the filter and gives doubled the value 22. The open
    // connection must then report a number where it reported text before.
    fixtures::RunSql(path, {QStringLiteral("INSERT INTO t VALUES ('2024-02-01 00:00:00', 11)")});
    EXPECT_EQ(fixtures::OpenClient(cn, QStringLiteral("SELECT * FROM later WHERE 1 =0"))->Fields().Item(0).Type(), adInteger);
}

} // namespace

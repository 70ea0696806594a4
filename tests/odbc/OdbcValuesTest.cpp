/*
 * Compares values read through ODBC with what the databases are known to hold, using cases at the
 * edge of each type. For PostgreSQL the same query runs twice, once through a Recordset and once
 * through psql, and each cell is compared by a rule that depends on its column's type. The helpers
 * turn psql's text into comparable form: money into bare digits, dates and times into a count of
 * days. For SQLite the expected integers are written out in the test.
 */
#include "Ado.h"
#include "ConnectionString.h"
#include "Fixtures.h"
#include "OleDate.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace ado;
using runtime::Variant;

namespace {

// Awkward PostgreSQL values, one column per kind. psqlODBC writes a date at either infinity as
// "0000-00-00" and drops the era of a date (not of a timestamp), so those date cells are not here.
const QStringList kAwkward = {
    QStringLiteral("CREATE TABLE awk (k int, b boolean, m1 money, m2 money, d date, ts timestamp, t time, r real, "
                   "dp double precision, big bigint, n numeric)"),
    QStringLiteral("INSERT INTO awk VALUES (1, true, 12.34, 92233720368547758.07, '2024-02-29', "
                   "'2024-01-15 10:30:45.123456', '10:30:45.123456', 1.1, 0.30000000000000004, 9223372036854775807, "
                   "12345678901234567890.123456789)"),
    QStringLiteral("INSERT INTO awk VALUES (2, false, -0.01, 1, '1900-01-01', '-infinity', '23:59:59.999999', "
                   "3.4028235e38, 1e308, -9223372036854775808, 0.1)"),
    QStringLiteral("INSERT INTO awk VALUES (3, NULL, 1234567890123.4567, -0.01, NULL, 'infinity', '00:00:00.000001', "
                   "-0.0, 5e-324, 0, -1)"),
    QStringLiteral("INSERT INTO awk VALUES (4, true, 0, 0, '0099-12-31', '0044-03-15 10:00:00.5 BC', NULL, "
                   "1e-45, -2.2250738585072014e-308, 1, 1e-20)"),
};

QString Env(const char* name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromUtf8(name));
}

// What psql, PostgreSQL's own client, prints for each cell of the query, "NULL" for Null.
std::vector<QStringList> PsqlRows(const QString& connectionString, const QString& sql)
{
    // The password goes to psql through a copy of the environment, so it isn't in the argument
    // list and this process's own environment stays as it was.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), Env("QUERYBAR_PG_PASSWORD"));
    const QString database = ConnectionString(connectionString).Value(QStringLiteral("Database"));
    // The options ask for unaligned rows without headers and without the user's psqlrc, which
    // leaves just the cells to split. Null is printed as NULL to tell it from an empty string.
    // Rows are split at line breaks and cells at the bar, so no value may contain either.
    return fixtures::ClientRows(QStringLiteral("psql"),
                                {QStringLiteral("-h"), Env("QUERYBAR_PG_HOST"), QStringLiteral("-p"), Env("QUERYBAR_PG_PORT"),
                                 QStringLiteral("-U"), Env("QUERYBAR_PG_USER"), QStringLiteral("-d"), database,
                                 QStringLiteral("-AtX"), QStringLiteral("-F"), QStringLiteral("|"), QStringLiteral("-P"),
                                 QStringLiteral("null=NULL"), QStringLiteral("-c"), sql},
                                u'\n', u'|', environment);
}

// "$1,234.50" or "-$0.01" as a decimal without trailing zeros.
QString MoneyDigits(QString text)
{
    text = fixtures::WithoutTrailingZeros(text.remove(u'$').remove(u','));
    // A zero that kept its minus sign has to equal a plain zero.
    return text == u"-0" ? QStringLiteral("0") : text;
}

// The days since 1899-12-30, counted straight on, of a date, time or timestamp as psql writes it
// ("0044-03-15 10:00:00.5 BC", "23:59:59.999999").
double PsqlDays(QString text, int adoType)
{
    // The era is cut off first, as it would otherwise end up in the seconds.
    const bool beforeChrist = text.endsWith(QStringLiteral(" BC"));
    if (beforeChrist)
        text.chop(3);
    // A date and the space after it take 11 characters. A bare date has only 10, so the rest is
    // empty and the seconds stay 0.
    const QString time = adoType == adDBTime ? text : text.mid(11);
    double seconds = 0;
    if (!time.isEmpty()) {
        const QStringList parts = time.split(u':');
        // For example, "10:30:45.123456" gives 36000 + 1800 + 45.123456 = 37845.123456 seconds.
        seconds = parts[0].toInt() * 3600.0 + parts[1].toInt() * 60.0 + parts[2].toDouble();
    }
    if (adoType == adDBTime)
        return seconds / 86400.0;
    // QDate has no year 0 and counts 1 BC as -1, so 44 BC is simply -44.
    const QDate date(text.left(4).toInt() * (beforeChrist ? -1 : 1), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    // The time is added for days before 1899-12-30 too: noon on 1899-12-29 is -0.5 here, whereas
    // an OLE date stores it as -1.5. The test converts the cell with DaysFromOleDate before
    // comparing.
    return double(QDate(1899, 12, 30).daysTo(date)) + seconds / 86400.0;
}

TEST(PostgresValues, EveryCellIsWhatPsqlShows)
{
    fixtures::PostgresDatabase database;
    database.Run(kAwkward);
    auto cn = std::make_shared<Connection>();
    cn->Open(database.ConnectionString());
    const QString sql = QStringLiteral("SELECT * FROM awk ORDER BY k");
    const RecordsetPtr rs = fixtures::OpenClient(cn, sql);
    // Both sides run the same text, and its ORDER BY lets rows be paired by index.
    const std::vector<QStringList> expected = PsqlRows(database.ConnectionString(), sql);
    ASSERT_EQ(qint64(expected.size()), rs->RecordCount());

    // Booleans are booleans, money that fits is currency, reals stay single, bigints are whole.
    const int types[] = {adInteger, adBoolean, adCurrency, adNumeric, adDBDate, adDBTimeStamp, adDBTime,
                         adSingle, adDouble, adBigInt, adNumeric};
    // Both m1 and m2 are declared money but are expected to differ: m2 holds 92233720368547758.07,
    // which is beyond the currency maximum of 922337203685477.5807.
    ASSERT_EQ(rs->Fields().Count(), qsizetype(std::size(types)));
    for (qsizetype f = 0; f < rs->Fields().Count(); ++f)
        EXPECT_EQ(rs->Fields().Item(f).Type(), types[f]) << rs->Fields().Item(f).Name().toStdString();

    for (size_t row = 0; row < expected.size(); ++row) {
        for (qsizetype f = 0; f < rs->Fields().Count(); ++f) {
            const QString shown = expected[row][f];
            const Variant cell = rs->ValueAt(qint64(row), f);
            SCOPED_TRACE(QStringLiteral("row %1, %2: psql shows %3").arg(row).arg(rs->Fields().Item(f).Name(), shown).toStdString());
            // This comes before the switch, because the rules there would take the word NULL for a
            // value.
            if (shown == u"NULL") {
                EXPECT_TRUE(cell.IsNull());
                continue;
            }
            switch (types[f]) {
            case adBoolean: EXPECT_EQ(cell, Variant(shown == u"t")); break;
            case adCurrency: case adNumeric:
                // Column 10 is n, the plain numeric, where every digit must match as text. The
                // money columns go through MoneyDigits on both sides, as psql adds a currency sign
                // and commas.
                if (f == 10) {
                    EXPECT_EQ(cell.ToString(), shown);
                } else {
                    EXPECT_EQ(MoneyDigits(cell.ToString()), MoneyDigits(shown));
                }
                break;
            case adDBDate: case adDBTimeStamp: case adDBTime:
                // No date can stand for either infinity, so such a cell is expected as the text
                // itself, "infinity" or "-infinity".
                if (shown.endsWith(u"infinity")) {
                    EXPECT_EQ(cell, Variant(shown));
                } else {
                    ASSERT_EQ(cell.Type(), runtime::vbDate);
                    // To the microsecond, or as near as a double of that many days comes.
                    const double days = PsqlDays(shown, types[f]);
                    // The fixed part, 1e-11 days, is just under a microsecond. The relative part
                    // takes over beyond 25,000 days: about 1.6 microseconds for the 2024 timestamp
                    // and about 25 for the one in 44 BC.
                    EXPECT_NEAR(runtime::DaysFromOleDate(cell.DateValue()), days, std::max(1e-11, std::fabs(days) * 4e-16));
                }
                break;
            // Both sides are narrowed to float, since 1.1 as a single and 1.1 as a double are
            // different numbers.
            case adSingle: EXPECT_EQ(float(cell.ToDouble()), float(shown.toDouble())); break;
            case adDouble: EXPECT_EQ(cell.ToDouble(), shown.toDouble()); break;
            // Integers are compared as text, so the extremes of bigint must match to the last
            // digit.
            default: EXPECT_EQ(cell.ToString(), shown); break;
            }
        }
    }
}

// SQLite's ODBC driver hands over 64-bit integers; a column declared INTEGER then reports a type
// that holds them.
TEST(SqliteOdbcValues, IntegersWiderThanTheirDeclaredTypeArriveWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.db"));
    // Each column gets a value too wide for its usual type: 3000000000 is above the 32-bit limit
    // of 2147483647, and 100000 is above the 16-bit limit of 32767.
    fixtures::MakeSqliteDatabase(path, {QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, ms INTEGER, s SMALLINT)"),
                                        QStringLiteral("INSERT INTO t VALUES (3000000000, 1735000000000, 100000)"),
                                        QStringLiteral("INSERT INTO t VALUES (1, 9007199254740993, 5)")});
    auto cn = std::make_shared<Connection>();
    cn->Open(QStringLiteral("Driver={SQLite3};Database=") + path);
    // Sorting by ms puts the row with k = 3000000000 first, which is the order of the expected
    // array.
    const RecordsetPtr rs = fixtures::OpenClient(cn, QStringLiteral("SELECT k, ms, s FROM t ORDER BY ms"));
    const qint64 expected[2][3] = {{3000000000, 1735000000000, 100000}, {1, 9007199254740993, 5}};
    // The whole column reports the wide type, so even the 5 in s arrives as a bigint.
    for (qsizetype f = 0; f < 3; ++f)
        EXPECT_EQ(rs->Fields().Item(f).Type(), adBigInt) << f;
    for (qint64 row = 0; row < 2; ++row)
        for (qsizetype f = 0; f < 3; ++f)
            EXPECT_EQ(rs->ValueAt(row, f).ToInt64(), expected[row][f]) << row << "," << f;
}

} // namespace

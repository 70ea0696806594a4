// The sample databases that the build writes beside the program, read through the data layer as
// the window reads them.

#include "Ado.h"
#include "Fixtures.h"
#include "QueryRunFixture.h"
#include "SqliteCells.h"

#include <QFile>
#include <cmath>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The folder is named by the build and shared by the tests here, which only read from it; a test
// that changed a file would spoil the comparison with freshly made ones.
const QString kSampleFolder = QStringLiteral(QUERYBAR_DEMO_DATA);

ado::ConnectionPtr OpenJet(const QString& path)
{
    auto cn = std::make_shared<ado::Connection>();
    cn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
    return cn;
}

// The cursor location has to be set before Open. A static client-side cursor holds the whole
// result, which gives the tests a true RecordCount and lets them read cells by row number.
ado::RecordsetPtr Select(const ado::ConnectionPtr& cn, const QString& sql)
{
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    rs->Open(sql, cn, ado::adOpenStatic, ado::adLockReadOnly);
    return rs;
}

// A file that cannot be opened gives an empty array, the same as an empty file. The caller
// therefore checks for emptiness first, or two missing files would compare as equal.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SampleData, TheMakerWritesTheSameFilesEveryTime)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // QProcess::execute waits for the program to end and returns its exit code, or a negative
    // number if it could not start or crashed.
    EXPECT_EQ(QProcess::execute(QStringLiteral(QUERYBAR_SAMPLE_MAKER), {folder.path()}), 0);
    for (const QString& name : {QStringLiteral("Test.mdb"), QStringLiteral("IP.mdb")}) {
        const QByteArray made = Bytes(folder.filePath(name));
        EXPECT_FALSE(made.isEmpty()) << name.toStdString();
        // Compares byte for byte, so anything in the maker that depends on the clock, on chance or
        // on an unstable order would show up here.
        EXPECT_EQ(made, Bytes(kSampleFolder + u'/' + name)) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Test.mdb.partial"))));
}

// The view's counts and sums are numbers also when the result has no rows, as the bar's probe sees it.
TEST(SampleData, ComputedColumnsOfTheViewAreNumbersWithoutRows)
{
    const ado::ConnectionPtr cn = OpenJet(kSampleFolder + QStringLiteral("/Test.mdb"));
    // The first pass has no rows and the second has them all; both must report the same types.
    // SQLite gives a computed column no declared type, so without rows there is no value to tell
    // the type from.
    for (const QString& where : {QStringLiteral(" WHERE 1 =0"), QString()}) {
        const ado::RecordsetPtr rs = Select(cn, QStringLiteral("SELECT * FROM 客户订单统计") + where);
        EXPECT_EQ(rs->Fields().Item(QStringLiteral("订单数")).Type(), ado::adInteger) << where.toStdString();
        EXPECT_EQ(rs->Fields().Item(QStringLiteral("订单总额")).Type(), ado::adDouble) << where.toStdString();
    }
}

// Each kind of column that the query bar sorts into its four criteria is there to filter on.
TEST(SampleData, ColumnsOfEveryKindTheBarFilters)
{
    const ado::ConnectionPtr cn = OpenJet(kSampleFolder + QStringLiteral("/Test.mdb"));
    // The condition is never true, so the result carries the columns and their types without
    // reading any rows.
    const ado::RecordsetPtr orders = Select(cn, QStringLiteral("SELECT * FROM 订单 WHERE 1=0"));
    const std::vector<std::pair<const char16_t*, int>> types = {
        {u"订单ID", ado::adInteger}, {u"订单日期", ado::adDate}, {u"金额", ado::adCurrency},
        {u"已付款", ado::adBoolean}, {u"备注", ado::adVarWChar},
    };
    for (const auto& [name, type] : types)
        EXPECT_EQ(orders->Fields().Item(QString::fromUtf16(name)).Type(), type) << QString::fromUtf16(name).toStdString();
    EXPECT_EQ(Select(cn, QStringLiteral("SELECT Discount FROM [Order Details] WHERE 1=0"))->Fields().Item(0).Type(),
              ado::adDouble);

    // The staff table has one text column only: the name.
    const ado::RecordsetPtr staff = Select(cn, QStringLiteral("SELECT * FROM 员工 WHERE 1=0"));
    int textColumns = 0;
    for (qsizetype i = 0; i < staff->Fields().Count(); ++i)
        textColumns += staff->Fields().Item(i).Type() == ado::adVarWChar ? 1 : 0;
    EXPECT_EQ(textColumns, 1);

    // The order by number makes the first row the same on each run, whatever order the engine
    // would choose by itself.
    const ado::RecordsetPtr firstOrder = Select(cn, QStringLiteral("SELECT 订单日期 FROM 订单 ORDER BY 订单ID"));
    ASSERT_GT(firstOrder->RecordCount(), 200);
    const runtime::Variant date = firstOrder->Fields().Item(0).Value();
    EXPECT_EQ(date.Type(), runtime::vbDate);
    // The whole part of the number is the day and the fraction is the time, so .5 is noon and a
    // plain date has no fraction.
    EXPECT_GT(date.DateValue() - std::floor(date.DateValue()), 0.0) << "dates carry a time of day";
}

TEST(SampleData, OrderAmountsAreTheSumOfTheirLines)
{
    const ado::ConnectionPtr cn = OpenJet(kSampleFolder + QStringLiteral("/Test.mdb"));
    // Each line is rounded to cents before the sum: 3 pieces at 9.99 with a discount of 0.1 make
    // 26.973, which counts as 26.97. The margin of 0.05 absorbs the inexact binary fractions.
    const ado::RecordsetPtr mismatches = Select(
        cn, QStringLiteral("SELECT o.订单ID FROM 订单 o WHERE ABS(o.金额 - (SELECT SUM(ROUND(d.Quantity * d.UnitPrice * "
                           "(1 - d.Discount), 2)) FROM [Order Details] d WHERE d.OrderID = o.订单ID)) > 0.05"));
    EXPECT_EQ(mismatches->RecordCount(), 0);
}

// Every cell of every table and view of the sample files, read under the Jet provider name as the
// window opens them, is what SQLite's C interface returns for the same statement.
TEST(SampleData, EveryCellIsWhatSqliteReturns)
{
    for (const QString& name : {QStringLiteral("Test.mdb"), QStringLiteral("IP.mdb")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = kSampleFolder + u'/' + name;
        const ado::ConnectionPtr cn = OpenJet(path);
        const QStringList sources = fixtures::SchemaNames(cn, QStringLiteral("TABLE")) + fixtures::SchemaNames(cn, QStringLiteral("VIEW"));
        // Without this check an empty list of names would let the test pass with nothing compared.
        ASSERT_FALSE(sources.isEmpty());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        for (const QString& source : sources) {
            SCOPED_TRACE(source.toStdString());
            // The brackets are enough here because the names in the sample files hold no closing
            // bracket.
            const QString select = QStringLiteral("SELECT * FROM [") + source + u']';
            const ado::RecordsetPtr rs = Select(cn, select);
            sqlite3_stmt* stmt = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, select.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            ASSERT_EQ(sqlite3_column_count(stmt), rs->Fields().Count());
            qint64 row = 0;
            // Both sides run the same statement, so their rows are compared by position. The
            // assertion stops the loop before it reads past the recordset, and the comparison
            // after the loop catches a recordset with more rows than SQLite returned.
            for (; sqlite3_step(stmt) == SQLITE_ROW; ++row) {
                ASSERT_LT(row, rs->RecordCount());
                for (int f = 0; f < sqlite3_column_count(stmt); ++f) {
                    SCOPED_TRACE(QStringLiteral("row %1, %2").arg(row).arg(rs->Fields().Item(f).Name()).toStdString());
                    fixtures::ExpectSameValue(stmt, f, rs->ValueAt(row, f), rs->Fields().Item(f).Type());
                }
            }
            EXPECT_EQ(row, rs->RecordCount());
            // Comes before the close, since sqlite3_close refuses a connection that still has
            // unfinalized statements.
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
    }
}

TEST(SampleData, TheAddressFileHoldsThisMachine)
{
    const ado::ConnectionPtr cn = OpenJet(kSampleFolder + QStringLiteral("/IP.mdb"));
    const ado::RecordsetPtr rs = Select(cn, QStringLiteral("SELECT SQLServer远程测试IP地址 FROM A_SQLServer远程测试IP地址"));
    ASSERT_EQ(rs->RecordCount(), 1);
    // The window's test of a server that cannot be opened relies on this loopback address: it
    // fails on the machine itself, without a network.
    EXPECT_EQ(rs->Fields().Item(0).Value().ToString(), QStringLiteral("127.0.0.1"));
}

} // namespace

namespace {

class SampleViewQuery : public QueryRunFixture {};

// "订单数 = 5" through the bar finds the customers with five orders, as the number it is.
TEST_F(SampleViewQuery, ACountOfTheViewFiltersAsANumber)
{
    // The fixture's connection is pointed at the sample file before the helper is called, so that
    // the view is found there.
    cn_ = OpenJet(kSampleFolder + QStringLiteral("/Test.mdb"));
    ExpectNumberCriterionFindsWhatSqlFinds(QStringLiteral("客户订单统计"), QStringLiteral("订单数"), QStringLiteral("="),
                                           QStringLiteral("5"));
}

} // namespace

// The demo window on the sample databases: the start-up road, the choice of a table or a view, and
// the two data sources with their failures.

#include "DemoFolder.h"

#include "Ado.h"
#include "Application.h"
#include "ComboBoxW.h"
#include "Fixtures.h"
#include "ListBoxW.h"
#include "Query.h"
#include "VBFlexGrid.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

// The tests compare these two messages whole, so a change of wording in the window has to be
// repeated here.
const QString kAddressMessage = QStringLiteral("SQL SERVER 远程测试IP地址获取失败，请联系作者");
const QString kConnectionMessage = QStringLiteral("SQL SERVER 远程测试动态IP连接失败，请联系作者提供新的动态测试IP地址");

// Under the Jet provider name the lists come as the engine gives them: by name, case aside.
const QStringList kSampleTables = {QStringLiteral("Order Details"), QStringLiteral("产品"), QStringLiteral("员工"),
                                   QStringLiteral("客户"), QStringLiteral("订单")};
// The order matters as well as the names: tests pick entries by position, and index 1 is 客户订单统计.
const QStringList kSampleViews = {QStringLiteral("Order Lines"), QStringLiteral("客户订单统计"), QStringLiteral("未付款订单")};
// The first column of the first table, which the window opens on.
const QString kFirstTableColumn = QStringLiteral("OrderID");

// Collects the entries in list order, so that one comparison checks their number, their names and
// their order at once.
QStringList Items(const ListBoxW* list)
{
    QStringList items;
    for (int i = 0; i < list->ListCount(); ++i)
        items.append(list->List(i));
    return items;
}

// Counts over a connection of its own, so the expected number does not depend on the window's
// query. The text in from goes into the statement as it is, which is why a name with a blank has
// to arrive already in brackets.
qint64 CountRows(const QString& path, const QString& from)
{
    const ado::ConnectionPtr cn = fixtures::OpenSqlite(path);
    auto rs = std::make_shared<ado::Recordset>();
    rs->Open(QStringLiteral("SELECT COUNT(*) AS n FROM ") + from, cn);
    return rs->Fields().Item(QStringLiteral("n")).Value().ToInt64();
}

using DemoWindow = DemoFolder;

TEST_F(DemoWindow, StartsOnTheFirstLocalTableReadyForExport)
{
    frmQueryDemo window;
    const DemoControls c(window);
    // A fatal check, because the lines below dereference these pointers.
    ASSERT_TRUE(c.query && c.grid && c.tables && c.views && c.source && c.exportButton);

    EXPECT_EQ(c.source->Text(), QStringLiteral("本地Access"));
    EXPECT_EQ(c.source->ListCount(), 2);
    EXPECT_EQ(c.source->List(1), QStringLiteral("远程SQLServer测试"));
    EXPECT_EQ(Items(c.tables), kSampleTables);
    EXPECT_EQ(c.tables->ListIndex(), 0);
    EXPECT_EQ(Items(c.views), kSampleViews);
    EXPECT_EQ(c.views->ListIndex(), -1);

    EXPECT_TRUE(c.query->isEnabled());
    EXPECT_EQ(c.GridRecords(), CountRows(FilePath(QStringLiteral("Test.mdb")), QStringLiteral("[Order Details]")));
    EXPECT_EQ(c.GridText(0, 1), kFirstTableColumn);
    EXPECT_TRUE(c.exportButton->isEnabled());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

TEST_F(DemoWindow, AViewTakesOverFromTheTableWithExportOffAndATableTurnsItBackOn)
{
    frmQueryDemo window;
    const DemoControls c(window);
    const QString testDb = FilePath(QStringLiteral("Test.mdb"));

    // The position comes from the expected list, here 2, which holds for the window only while its
    // list has the same order.
    c.views->SetListIndex(kSampleViews.indexOf(QStringLiteral("未付款订单")));
    EXPECT_EQ(c.tables->ListIndex(), -1);
    EXPECT_EQ(c.views->Text(), QStringLiteral("未付款订单"));
    EXPECT_EQ(c.GridRecords(), CountRows(testDb, QStringLiteral("未付款订单")));
    // Row 0 of the grid holds the headings and the fields start at column 1, so this is the
    // heading of the view's second field.
    EXPECT_EQ(c.GridText(0, 2), QStringLiteral("客户名称"));
    EXPECT_FALSE(c.exportButton->isEnabled());

    // A name with a blank goes through the brackets.
    c.tables->SetListIndex(kSampleTables.indexOf(QStringLiteral("Order Details")));
    EXPECT_EQ(c.views->ListIndex(), -1);
    EXPECT_EQ(c.GridRecords(), CountRows(testDb, QStringLiteral("[Order Details]")));
    EXPECT_EQ(c.GridText(0, 1), QStringLiteral("OrderID"));
    EXPECT_TRUE(c.exportButton->isEnabled());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// Each way of getting no address: one message, and everything comes from the local database again.
TEST_F(DemoWindow, RemoteChoiceWithoutAnAddressKeepsTheLocalDatabase)
{
    // In the second case a usable address stands in the second row; the case expects the message
    // all the same, so only the first row counts.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"no row", [this] { SetAddressRows({}); }},
        {"empty first row", [this] { SetAddressRows({QString(), QStringLiteral("127.0.0.1")}); }},
        {"no address file", [this] { QFile::remove(FilePath(QStringLiteral("IP.mdb"))); }},
        {"no address table",
         [this] { fixtures::RunSql(FilePath(QStringLiteral("IP.mdb")), {QStringLiteral("DROP TABLE A_SQLServer远程测试IP地址")}); }},
    };
    for (const auto& [label, makeNoAddress] : cases) {
        SCOPED_TRACE(label);
        // Each case spoils IP.mdb in its own way, so a fresh copy is put in place first. The
        // result of the removal is not checked, because the file is already gone after the case
        // that deletes it.
        QFile::remove(FilePath(QStringLiteral("IP.mdb")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUERYBAR_DEMO_DATA "/IP.mdb"), FilePath(QStringLiteral("IP.mdb"))));
        makeNoAddress();
        frmQueryDemo window;
        const DemoControls c(window);
        // Moves the selection away from the first table. Without this step the checks below would
        // also pass if the choice of the source had reloaded nothing.
        c.views->SetListIndex(1);
        ForgetMessages();

        c.source->SetListIndex(1);
        EXPECT_EQ(Messages(), QStringList{kAddressMessage});
        // The box goes on showing the remote entry although the lists and the grid come from the
        // local file.
        EXPECT_EQ(c.source->Text(), QStringLiteral("远程SQLServer测试"));
        EXPECT_EQ(Items(c.tables), kSampleTables);
        EXPECT_EQ(c.tables->ListIndex(), 0);
        EXPECT_EQ(Items(c.views), kSampleViews);
        EXPECT_EQ(c.views->ListIndex(), -1);
        EXPECT_EQ(c.GridText(0, 1), kFirstTableColumn);
        EXPECT_TRUE(c.exportButton->isEnabled());
    }
}

TEST_F(DemoWindow, RemoteServerThatCannotBeOpenedLeavesNoConnectionUntilTheNextChoice)
{
    frmQueryDemo window;
    const DemoControls c(window);
    // Remembered before the failure: the lists are emptied, but the grid is expected to keep the
    // rows and headings of the last query that ran.
    const int firstTableRows = c.GridRecords();

    // The sample address is this machine, where nothing listens on the server's port.
    c.source->SetListIndex(1);
    EXPECT_EQ(Messages(), QStringList{kConnectionMessage});
    EXPECT_EQ(c.tables->ListCount(), 0);
    EXPECT_EQ(c.views->ListCount(), 0);
    EXPECT_EQ(c.GridRecords(), firstTableRows);
    EXPECT_EQ(c.GridText(0, 1), kFirstTableColumn);
}

TEST_F(DemoWindow, NoAddressWhileWithoutAConnectionShowsBothMessages)
{
    // Without Test.mdb the window starts with no connection and one message about it. Choosing the
    // remote source then finds no address, and there is no local connection to stay on, so the
    // second message follows the first in that order.
    QFile::remove(FilePath(QStringLiteral("Test.mdb")));
    SetAddressRows({});
    frmQueryDemo window;
    const DemoControls c(window);
    ASSERT_EQ(Messages().size(), 1);

    ForgetMessages();
    c.source->SetListIndex(1);
    EXPECT_EQ(Messages(), (QStringList{kAddressMessage, kConnectionMessage}));
    EXPECT_EQ(c.tables->ListCount(), 0);
}

TEST_F(DemoWindow, GoingBackToTheLocalSourceOpensItAnewAndRunsItsFirstTable)
{
    frmQueryDemo window;
    const DemoControls c(window);
    c.source->SetListIndex(1);
    // Confirms that the failed choice emptied the lists, so that full lists further down prove a
    // new opening and are not left over from the start.
    ASSERT_EQ(c.tables->ListCount(), 0);

    ForgetMessages();
    c.source->SetListIndex(0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    EXPECT_EQ(Items(c.tables), kSampleTables);
    EXPECT_EQ(c.tables->ListIndex(), 0);
    EXPECT_EQ(Items(c.views), kSampleViews);
    EXPECT_TRUE(c.exportButton->isEnabled());
}

TEST_F(DemoWindow, DatabaseWithoutTablesRunsNothingButListsItsViews)
{
    // With no address, the remote choice further down does not try a server; it only takes the
    // source away from the local entry.
    SetAddressRows({});
    frmQueryDemo window;
    const DemoControls c(window);
    const int firstTableRows = c.GridRecords();
    // The file is replaced while the window is running, so the new content can show only after the
    // local source is opened again.
    ReplaceTestDatabase({QStringLiteral("CREATE VIEW 只有视图 AS SELECT 1 AS 数字")});

    // The window starts on the local entry, so the test goes to the remote one and back to make
    // choosing index 0 a real change. The message from this detour is dropped before the part
    // under test.
    c.source->SetListIndex(1);
    ForgetMessages();
    c.source->SetListIndex(0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    EXPECT_EQ(c.tables->ListCount(), 0);
    EXPECT_EQ(Items(c.views), QStringList{QStringLiteral("只有视图")});
    EXPECT_EQ(c.views->ListIndex(), -1);
    // With no table to select, no query runs, and the grid still holds the rows counted before the
    // file was replaced.
    EXPECT_EQ(c.GridRecords(), firstTableRows);
    EXPECT_EQ(c.GridText(0, 1), kFirstTableColumn);
}

// Unchanged, this name would end the bracket and append a query of its own; doubled, it stays one
// identifier, and the provider runs it on that name.
TEST_F(DemoWindow, ANameHoldingABracketCannotChangeTheStatement)
{
    // Put unchanged between the brackets of SELECT * FROM [...], the name would read table a with
    // no rows, add 99, then add all rows of a: the three rows 99, 1 and 2. Taken as one identifier
    // it gives a single row holding 5.
    const QString trap = QStringLiteral("a] WHERE 1=0 UNION SELECT 99 AS x UNION SELECT * FROM [a");
    // The long name is created in double quotes, since it holds brackets itself. Table a has two
    // rows and the other table one, so the row count alone tells which of them was read.
    ReplaceTestDatabase({QStringLiteral("CREATE TABLE a (x INTEGER)"), QStringLiteral("INSERT INTO a VALUES (1)"),
                         QStringLiteral("INSERT INTO a VALUES (2)"),
                         QStringLiteral("CREATE TABLE \"") + trap + QStringLiteral("\" (x INTEGER)"),
                         QStringLiteral("INSERT INTO \"") + trap + QStringLiteral("\" VALUES (5)")});
    frmQueryDemo window;
    const DemoControls c(window);
    // Fixes the order before positions are used: the shorter name sorts first, so index 1 below is
    // the long one.
    ASSERT_EQ(Items(c.tables), (QStringList{QStringLiteral("a"), trap}));
    ASSERT_EQ(c.GridRecords(), 2);

    // The name opens its own table, and only that.
    c.tables->SetListIndex(1);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
    ASSERT_EQ(c.GridRecords(), 1);
    EXPECT_EQ(c.GridText(1, 1), QStringLiteral("5"));
}

// A chosen view that the database cannot run: the failure is shown and the window stays usable.
TEST_F(DemoWindow, AFailingChoiceIsShownAndTheWindowGoesOn)
{
    // SQLite keeps a view's text when the table under it is dropped. The view is therefore still
    // listed, and fails only when it is run.
    ReplaceTestDatabase({QStringLiteral("CREATE TABLE t (x INTEGER)"), QStringLiteral("INSERT INTO t VALUES (7)"),
                         QStringLiteral("CREATE TABLE gone (y INTEGER)"),
                         QStringLiteral("CREATE VIEW broken AS SELECT y FROM gone"), QStringLiteral("DROP TABLE gone")});
    frmQueryDemo window;
    const DemoControls c(window);
    ASSERT_EQ(Items(c.views), QStringList{QStringLiteral("broken")});

    c.views->SetListIndex(0);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().first().startsWith(QStringLiteral("错误"))) << Messages().first().toStdString();
    // The selection has moved to the view although its query failed, so choosing table 0 next is a
    // change and runs that table's query.
    EXPECT_EQ(c.tables->ListIndex(), -1);

    c.tables->SetListIndex(0);
    EXPECT_EQ(c.GridRecords(), 1);
    EXPECT_EQ(c.GridText(1, 1), QStringLiteral("7"));
}

// A local database that cannot be opened: one message with the reason, empty lists, no query.
TEST_F(DemoWindow, LocalDatabaseThatCannotBeOpenedLeavesEmptyLists)
{
    // The functions return nothing, which ASSERT_TRUE needs in the body of the second one. That
    // one also works after the first case has deleted the file, because opening for writing
    // creates it again.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"missing", [this] { QFile::remove(FilePath(QStringLiteral("Test.mdb"))); }},
        {"damaged",
         [this] {
             QFile file(FilePath(QStringLiteral("Test.mdb")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The file exists and has a size, but does not begin with a database header, so
             // opening it fails for another reason than a missing file.
             file.write(QByteArray(4096, '\x5a'));
         }},
    };
    for (const auto& [label, spoil] : cases) {
        SCOPED_TRACE(label);
        // Both cases share one fixture, so the message of the first has to be dropped before the
        // second expects exactly one.
        ForgetMessages();
        spoil();
        frmQueryDemo window;
        const DemoControls c(window);
        ASSERT_EQ(Messages().size(), 1);
        // Only the start of the message, up to the path, is compared; the reason after it differs
        // between the two cases.
        EXPECT_TRUE(Messages().first().startsWith(QStringLiteral("本地数据库打开失败：") + FilePath(QStringLiteral("Test.mdb"))))
            << Messages().first().toStdString();
        EXPECT_EQ(c.source->Text(), QStringLiteral("本地Access"));
        EXPECT_EQ(c.tables->ListCount(), 0);
        EXPECT_EQ(c.views->ListCount(), 0);
        // No query has run in this window, so there is no result at all, not even an empty one.
        EXPECT_EQ(c.query->CurrentResult(), nullptr);
    }
}

// The folder's path goes into the connection string; a ";" in it must not cut the path short.
TEST_F(DemoWindow, AProgramFolderWhoseNameHoldsASemicolonStillOpens)
{
    const QString folder = FilePath(QStringLiteral("数据;备份"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The window looks for its databases in the program folder, so both files have to be there
    // before the path is switched.
    for (const QString& name : {QStringLiteral("Test.mdb"), QStringLiteral("IP.mdb")})
        ASSERT_TRUE(QFile::copy(FilePath(name), folder + u'/' + name));
    // Has to come before the window is built, because the constructor already opens the database
    // from this path.
    runtime::SetAppPath(folder);

    frmQueryDemo window;
    const DemoControls c(window);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    EXPECT_EQ(Items(c.tables), kSampleTables);
}

} // namespace

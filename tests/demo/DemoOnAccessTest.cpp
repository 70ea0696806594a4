// The demo window started on a real Access database dropped in as Test.mdb.

#include "DemoFolder.h"

#include "ComboBoxW.h"
#include "Fixtures.h"
#include "ListBoxW.h"
#include "Query.h"

#include <QFile>

namespace {

using DemoOnAccess = DemoFolder;

TEST_F(DemoOnAccess, ListsTheTablesAndQueriesAndFiltersAView)
{
    const QString nwind = fixtures::AccessTestFile(QStringLiteral("nwind.mdb"));
    const QString target = FilePath(QStringLiteral("Test.mdb"));
    // QFile::copy does not overwrite an existing file, so the Test.mdb already in the folder has
    // to go first. Both steps come before the window is built, because its constructor opens the
    // database.
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(QFile::copy(nwind, target));

    frmQueryDemo window;
    const DemoControls c(window);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
    ASSERT_GT(c.tables->ListCount(), 5);
    ASSERT_GT(c.views->ListCount(), 10);
    // The engine lists tables by name: the window starts on the first of them.
    EXPECT_EQ(c.tables->ListIndex(), 0);
    EXPECT_EQ(c.tables->List(0), QStringLiteral("Categories"));
    EXPECT_EQ(c.GridText(0, 1), QStringLiteral("CategoryID"));
    EXPECT_EQ(c.GridRecords(), 8);
    EXPECT_TRUE(c.exportButton->isEnabled());

    // A table by name, then a saved query: the grid follows, export only for the table.
    bool foundOrders = false;
    // The flag makes a missing name fail at the assertion below, instead of leaving the first
    // table's rows to be compared with those of Orders.
    for (int i = 0; i < c.tables->ListCount(); ++i)
        if (c.tables->List(i) == u"Orders") {
            c.tables->SetListIndex(i);
            foundOrders = true;
        }
    ASSERT_TRUE(foundOrders);
    EXPECT_EQ(c.GridRecords(), 830);
    EXPECT_EQ(c.GridText(0, 1), QStringLiteral("OrderID"));

    // No flag is needed here: if the name were not found, Orders would stay selected and the next
    // check for -1 would fail.
    for (int i = 0; i < c.views->ListCount(); ++i)
        if (c.views->List(i) == u"Current Product List")
            c.views->SetListIndex(i);
    EXPECT_EQ(c.tables->ListIndex(), -1);
    EXPECT_GT(c.GridRecords(), 0);
    EXPECT_FALSE(c.exportButton->isEnabled());

    // A text criterion on the saved query's rows.
    ComboBoxW* field = c.query->findChild<ComboBoxW*>(QStringLiteral("cboTextField"));
    // A negative index means that the field is not offered as a text criterion; stopping here
    // keeps it from being passed on as a selection.
    const int index = field->FindItem(QStringLiteral("ProductName"));
    ASSERT_GE(index, 0);
    field->SetListIndex(index);
    c.query->findChild<TextBoxW*>(QStringLiteral("txtText"))->SetText(QStringLiteral("Chai"));
    c.query->ExecQuery();
    EXPECT_EQ(c.GridRecords(), 1);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
}

TEST_F(DemoOnAccess, AnEmptyDatabaseShowsEmptyListsWithoutAnError)
{
    // The window lives inside the loop body, so it is destroyed before the next pass removes
    // Test.mdb. Some platforms, Windows among them, refuse to remove a file that is still open.
    for (const char16_t* file : {u"empty-v2000.mdb", u"empty-v2010.accdb"}) {
        SCOPED_TRACE(QString::fromUtf16(file).toStdString());
        const QString target = FilePath(QStringLiteral("Test.mdb"));
        ASSERT_TRUE(QFile::remove(target));
        ASSERT_TRUE(QFile::copy(fixtures::AccessTestFile(QString::fromUtf16(file)), target));

        frmQueryDemo window;
        const DemoControls c(window);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
        EXPECT_EQ(c.tables->ListCount(), 0);
        EXPECT_EQ(c.views->ListCount(), 0);
        EXPECT_EQ(c.GridRecords(), 0);
    }
}

} // namespace

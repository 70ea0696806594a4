/*
 * Binds SQLite results to the grid as its data source and checks the outcome from two sides: the
 * grid's own numbering, with header row and selector column counted in, and the Qt model and
 * headers beneath it, which count records and fields alone. Properties are set both directly and
 * by name through the late-binding helpers. The later tests cover what must survive or be reset
 * when the source changes, such as design properties, the scroll position and a result closed
 * while on show.
 */
#include "GridTestData.h"
#include "LateBinding.h"
#include "VBFlexGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

class VBFlexGridTest : public ::testing::Test {
protected:
    SqliteResults db{PeopleTable()};
    VBFlexGrid grid;
};

TEST_F(VBFlexGridTest, ShowsFieldNamesRecordsNullsAndDates)
{
    // The record set pointer travels inside a QVariant, since a property set by name takes its
    // value in that form.
    runtime::SetByName(&grid, "DataSource", QVariant::fromValue(db.Open(QStringLiteral("SELECT * FROM People"))));

    const QList<QStringList> expected{
        {QString(), QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("born")},
        {QString(), QStringLiteral("1"), QStringLiteral("张三"), QStringLiteral("2024-01-05 13:45:10")},
        {QString(), QStringLiteral("2"), QString(), QString()},
        {QString(), QStringLiteral("3"), QStringLiteral("bob"), QStringLiteral("1999-12-31 00:00:00")},
    };
    EXPECT_EQ(Texts(grid), expected);
    // The header row is the view's fixed header, the records its rows.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("name"));
    // The model leaves out the header row and the selector column. Model index (1, 1) is therefore
    // grid cell (2, 2), the Null name of record 2, which reads as empty text.
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->index(1, 1).data().toString(), QString());

    grid.SetColWidth(0, 210);
    EXPECT_FALSE(ShowAndPaint(grid, {420, 160}, QStringLiteral("vbflexgrid.png")).isNull());
}

TEST_F(VBFlexGridTest, EmptyResultShowsTheHeaderRowAlone)
{
    grid.SetDataSource(db.Open(QStringLiteral("SELECT id, name FROM People WHERE 1=0")));

    // Rows counts the header, so an empty result gives 1 and there is no spare row below it.
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(Texts(grid), (QList<QStringList>{{QString(), QStringLiteral("id"), QStringLiteral("name")}}));
    EXPECT_FALSE(ShowAndPaint(grid, {300, 200}, QStringLiteral("vbflexgrid-empty.png")).isNull());
}

TEST_F(VBFlexGridTest, ColumnZeroIsTheRowSelectorAndWidthsAreTwips)
{
    grid.SetDataSource(db.Open(QStringLiteral("SELECT * FROM People")));

    runtime::CallByName(&grid, "SetColWidth", {QVariant::fromValue(qint16(0)), QVariant::fromValue(qint16(210))});
    EXPECT_EQ(grid.ColWidth(0), 210);
    // Column 0 is the view's vertical header, and at 15 twips a pixel a width of 210 becomes 14
    // pixels.
    EXPECT_EQ(grid.verticalHeader()->maximumWidth(), 14);

    grid.SetColWidth(2, 1500);
    // Grid column 2 is view column 1, because the selector takes number 0. 1500 twips make 100
    // pixels, and the neighbouring column keeps its default width.
    EXPECT_EQ(grid.columnWidth(1), 100);
    EXPECT_EQ(grid.ColWidth(2), 1500);
    EXPECT_EQ(grid.columnWidth(0), grid.horizontalHeader()->defaultSectionSize());

    // Three fields and the selector give columns 0 to 3, so -1 and 4 are the nearest numbers
    // outside the range on either side.
    for (const int col : {-1, 4})
        try {
            grid.SetColWidth(col, 300);
            ADD_FAILURE() << "column " << col;
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.Number(), 381);
        }
}

TEST_F(VBFlexGridTest, ANewDataSourceReplacesTheOldAndAClosedOneShowsNothing)
{
    grid.SetDataSource(db.Open(QStringLiteral("SELECT * FROM People")));
    const ado::RecordsetPtr narrow = db.Open(QStringLiteral("SELECT name FROM People WHERE id = 3"));
    grid.SetDataSource(narrow);
    EXPECT_EQ(Texts(grid), (QList<QStringList>{{QString(), QStringLiteral("name")}, {QString(), QStringLiteral("bob")}}));
    // The property gives back the very same record set pointer, not another result with equal
    // contents.
    EXPECT_EQ(runtime::GetByName(&grid, "DataSource").value<ado::RecordsetPtr>(), narrow);

    // The owner may close the result while the grid still shows it: painting reads nothing.
    narrow->Close();
    EXPECT_EQ(grid.TextMatrix(1, 1), QString());
    EXPECT_FALSE(ShowAndPaint(grid, {200, 100}, QStringLiteral("vbflexgrid-closed.png")).isNull());
}

TEST_F(VBFlexGridTest, DesignPropertiesByName)
{
    // The value 3 makes both headers resizable by the user, as the checks below show.
    runtime::SetByName(&grid, "AllowUserResizing", 3);
    runtime::SetByName(&grid, "ScrollTrack", true);
    runtime::SetByName(&grid, "AllowIncrementalSearch", true);
    // Design properties come first; the data arrives later and takes them.
    grid.SetDataSource(db.Open(QStringLiteral("SELECT * FROM People")));

    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(grid.verticalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_TRUE(grid.verticalScrollBar()->hasTracking());
    EXPECT_TRUE(grid.horizontalScrollBar()->hasTracking());

    grid.SetAllowUserResizing(VBFlexGrid::flexResizeColumns);
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    // Switching to columns alone must also take row resizing away again, not just leave column
    // resizing on.
    EXPECT_EQ(grid.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_THROW(grid.SetAllowUserResizing(5), runtime::Error);
}

TEST_F(VBFlexGridTest, TypingMovesToTheNextRowWhoseCurrentColumnStartsWithTheLetters)
{
    SqliteResults names({QStringLiteral("CREATE TABLE T (name TEXT)"),
                         QStringLiteral("INSERT INTO T VALUES ('apple'), ('banana'), ('blueberry'), ('cherry')")});
    grid.SetDataSource(names.Open(QStringLiteral("SELECT name FROM T")));
    // The search moves on from the current row, so the test fixes its starting point at "apple".
    grid.setCurrentIndex(grid.model()->index(0, 0));

    grid.keyboardSearch(QStringLiteral("c"));
    EXPECT_EQ(grid.currentIndex().row(), 0) << "incremental search is off by default";

    grid.SetAllowIncrementalSearch(true);
    grid.keyboardSearch(QStringLiteral("B"));
    // The capital B finds "banana", so case does not matter. The l that follows makes the search
    // text "bl", which "banana" fails and "blueberry" in row 2 meets.
    EXPECT_EQ(grid.currentIndex().row(), 1);
    // Letters typed in quick succession extend the search text.
    grid.keyboardSearch(QStringLiteral("l"));
    EXPECT_EQ(grid.currentIndex().row(), 2);
}

// Whatever the old result was scrolled to, a new one opens at its first row and first column.
TEST_F(VBFlexGridTest, ANewDataSourceStartsAtTheTopLeft)
{
    QStringList columns;
    for (int c = 1; c <= 30; ++c)
        columns << QStringLiteral("i AS c%1").arg(c);
    // The recursive query counts i from 1 to 300, and each row repeats it in columns c1 to c30.
    // That is more than a 300 by 200 view can show in either direction.
    const SqliteResults wide({QStringLiteral("CREATE TABLE Wide AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                             "SELECT i + 1 FROM n WHERE i < 300) SELECT ")
                              + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM n")});
    grid.SetDataSource(wide.Open(QStringLiteral("SELECT * FROM Wide")));
    // The grid is shown before it is scrolled, so that it is laid out and its scroll bars have a
    // range to move through.
    ShowAndPaint(grid, {300, 200}, QStringLiteral("vbflexgrid-wide.png"));
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    // These make sure the grid really has moved off its first row and column; without that the
    // checks after the change of source would prove nothing.
    ASSERT_GT(grid.rowAt(0), 0);
    ASSERT_GT(grid.columnAt(0), 0);

    // The condition still leaves 200 rows and all 30 columns, so the return to the top left is not
    // just the effect of a result too small to scroll.
    grid.SetDataSource(wide.Open(QStringLiteral("SELECT * FROM Wide WHERE c1 > 100")));
    EXPECT_EQ(grid.rowAt(0), 0);
    EXPECT_EQ(grid.columnAt(0), 0);
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->minimum());
    EXPECT_EQ(grid.horizontalScrollBar()->value(), grid.horizontalScrollBar()->minimum());
}

} // namespace

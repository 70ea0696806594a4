/*
 * Exercises the grid mostly through calls by name, with arguments and results passing through the
 * late-binding helpers, and partly through its C++ methods. A table of cases starts from a
 * numbered 3 x 3 grid, makes one change and checks the result. Separate tests cover the starting
 * state, the error numbers of refused calls, and painting. The scrolling test looks up which cell
 * is shown at a point, because fixed rows and columns are drawn by views laid over the grid.
 */
#include "Error.h"
#include "GridTestData.h"
#include "LateBinding.h"
#include "MSFlexGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using runtime::CallByName;
using runtime::GetByName;
using runtime::SetByName;

namespace {

void Write(MSFlexGrid& grid, int row, int col, const QString& text)
{
    CallByName(&grid, "SetTextMatrix", {row, col, text});
}

QString Read(MSFlexGrid& grid, int row, int col)
{
    return CallByName(&grid, "TextMatrix", {row, col}).toString();
}

// A 3 x 3 grid whose cells read "r,c".
void FillNumbered(MSFlexGrid& grid)
{
    // The size is set before the texts because writing to a cell outside the grid raises an error.
    // Row 0 and column 0 are fixed by default and are numbered like the rest.
    SetByName(&grid, "Rows", 3);
    SetByName(&grid, "Cols", 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Write(grid, r, c, QString::number(r) + u',' + QString::number(c));
}

TEST(MSFlexGridTest, StartsWithTwoRowsTwoColsAndOneFixedOfEach)
{
    MSFlexGrid grid;
    EXPECT_EQ(GetByName(&grid, "Rows").toInt(), 2);
    EXPECT_EQ(GetByName(&grid, "Cols").toInt(), 2);
    EXPECT_EQ(GetByName(&grid, "FixedRows").toInt(), 1);
    EXPECT_EQ(GetByName(&grid, "FixedCols").toInt(), 1);
    EXPECT_TRUE(GetByName(&grid, "Redraw").toBool());
}

struct MemberCase {
    // Also serves as the test's name through the lambda at the end of the table, so it must be
    // unique and hold no spaces or punctuation.
    const char* name;
    std::function<void(MSFlexGrid&)> change;
    std::function<void(MSFlexGrid&)> check;
};

class MSFlexGridMembers : public ::testing::TestWithParam<MemberCase> {};

TEST_P(MSFlexGridMembers, ChangeThenCheck)
{
    // A new grid for each case, so no change carries over to the next one.
    MSFlexGrid grid;
    FillNumbered(grid);
    GetParam().change(grid);
    GetParam().check(grid);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MSFlexGridMembers,
    ::testing::Values(
        MemberCase{"RowsDownKeepRemainingText",
                   [](MSFlexGrid& g) { SetByName(&g, "Rows", 2); },
                   [](MSFlexGrid& g) {
                       EXPECT_EQ(g.Rows(), 2);
                       EXPECT_EQ(Read(g, 1, 2), QStringLiteral("1,2"));
                       // Row 2 is gone once the count is 2, and reading it must raise an error
                       // rather than give an empty text.
                       EXPECT_THROW(Read(g, 2, 0), runtime::Error);
                   }},
        MemberCase{"RowsUpAddEmptyRowsOfDefaultHeight",
                   [](MSFlexGrid& g) {
                       // Row 2 gets a height of its own, is removed and then added again. It must
                       // come back empty and at the default height, not at 600.
                       CallByName(&g, "SetRowHeight", {2, 600});
                       SetByName(&g, "Rows", 2);
                       SetByName(&g, "Rows", 4);
                   },
                   [](MSFlexGrid& g) {
                       EXPECT_EQ(Read(g, 1, 1), QStringLiteral("1,1"));
                       for (int r : {2, 3}) {
                           EXPECT_EQ(Read(g, r, 1), QString());
                           // The header counts in pixels and RowHeight in twips, at 15 twips to
                           // the pixel.
                           EXPECT_EQ(CallByName(&g, "RowHeight", {r}).toInt(),
                                     g.verticalHeader()->defaultSectionSize() * 15);
                       }
                   }},
        MemberCase{"ColsDownAndUpKeepRemainingText",
                   [](MSFlexGrid& g) {
                       SetByName(&g, "Cols", 2);
                       SetByName(&g, "Cols", 4);
                   },
                   [](MSFlexGrid& g) {
                       EXPECT_EQ(Read(g, 2, 1), QStringLiteral("2,1"));
                       // This cell held "2,2" until the count fell to 2; the returning column must
                       // not bring the text back.
                       EXPECT_EQ(Read(g, 2, 2), QString());
                       EXPECT_EQ(Read(g, 0, 3), QString());
                   }},
        MemberCase{"ClearEmptiesEveryCellFixedOnesIncluded",
                   [](MSFlexGrid& g) { CallByName(&g, "Clear"); },
                   [](MSFlexGrid& g) {
                       EXPECT_EQ(g.Rows(), 3);
                       for (int r = 0; r < 3; ++r)
                           for (int c = 0; c < 3; ++c)
                               EXPECT_EQ(Read(g, r, c), QString()) << r << "," << c;
                   }},
        MemberCase{"CountsEqualToTheFixedOnesAreAccepted",
                   [](MSFlexGrid& g) {
                       // One row and one column are fixed, so 1 is the smallest count allowed for
                       // each. A count of 0 is refused, as a later test shows.
                       SetByName(&g, "Rows", 1);
                       SetByName(&g, "Cols", 1);
                   },
                   [](MSFlexGrid& g) {
                       EXPECT_EQ(g.Rows(), 1);
                       EXPECT_EQ(Read(g, 0, 0), QStringLiteral("0,0"));
                   }},
        MemberCase{"RowHeightZeroHidesTheRow",
                   [](MSFlexGrid& g) { CallByName(&g, "SetRowHeight", {1, 0}); },
                   [](MSFlexGrid& g) {
                       EXPECT_TRUE(g.isRowHidden(1));
                       EXPECT_EQ(CallByName(&g, "RowHeight", {1}).toInt(), 0);
                       // Any hidden state must end with a height above zero: 450 twips at 15 to
                       // the pixel show the row at 30 pixels.
                       CallByName(&g, "SetRowHeight", {1, 450});
                       EXPECT_FALSE(g.isRowHidden(1));
                       EXPECT_EQ(g.rowHeight(1), 30);
                   }},
        MemberCase{"ColWidthInTwips",
                   [](MSFlexGrid& g) { CallByName(&g, "SetColWidth", {0, 210}); },
                   [](MSFlexGrid& g) {
                       // 210 twips / 15 = 14 pixels; reading the width back gives the twips
                       // unchanged.
                       EXPECT_EQ(g.columnWidth(0), 14);
                       EXPECT_EQ(CallByName(&g, "ColWidth", {0}).toInt(), 210);
                   }},
        MemberCase{"FixedRowsAndColsPaintAsHeaders",
                   [](MSFlexGrid& g) {
                       SetByName(&g, "FixedRows", 2);
                       SetByName(&g, "FixedCols", 0);
                   },
                   [](MSFlexGrid& g) {
                       // A fixed cell is known by the background its model reports. With two fixed
                       // rows, row 1 has one; with no fixed column, (2, 0) lies in the first
                       // scrolling row and has none.
                       EXPECT_TRUE(g.model()->index(1, 2).data(Qt::BackgroundRole).isValid());
                       EXPECT_FALSE(g.model()->index(2, 0).data(Qt::BackgroundRole).isValid());
                   }},
        MemberCase{"RedrawFalseSuspendsPaintingUntilTrue",
                   [](MSFlexGrid& g) { SetByName(&g, "Redraw", false); },
                   [](MSFlexGrid& g) {
                       EXPECT_FALSE(g.updatesEnabled());
                       // Only painting is suspended: the text goes into the model, and the check
                       // after Redraw is on again finds it there.
                       Write(g, 1, 1, QStringLiteral("new"));
                       SetByName(&g, "Redraw", true);
                       EXPECT_TRUE(g.updatesEnabled());
                       EXPECT_EQ(g.model()->index(1, 1).data().toString(), QStringLiteral("new"));
                   }}),
    [](const ::testing::TestParamInfo<MemberCase>& info) { return std::string(info.param.name); });

TEST(MSFlexGridTest, RefusesCountsBelowTheFixedOnesAndCellsOutside)
{
    MSFlexGrid grid;
    // Turns a call into the number of the error it raises, or 0 if it raises none, so that
    // refusals can be compared as plain numbers.
    const auto number = [&](const std::function<void()>& call) {
        try {
            call();
        } catch (const runtime::Error& e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { SetByName(&grid, "Rows", 0); }), 380);
    // The grid has 2 columns, so 3 fixed ones can't fit. Counts in conflict give 380, while a cell
    // outside the grid, such as row 2 of 2 or column -1, gives 381.
    EXPECT_EQ(number([&] { SetByName(&grid, "FixedCols", 3); }), 380);
    EXPECT_EQ(number([&] { Write(grid, 2, 0, QStringLiteral("x")); }), 381);
    EXPECT_EQ(number([&] { Read(grid, 0, -1); }), 381);
    // The refused count of 0 has left the grid at its starting size.
    EXPECT_EQ(grid.Rows(), 2);
}

// What the grid shows at a point of its own: the topmost strip there, else the grid's viewport.
QModelIndex ShownAt(MSFlexGrid& grid, QPoint point)
{
    // Direct children come in stacking order with the lowest first, so walking them backwards
    // meets the topmost strip first. Searching direct children only keeps out views nested deeper.
    const QList<QTableView*> strips = grid.findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto strip = strips.rbegin(); strip != strips.rend(); ++strip)
        if ((*strip)->isVisible() && (*strip)->geometry().contains(point))
            return (*strip)->indexAt(point - (*strip)->pos());
    // indexAt expects viewport coordinates, so the point is mapped from the grid, whose frame may
    // shift the two apart.
    return grid.indexAt(grid.viewport()->mapFrom(&grid, point));
}

TEST(MSFlexGridTest, FixedRowsAndColsStayInViewWhileTheRestScrolls)
{
    MSFlexGrid grid;
    grid.SetRows(200);
    grid.SetCols(30);
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 30; ++c)
            grid.SetTextMatrix(r, c, QString::number(r) + u',' + QString::number(c));
    grid.resize(400, 200);
    grid.show();
    // The ranges of the scroll bars depend on the laid-out size, so the window has to be up before
    // their maximum is used.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());

    const QRect area = grid.viewport()->geometry();
    // Two pixels in from the edge is enough to land inside the first cell rather than on its
    // border.
    const QPoint corner = area.topLeft() + QPoint(2, 2);
    const QPoint topStrip(area.center().x(), corner.y());
    const QPoint leftStrip(corner.x(), area.center().y());
    // The cell in the middle is the reference: the top strip must show its column in row 0, and
    // the left strip its row in column 0. This catches a strip that stays in view but doesn't
    // scroll along with the rest.
    const QModelIndex middle = ShownAt(grid, area.center());
    EXPECT_GT(middle.row(), 100);
    EXPECT_GT(middle.column(), 10);

    EXPECT_EQ(ShownAt(grid, corner), grid.model()->index(0, 0));
    EXPECT_EQ(ShownAt(grid, topStrip), grid.model()->index(0, middle.column()));
    EXPECT_EQ(ShownAt(grid, leftStrip), grid.model()->index(middle.row(), 0));

    // Without fixed rows and columns everything scrolls.
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    // With no strip left over the corner, the answer must be the grid's own scrolled cell, far
    // below row 0.
    EXPECT_EQ(ShownAt(grid, corner).row(), grid.indexAt(QPoint(2, 2)).row());
    EXPECT_GT(ShownAt(grid, corner).row(), 100);

    // Fixed again so that the saved picture shows the strips over the scrolled cells.
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    ShowAndPaint(grid, grid.size(), QStringLiteral("msflexgrid-scrolled.png"));
}

TEST(MSFlexGridTest, PaintsItsCells)
{
    MSFlexGrid grid;
    FillNumbered(grid);
    EXPECT_FALSE(ShowAndPaint(grid, {300, 120}, QStringLiteral("msflexgrid-numbered.png")).isNull());
    // Passes as long as the method can be reached by name and raises no error; nothing is compared
    // after it.
    CallByName(&grid, "Refresh");
}

} // namespace

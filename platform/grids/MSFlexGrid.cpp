/*
 * Puts checked, program-facing members in front of the cell model and the fixed strips. Counts and
 * indices are tested here before they reach the model, which relies on that, and a bad one is
 * thrown as a runtime error. The strips are placed again after a change of counts, while heights
 * and widths live in the hidden headers and reach the strips through the headers' resize signals.
 */
#include "MSFlexGrid.h"

#include "FlexLook.h"
#include "GridErrors.h"
#include "SectionSizes.h"

#include <QHeaderView>

namespace {

constexpr const char16_t* kSource = u"MSFlexGrid";

} // namespace

MSFlexGrid::MSFlexGrid(QWidget* parent) : QTableView(parent), cells_(2, 2)
{
    setModel(&cells_);
    grids::ApplyFlexLook(this);
    // Fixed rows and columns are cells of the grid, kept in view by the strips, so the view's own
    // headers stay hidden.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Placing the strips measures the sections, so this follows the model and the look.
    SetFixed(1, 1);
}

void MSFlexGrid::SetFixed(int fixedRows, int fixedCols)
{
    cells_.SetFixed(fixedRows, fixedCols);
    strips_.SetCounts(fixedRows, fixedCols);
}

void MSFlexGrid::SetRedraw(bool redraw)
{
    redraw_ = redraw;
    // On release, the held report arrives while updates are still off; switching them on then
    // repaints the view once.
    cells_.HoldChangeReports(!redraw);
    setUpdatesEnabled(redraw);
}

void MSFlexGrid::SetRows(int rows)
{
    // A count equal to the fixed one passes and leaves nothing to scroll. A negative count fails
    // here too, as the fixed count is at least 0.
    if (rows < cells_.FixedRows())
        grids::RaiseInvalidPropertyValue(kSource);
    cells_.SetRows(rows);
    strips_.Place();
}

void MSFlexGrid::SetCols(int cols)
{
    if (cols < cells_.FixedCols())
        grids::RaiseInvalidPropertyValue(kSource);
    cells_.SetCols(cols);
    strips_.Place();
}

void MSFlexGrid::SetFixedRows(int fixedRows)
{
    // All rows may be fixed: with 3 rows, 3 passes and 4 raises.
    if (fixedRows < 0 || fixedRows > cells_.Rows())
        grids::RaiseInvalidPropertyValue(kSource);
    SetFixed(fixedRows, cells_.FixedCols());
}

void MSFlexGrid::SetFixedCols(int fixedCols)
{
    if (fixedCols < 0 || fixedCols > cells_.Cols())
        grids::RaiseInvalidPropertyValue(kSource);
    SetFixed(cells_.FixedRows(), fixedCols);
}

void MSFlexGrid::Clear()
{
    cells_.ClearTexts();
}

void MSFlexGrid::Refresh()
{
    viewport()->repaint();
}

void MSFlexGrid::RequireRow(int row) const
{
    if (row < 0 || row >= cells_.Rows())
        grids::RaiseSubscriptOutOfRange(kSource);
}

void MSFlexGrid::RequireCol(int col) const
{
    if (col < 0 || col >= cells_.Cols())
        grids::RaiseSubscriptOutOfRange(kSource);
}

void MSFlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    RequireRow(row);
    RequireCol(col);
    cells_.SetText(row, col, text);
}

QString MSFlexGrid::TextMatrix(int row, int col) const
{
    RequireRow(row);
    RequireCol(col);
    return cells_.Text(row, col);
}

void MSFlexGrid::SetRowHeight(int row, int twipsHeight)
{
    RequireRow(row);
    grids::SetSectionTwips(verticalHeader(), row, twipsHeight);
}

int MSFlexGrid::RowHeight(int row) const
{
    RequireRow(row);
    return grids::SectionTwips(verticalHeader(), row);
}

void MSFlexGrid::SetColWidth(int col, int twipsWidth)
{
    RequireCol(col);
    grids::SetSectionTwips(horizontalHeader(), col, twipsWidth);
}

int MSFlexGrid::ColWidth(int col) const
{
    RequireCol(col);
    return grids::SectionTwips(horizontalHeader(), col);
}

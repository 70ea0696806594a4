/*
 * Shows a recordset in a table view whose own headers play the fixed row and column. Grid indices
 * therefore run one ahead of the model's: the cell and width calls check the grid index first,
 * treat index 0 apart and pass the others on less one. User resizing and scroll tracking are kept
 * as settings of the headers and scroll bars.
 */
#include "VBFlexGrid.h"

#include "FlexLook.h"
#include "GridErrors.h"
#include "SectionSizes.h"
#include "Twips.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

constexpr const char16_t* kSource = u"VBFlexGrid";

QHeaderView::ResizeMode ModeFor(bool resizable)
{
    return resizable ? QHeaderView::Interactive : QHeaderView::Fixed;
}

} // namespace

VBFlexGrid::VBFlexGrid(QWidget* parent) : QTableView(parent)
{
    setModel(&model_);
    grids::ApplyFlexLook(this);
    // The row selector column is the vertical header: fixed, empty and never scrolled away.
    verticalHeader()->setFixedWidth(horizontalHeader()->defaultSectionSize());
    SetAllowUserResizing(flexResizeNone);
    SetScrollTrack(false);
}

void VBFlexGrid::SetDataSource(const ado::RecordsetPtr& recordset)
{
    model_.SetRecordset(recordset);
    // A new result starts at its first row and first column, not where the old one was scrolled to.
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void VBFlexGrid::RequireCell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        grids::RaiseSubscriptOutOfRange(kSource);
}

int VBFlexGrid::ColWidth(int col) const
{
    // Row 0 is the field-name row, which Rows() always counts, so this tests the column alone.
    RequireCell(0, col);
    // setFixedWidth sets minimum and maximum alike, so the maximum is the width last set, whether
    // or not the header has been laid out.
    if (col == 0)
        return twips::FromPixels(verticalHeader()->maximumWidth());
    return grids::SectionTwips(horizontalHeader(), col - 1);
}

void VBFlexGrid::SetColWidth(int col, int twipsWidth)
{
    RequireCell(0, col);
    if (col == 0)
        verticalHeader()->setFixedWidth(twips::ToPixelsOrDefault(twipsWidth, horizontalHeader()->defaultSectionSize()));
    else
        grids::SetSectionTwips(horizontalHeader(), col - 1, twipsWidth);
}

QString VBFlexGrid::TextMatrix(int row, int col) const
{
    RequireCell(row, col);
    if (col == 0)
        return {};
    if (row == 0)
        return model_.headerData(col - 1, Qt::Horizontal).toString();
    // Grid cell (3, 2) is record 2, field 1, both counted from 0.
    return model_.CellText(row - 1, col - 1);
}

void VBFlexGrid::SetAllowUserResizing(int mode)
{
    if (mode < flexResizeNone || mode > flexResizeBoth)
        grids::RaiseInvalidPropertyValue(kSource);
    allowUserResizing_ = mode;
    // The modes are bit flags: 3 has both bits and frees both headers, 2 only the rows.
    horizontalHeader()->setSectionResizeMode(ModeFor(mode & flexResizeColumns));
    verticalHeader()->setSectionResizeMode(ModeFor(mode & flexResizeRows));
}

bool VBFlexGrid::ScrollTrack() const
{
    return verticalScrollBar()->hasTracking();
}

void VBFlexGrid::SetScrollTrack(bool track)
{
    verticalScrollBar()->setTracking(track);
    horizontalScrollBar()->setTracking(track);
}

void VBFlexGrid::keyboardSearch(const QString& search)
{
    // Without the setting, typed search text is dropped here and the current cell stays.
    if (allowIncrementalSearch_)
        QTableView::keyboardSearch(search);
}

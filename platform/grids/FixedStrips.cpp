/*
 * Lays three child tables over a grid's viewport, all on the grid's model, so that the leading
 * rows and columns stay put while the grid scrolls. The grid's scroll bars drive the top strip
 * sideways and the left strip up and down; the corner follows neither. CopySection repeats the
 * grid's section sizes in the strips, and Place fits them again after that, after a viewport
 * resize and after new counts.
 */
#include "FixedStrips.h"

#include "FlexLook.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace {

QHeaderView* HeaderOf(QTableView* view, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? view->horizontalHeader() : view->verticalHeader();
}

// The length of the first `count` sections, hidden ones measuring 0.
int LeadingLength(const QHeaderView* header, int count)
{
    int length = 0;
    for (int i = 0; i < count && i < header->count(); ++i)
        length += header->sectionSize(i);
    return length;
}

} // namespace

// MakeStrip uses grid_ as the parent, so grid_ must stay declared before the three strips: members
// are initialised in the order of their declaration.
FixedStrips::FixedStrips(QTableView* grid, QAbstractItemModel* model)
    : grid_(grid), top_(MakeStrip(model)), left_(MakeStrip(model)), corner_(MakeStrip(model))
{
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(), &QScrollBar::setValue);
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(), &QScrollBar::setValue);
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
        connect(HeaderOf(grid_, orientation), &QHeaderView::sectionResized, this,
                [this, orientation](int section, int, int size) { CopySection(orientation, section, size); });
    grid_->viewport()->installEventFilter(this);
}

FixedStrips::~FixedStrips()
{
    // The grid's widget must still exist here. Deleting a strip also takes it out of the grid's
    // children, so the grid does not delete it a second time.
    grid_->viewport()->removeEventFilter(this);
    delete corner_;
    delete left_;
    delete top_;
}

QTableView* FixedStrips::MakeStrip(QAbstractItemModel* model)
{
    auto* strip = new QTableView(grid_);
    strip->setModel(model);
    grids::ApplyFlexLook(strip);
    strip->horizontalHeader()->hide();
    strip->verticalHeader()->hide();
    strip->setFrameShape(QFrame::NoFrame);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setSelectionMode(QAbstractItemView::NoSelection);
    strip->setFocusPolicy(Qt::NoFocus);
    strip->setAutoScroll(false);
    // Clicks and the wheel reach the grid beneath.
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    strip->hide();
    return strip;
}

void FixedStrips::CopySection(Qt::Orientation orientation, int section, int size)
{
    for (QTableView* strip : {top_, left_, corner_}) {
        QHeaderView* header = HeaderOf(strip, orientation);
        if (section >= header->count())
            continue;
        // Hiding a section is reported as a resize to 0. Showing comes before resizing, because a
        // hidden section only remembers the size it is given.
        header->setSectionHidden(section, size == 0);
        if (size > 0)
            header->resizeSection(section, size);
    }
    Place();
}

void FixedStrips::SetCounts(int fixedRows, int fixedCols)
{
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    Place();
}

void FixedStrips::Place()
{
    // The strips are children of the grid, not of the viewport, so they need the viewport's place
    // in grid coordinates.
    const QRect area = grid_->viewport()->geometry();
    // Fixed rows taller than the viewport are cut to it: two rows of 20 pixels in a viewport of 30
    // give 30, not 40.
    const int height = std::min(LeadingLength(grid_->verticalHeader(), fixedRows_), area.height());
    const int width = std::min(LeadingLength(grid_->horizontalHeader(), fixedCols_), area.width());
    left_->setGeometry(area.x(), area.y(), width, area.height());
    top_->setGeometry(area.x(), area.y(), area.width(), height);
    corner_->setGeometry(area.x(), area.y(), width, height);
    left_->setVisible(width > 0);
    top_->setVisible(height > 0);
    corner_->setVisible(width > 0 && height > 0);
    // The connections pass on only changes of the grid's position, so the present one is copied
    // here for strips that were just resized.
    left_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
    top_->horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
    // The corner overlaps both other strips and has to lie on top of them.
    corner_->raise();
}

bool FixedStrips::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport() && event->type() == QEvent::Resize)
        Place();
    return false;
}

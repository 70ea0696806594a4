/*
 * Sets the options that the grids' tables share; the row height comes from the font at the time of
 * the call, 14 pixels giving 20.
 */
#include "FlexLook.h"

#include <QHeaderView>
#include <QTableView>

namespace grids {

void ApplyFlexLook(QTableView* view)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setMinimumSectionSize(1);
}

} // namespace grids

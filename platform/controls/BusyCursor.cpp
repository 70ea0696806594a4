/*
 * Pushes a wait cursor onto Qt's override stack; destruction pops it.
 */
#include "BusyCursor.h"

#include <QApplication>

namespace controls {

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace controls

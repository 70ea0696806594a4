/*
 * Asks Qt for the active window and returns its top-level widget.
 */
#include "ActiveForm.h"

#include <QApplication>
#include <QWidget>

namespace controls {

QWidget* ActiveForm()
{
    QWidget* active = QApplication::activeWindow();
    return active ? active->window() : nullptr;
}

} // namespace controls

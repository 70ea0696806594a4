#pragma once

class QWidget;

namespace controls {

// The program's active form, or none.
QWidget* ActiveForm();

} // namespace controls

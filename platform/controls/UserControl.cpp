#include "UserControl.h"

UserControl::UserControl(QWidget* parent) : QWidget(parent) {}

#pragma once

#include <QWidget>

// The base object of a hosted user control: its window, colours, enabled state and drop mode, and
// the container's extender and ambient properties, reached by member name.
class UserControl : public QWidget {
    Q_OBJECT
public:
    explicit UserControl(QWidget* parent = nullptr);
};

#pragma once

#include <QObject>

class QAbstractItemModel;
class QHeaderView;
class QTableView;

// Keeps a grid's fixed rows and columns in view: three strips over the grid's viewport show the
// top rows, the left columns and their corner, and follow the grid's scrolling and section sizes.
// Whatever scrolls away passes under them. Held by the grid as a member, so that the strips go
// before the grid's own widget does.
class FixedStrips : public QObject {
    Q_OBJECT
public:
    FixedStrips(QTableView* grid, QAbstractItemModel* model);
    ~FixedStrips() override;

    void SetCounts(int fixedRows, int fixedCols);
    // Fits the strips to the grid's viewport and to the sizes of the fixed sections.
    void Place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* MakeStrip(QAbstractItemModel* model);
    void CopySection(Qt::Orientation orientation, int section, int size);

    QTableView* grid_;
    QTableView* top_;
    QTableView* left_;
    QTableView* corner_;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
};

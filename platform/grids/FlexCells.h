#pragma once

#include "TextCells.h"

#include <QAbstractTableModel>
#include <QString>

// The cell texts of a hand-filled grid, kept compactly (TextCells). Fixed rows and columns are
// cells like the others, painted as headers.
class FlexCells : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexCells(int rows, int cols, QObject* parent = nullptr);

    int Rows() const { return texts_.Rows(); }
    int Cols() const { return texts_.Cols(); }
    // Cells that remain keep their text; added cells are empty.
    void SetRows(int rows);
    void SetCols(int cols);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixed(int fixedRows, int fixedCols);

    QString Text(int row, int col) const { return texts_.Text(row, col); }
    void SetText(int row, int col, const QString& text);
    // Empties every cell, fixed ones included.
    void ClearTexts();

    // While held, cell changes tell no view; releasing tells them once for the whole grid.
    void HoldChangeReports(bool hold);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void ReportAllChanged();

    TextCells texts_;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool holding_ = false;
    bool changedWhileHeld_ = false;
};

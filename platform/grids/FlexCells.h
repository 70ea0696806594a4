#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

// The cell texts of a hand-filled grid, one QString per cell in a flat row-major vector (an empty
// cell holds no text of its own). Fixed rows and columns are cells like the others, painted as
// headers.
class FlexCells : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexCells(int rows, int cols, QObject* parent = nullptr);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    // Cells that remain keep their text; added cells are empty.
    void SetRows(int rows);
    void SetCols(int cols);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixed(int fixedRows, int fixedCols);

    const QString& Text(int row, int col) const { return texts_[Offset(row, col)]; }
    void SetText(int row, int col, const QString& text);
    // Empties every cell, fixed ones included.
    void ClearTexts();

    // While held, cell changes tell no view; releasing tells them once for the whole grid.
    void HoldChangeReports(bool hold);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    size_t Offset(int row, int col) const { return size_t(row) * size_t(cols_) + size_t(col); }
    void ReportAllChanged();

    std::vector<QString> texts_;
    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool holding_ = false;
    bool changedWhileHeld_ = false;
};

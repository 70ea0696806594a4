#pragma once

#include "FixedStrips.h"
#include "FlexCells.h"

#include <QTableView>

// A grid that a program fills cell by cell, by member name. Row and column indices count from 0
// and include the fixed rows and columns, which stay in view while the rest scrolls; heights and
// widths are in twips.
class MSFlexGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(bool Redraw READ Redraw WRITE SetRedraw)
    Q_PROPERTY(int Rows READ Rows WRITE SetRows)
    Q_PROPERTY(int Cols READ Cols WRITE SetCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
public:
    explicit MSFlexGrid(QWidget* parent = nullptr);

    // False suspends painting until it is set True again.
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool redraw);
    // Counts below the fixed ones raise 380.
    int Rows() const { return cells_.Rows(); }
    void SetRows(int rows);
    int Cols() const { return cells_.Cols(); }
    void SetCols(int cols);
    int FixedRows() const { return cells_.FixedRows(); }
    void SetFixedRows(int fixedRows);
    int FixedCols() const { return cells_.FixedCols(); }
    void SetFixedCols(int fixedCols);

    Q_INVOKABLE void Clear();
    Q_INVOKABLE void Refresh();
    // Cells outside the grid raise 381.
    Q_INVOKABLE void SetTextMatrix(int row, int col, const QString& text);
    Q_INVOKABLE QString TextMatrix(int row, int col) const;
    // 0 hides the row; a negative height gives the default one.
    Q_INVOKABLE void SetRowHeight(int row, int twips);
    Q_INVOKABLE int RowHeight(int row) const;
    // A negative width gives the default one.
    Q_INVOKABLE void SetColWidth(int col, int twips);
    Q_INVOKABLE int ColWidth(int col) const;

private:
    void SetFixed(int fixedRows, int fixedCols);
    void RequireRow(int row) const;
    void RequireCol(int col) const;

    FlexCells cells_;
    FixedStrips strips_{this, &cells_};
    bool redraw_ = true;
};

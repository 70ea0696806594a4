/*
 * Stores the cell texts and serves them to views as a table model. Changes of shape happen between
 * Qt's begin and end calls, with the vector and the counts brought in line before the end call
 * lets views read again. Changes of text or of the fixed counts are only noted while reports are
 * held, but added and removed rows and columns are reported even then.
 */
#include "FlexCells.h"

#include <QApplication>
#include <QPalette>

FlexCells::FlexCells(int rows, int cols, QObject* parent)
    : QAbstractTableModel(parent), texts_(size_t(rows) * size_t(cols)), rows_(rows), cols_(cols)
{
}

void FlexCells::SetRows(int rows)
{
    if (rows == rows_)
        return;
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        // Rows lie one after another, so only the tail of the vector grows or shrinks and no kept
        // text moves.
        texts_.resize(size_t(rows) * size_t(cols_));
        rows_ = rows;
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, rows_ - 1);
        texts_.resize(size_t(rows) * size_t(cols_));
        texts_.shrink_to_fit();
        rows_ = rows;
        endRemoveRows();
    }
}

void FlexCells::SetCols(int cols)
{
    if (cols == cols_)
        return;
    const bool inserting = cols > cols_;
    if (inserting)
        beginInsertColumns({}, cols_, cols - 1);
    else
        beginRemoveColumns({}, cols, cols_ - 1);
    // The column count is part of the offset, so kept cells move: going from 2 to 3 columns, cell
    // (1, 0) goes from offset 2 to offset 3.
    std::vector<QString> reshaped(size_t(rows_) * size_t(cols));
    const int kept = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < kept; ++c)
            reshaped[size_t(r) * size_t(cols) + size_t(c)] = std::move(texts_[Offset(r, c)]);
    texts_ = std::move(reshaped);
    // Offset reads cols_, so the old count has to stay until the loop has fetched the texts.
    cols_ = cols;
    if (inserting)
        endInsertColumns();
    else
        endRemoveColumns();
}

void FlexCells::SetFixed(int fixedRows, int fixedCols)
{
    if (fixedRows == fixedRows_ && fixedCols == fixedCols_)
        return;
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    ReportAllChanged();
}

void FlexCells::SetText(int row, int col, const QString& text)
{
    texts_[Offset(row, col)] = text;
    if (holding_) {
        changedWhileHeld_ = true;
        return;
    }
    const QModelIndex cell = index(row, col);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
}

void FlexCells::ClearTexts()
{
    for (QString& text : texts_)
        text = QString();
    ReportAllChanged();
}

void FlexCells::HoldChangeReports(bool hold)
{
    holding_ = hold;
    // A release with nothing changed since the hold began sends no signal.
    if (!hold && changedWhileHeld_) {
        changedWhileHeld_ = false;
        ReportAllChanged();
    }
}

void FlexCells::ReportAllChanged()
{
    if (holding_) {
        changedWhileHeld_ = true;
        return;
    }
    // Without rows or columns there is no corner cell to name in the signal.
    if (rows_ > 0 && cols_ > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

int FlexCells::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int FlexCells::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant FlexCells::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Either index is enough: with one fixed row and one fixed column, (0, 5) and (5, 0) are both
    // fixed. Other cells return no colour and keep the view's own.
    const bool fixed = index.row() < fixedRows_ || index.column() < fixedCols_;
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case Qt::BackgroundRole:
        return fixed ? QVariant(QApplication::palette().button()) : QVariant();
    case Qt::ForegroundRole:
        return fixed ? QVariant(QApplication::palette().buttonText()) : QVariant();
    default:
        return {};
    }
}

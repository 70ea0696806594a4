/*
 * Feeds the cell texts of a hand-filled grid to Qt views and tells them what changed. Changes to
 * the counts are announced around the resize of the text store, while text changes go out as
 * dataChanged. Holding gathers text and fixed-count changes into one report for the whole table,
 * sent on release. Row and column indices are not checked here, so callers pass only cells that
 * exist.
 */
#include "FlexCells.h"

#include <QApplication>
#include <QPalette>

FlexCells::FlexCells(int rows, int cols, QObject* parent) : QAbstractTableModel(parent)
{
    texts_.Resize(rows, cols);
}

void FlexCells::SetRows(int rows)
{
    const int before = Rows();
    if (rows == before)
        return;
    // Views need the range, both ends included, before the store changes: growing from 3 to 5 rows
    // announces 3 to 4, and so does shrinking from 5 to 3. A hold does not delay this.
    if (rows > before)
        beginInsertRows({}, before, rows - 1);
    else
        beginRemoveRows({}, rows, before - 1);
    texts_.Resize(rows, Cols());
    if (rows > before)
        endInsertRows();
    else
        endRemoveRows();
}

void FlexCells::SetCols(int cols)
{
    const int before = Cols();
    if (cols == before)
        return;
    if (cols > before)
        beginInsertColumns({}, before, cols - 1);
    else
        beginRemoveColumns({}, cols, before - 1);
    texts_.Resize(Rows(), cols);
    if (cols > before)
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
    texts_.SetText(row, col, text);
    if (holding_) {
        changedWhileHeld_ = true;
        return;
    }
    const QModelIndex cell = index(row, col);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
}

void FlexCells::ClearTexts()
{
    texts_.Clear();
    ReportAllChanged();
}

void FlexCells::HoldChangeReports(bool hold)
{
    // A plain flag, not a counter: one release ends the hold however many times it was set.
    holding_ = hold;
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
    // An empty table has no corner cells to name. Without a role list, views refresh text and
    // colours alike.
    if (Rows() > 0 && Cols() > 0)
        Q_EMIT dataChanged(index(0, 0), index(Rows() - 1, Cols() - 1));
}

int FlexCells::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Rows();
}

int FlexCells::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Cols();
}

QVariant FlexCells::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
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

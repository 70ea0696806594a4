/*
 * Shows a recordset through Qt's model interface without copying its cells. SetRecordset takes the
 * counts once, inside a model reset, and views work with them until the next call. Reads of cells
 * and field names go to the recordset and check its present size again, so a stale index gives an
 * empty result.
 */
#include "RecordsetTableModel.h"

#include <limits>

void RecordsetTableModel::SetRecordset(ado::RecordsetPtr recordset)
{
    beginResetModel();
    recordset_ = std::move(recordset);
    const bool open = recordset_ && recordset_->State() == ado::adStateOpen;
    // A view counts rows in int; a larger result shows its first rows.
    rows_ = open ? int(std::min<qint64>(recordset_->RecordCount(), std::numeric_limits<int>::max())) : 0;
    // Fields are counted even when the recordset is not open, so the header can show with no rows
    // below it.
    columns_ = recordset_ ? int(recordset_->FieldInfos().size()) : 0;
    endResetModel();
}

int RecordsetTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int RecordsetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QString RecordsetTableModel::CellText(int row, int column) const
{
    // The recordset belongs to its owner, who may close or shrink it while it is shown.
    if (!recordset_ || recordset_->State() != ado::adStateOpen || row >= recordset_->RecordCount()
        || column >= qsizetype(recordset_->FieldInfos().size()))
        return {};
    if (recordset_->IsNullAt(row, column))
        return {};
    return recordset_->ValueAt(row, column).ToString();
}

QVariant RecordsetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return CellText(index.row(), index.column());
}

QVariant RecordsetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers stay blank; the base class would number them.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    if (!recordset_ || section < 0 || section >= qsizetype(recordset_->FieldInfos().size()))
        return {};
    return recordset_->FieldInfos()[size_t(section)].name;
}

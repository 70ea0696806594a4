#pragma once

#include "Ado.h"

#include <QAbstractTableModel>

// The rows of a recordset as a table, read in place: only the cells a view asks for are read, so
// a result of any size is shown at once. Column c is field c; the field names are the header.
class RecordsetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    const ado::RecordsetPtr& Recordset() const { return recordset_; }
    // Shows another recordset (or none); the counts are taken now, the cells when painted.
    void SetRecordset(ado::RecordsetPtr recordset);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of one cell: empty for Null, the value's ordinary text otherwise.
    QString CellText(int row, int column) const;

private:
    ado::RecordsetPtr recordset_;
    int rows_ = 0;
    int columns_ = 0;
};

#pragma once

#include "Ado.h"
#include "RecordsetTableModel.h"

#include <QTableView>

// A grid bound to a recordset: a fixed top row of field names, an empty fixed column 0 left of the
// data (the row selector), one row per record. Column c of the grid is field c - 1.
class VBFlexGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(ado::RecordsetPtr DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(int Rows READ Rows)
    Q_PROPERTY(int Cols READ Cols)
    Q_PROPERTY(int AllowUserResizing READ AllowUserResizing WRITE SetAllowUserResizing)
    Q_PROPERTY(bool ScrollTrack READ ScrollTrack WRITE SetScrollTrack)
    Q_PROPERTY(bool AllowIncrementalSearch READ AllowIncrementalSearch WRITE SetAllowIncrementalSearch)
public:
    // What the user may resize with the mouse.
    enum UserResizing { flexResizeNone = 0, flexResizeColumns = 1, flexResizeRows = 2, flexResizeBoth = 3 };

    explicit VBFlexGrid(QWidget* parent = nullptr);

    const ado::RecordsetPtr& DataSource() const { return model_.Recordset(); }
    void SetDataSource(const ado::RecordsetPtr& recordset);

    // Counts include the fixed row and the fixed column.
    int Rows() const { return model_.rowCount() + 1; }
    int Cols() const { return model_.columnCount() + 1; }

    // Widths in twips; raises 381 for a column that does not exist.
    Q_INVOKABLE int ColWidth(int col) const;
    Q_INVOKABLE void SetColWidth(int col, int twips);
    // The text shown in a cell, fixed cells included.
    Q_INVOKABLE QString TextMatrix(int row, int col) const;

    int AllowUserResizing() const { return allowUserResizing_; }
    void SetAllowUserResizing(int mode);
    bool ScrollTrack() const;
    void SetScrollTrack(bool track);
    bool AllowIncrementalSearch() const { return allowIncrementalSearch_; }
    void SetAllowIncrementalSearch(bool allow) { allowIncrementalSearch_ = allow; }

    void keyboardSearch(const QString& search) override;

private:
    void RequireCell(int row, int col) const;

    RecordsetTableModel model_;
    int allowUserResizing_ = flexResizeNone;
    bool allowIncrementalSearch_ = false;
};

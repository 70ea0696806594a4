#pragma once

#include <QString>
#include <QtGlobal>

namespace spreadsheet {

// The largest sheet the workbook format holds.
inline constexpr qint32 kMaxRows = 1048576;
inline constexpr qint32 kMaxColumns = 16384;

// A rectangle of cells; row and column count from 1, as the sheet's own addresses do.
struct CellRect {
    qint32 row = 1;
    qint32 column = 1;
    qint32 rows = 1;
    qint32 columns = 1;

    qint32 LastRow() const { return row + rows - 1; }
    qint32 LastColumn() const { return column + columns - 1; }
};

// Reads an A1-style address ("A2", "b3", "A1:C4", "$A$1"); raises 1004 for anything else or for a
// cell outside the sheet.
CellRect ParseAddress(const QString& address);

// Raises 1004 unless the rectangle lies inside the sheet and holds at least one cell.
void RequireOnSheet(const CellRect& rect);

} // namespace spreadsheet

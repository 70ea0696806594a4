#pragma once

#include "Ado.h"
#include "Range.h"

#include <QString>

namespace querybar {

// Writes the records of rs into a new workbook at path: the field names in row 1, bold on a grey
// fill, the records from row 2. The result moves to its first record and the target's folder path
// is made before the spreadsheet program starts. The workbook is complete before it takes the
// path's name, and only then does a file that stood there go to the trash; a file the trash
// refuses is kept, and nothing replaces it. Shows its own messages; True when saved.
bool ExportToExcel(const ado::RecordsetPtr& rs, const QString& path);

// The array with its two indices swapped; a view over the same cells, not a copy.
ado::Array2D TransposeArray(const ado::Array2D& array);

// Assigns the whole array, indexed [row, column], to the block of its size from the range's
// top-left cell, in one go.
void WriteArrayToRange(spreadsheet::Range& range, const ado::Array2D& array);

qint32 ArrayRowCount(const ado::Array2D& array);
qint32 ArrayColumnCount(const ado::Array2D& array);

} // namespace querybar

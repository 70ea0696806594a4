#pragma once

#include "Worksheet.h"

#include <QByteArray>

namespace spreadsheet {

// Writes the sheet as the only sheet of an .xlsx file at path, row after row in constant memory,
// its temporary files in tempFolder. Raises 1004 with the library's reason when anything fails; a
// partial file may then remain at path.
void WriteXlsx(const Worksheet& sheet, const QByteArray& path, const QByteArray& tempFolder);

} // namespace spreadsheet

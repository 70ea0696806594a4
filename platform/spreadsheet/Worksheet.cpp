/*
 * Makes range handles that share ownership of the sheet, which must therefore already be held by a
 * shared_ptr.
 */
#include "Worksheet.h"

namespace spreadsheet {

Range Worksheet::Cells(qint32 row, qint32 column)
{
    return spreadsheet::Range(shared_from_this(), CellRect{row, column, 1, 1});
}

Range Worksheet::Range(const QString& address)
{
    return spreadsheet::Range(shared_from_this(), ParseAddress(address));
}

} // namespace spreadsheet

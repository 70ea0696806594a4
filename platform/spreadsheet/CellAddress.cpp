/*
 * Turns an A1-style address into a rectangle counted from 1 and holds rectangles to the sheet's
 * limits. ParseAddress checks the shape of the text, converts letters and digits in 64 bits, tests
 * the bounds and only then narrows to qint32. RequireOnSheet tests rectangles that were built from
 * numbers.
 */
#include "CellAddress.h"

#include "Error.h"
#include "SheetError.h"

#include <QRegularExpression>

namespace spreadsheet {
namespace {

qint64 ColumnNumber(QStringView letters)
{
    qint64 number = 0;
    for (const QChar c : letters) {
        // Base 26 without a zero digit: "AB" gives 1 * 26 + 2 = 28, and "XFD" gives 16384, the
        // last column.
        number = number * 26 + (c.toUpper().unicode() - u'A' + 1);
        if (number > kMaxColumns)
            return number;
    }
    return number;
}

} // namespace

CellRect ParseAddress(const QString& address)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})(?::\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7}))?$"));
    const QRegularExpressionMatch m = shape.match(address);
    if (!m.hasMatch())
        throw SheetError(QStringLiteral("Invalid cell address \"") + address + u'"');
    const qint64 row1 = m.capturedView(2).toLongLong();
    const qint64 column1 = ColumnNumber(m.capturedView(1));
    const qint64 row2 = m.capturedLength(3) > 0 ? m.capturedView(4).toLongLong() : row1;
    const qint64 column2 = m.capturedLength(3) > 0 ? ColumnNumber(m.capturedView(3)) : column1;
    // Digits can spell row 0, so rows need a lower bound; letters give at least 1, so columns need
    // none.
    for (const qint64 row : {row1, row2})
        if (row < 1 || row > kMaxRows)
            throw SheetError(QStringLiteral("Invalid cell address \"") + address + u'"');
    for (const qint64 column : {column1, column2})
        if (column > kMaxColumns)
            throw SheetError(QStringLiteral("Invalid cell address \"") + address + u'"');
    // The corners may come in either order: "C4:A1" gives row 1, column 1, 4 rows and 3 columns.
    CellRect rect;
    rect.row = qint32(qMin(row1, row2));
    rect.column = qint32(qMin(column1, column2));
    rect.rows = qint32(qAbs(row2 - row1) + 1);
    rect.columns = qint32(qAbs(column2 - column1) + 1);
    return rect;
}

void RequireOnSheet(const CellRect& rect)
{
    // The sums run in 64 bits because a huge row or column count would overflow qint32.
    const bool inside = rect.row >= 1 && rect.column >= 1 && rect.rows >= 1 && rect.columns >= 1
                        && qint64(rect.row) + rect.rows - 1 <= kMaxRows
                        && qint64(rect.column) + rect.columns - 1 <= kMaxColumns;
    if (!inside)
        throw SheetError(QStringLiteral("The range lies outside the sheet"));
}

} // namespace spreadsheet

/*
 * Checks how cell addresses turn into rectangles and that ranges cannot leave the sheet, which has
 * 1,048,576 rows and 16,384 columns. The first two tests call ParseAddress directly with good and
 * bad texts; the last reaches the same limits through Range, Resize and Cells.
 */
#include "Spreadsheet.h"
#include "CellAddress.h"
#include "Error.h"

#include <gtest/gtest.h>

namespace {

using spreadsheet::CellRect;

// The rectangle lists row, column, rows and columns, counted from 1, so A1:C4 is {1, 1, 4, 3}.
struct AddressCase {
    const char16_t* address;
    CellRect rect;
};

TEST(CellAddress, ReadsCellsAndRectangles)
{
    // Letters count in base 26 with A as 1, so AA is 26 + 1 = 27. Lower case and dollar signs
    // change nothing, and corners given in reverse yield the same rectangle.
    const AddressCase cases[] = {
        {u"A2", {2, 1, 1, 1}},
        {u"b3", {3, 2, 1, 1}},
        {u"$C$4", {4, 3, 1, 1}},
        {u"AA10", {10, 27, 1, 1}},
        {u"XFD1048576", {1048576, 16384, 1, 1}},
        {u"A1:C4", {1, 1, 4, 3}},
        {u"C4:A1", {1, 1, 4, 3}},
    };
    for (const AddressCase& c : cases) {
        const CellRect rect = spreadsheet::ParseAddress(QString::fromUtf16(c.address));
        EXPECT_EQ(rect.row, c.rect.row) << QString::fromUtf16(c.address).toStdString();
        EXPECT_EQ(rect.column, c.rect.column) << QString::fromUtf16(c.address).toStdString();
        EXPECT_EQ(rect.rows, c.rect.rows) << QString::fromUtf16(c.address).toStdString();
        EXPECT_EQ(rect.columns, c.rect.columns) << QString::fromUtf16(c.address).toStdString();
    }
}

TEST(CellAddress, RefusesWhatIsNoCellOfTheSheet)
{
    // XFE is column 16385 and 1048577 is one row too many, each the first value past the edge.
    for (const char16_t* address : {u"", u"A0", u"1A", u"A", u"XFE1", u"A1048577", u"A1:", u"A1:B", u"A 1", u"A1,B2"}) {
        try {
            spreadsheet::ParseAddress(QString::fromUtf16(address));
            ADD_FAILURE() << "accepted " << QString::fromUtf16(address).toStdString();
        } catch (const runtime::Error& error) {
            EXPECT_EQ(error.Number(), 1004);
        }
    }
}

TEST(CellAddress, RangesStayOnTheSheet)
{
    const auto app = spreadsheet::CreateObject(QStringLiteral("Excel.Application"));
    const auto sheet = app->Workbooks().Add()->ActiveSheet();
    const spreadsheet::Range a2 = sheet->Range(QStringLiteral("A2"));
    // From row 2, 1,048,575 rows end exactly on row 1,048,576; one row more, as tried below, must
    // throw.
    const spreadsheet::Range block = a2.Resize(1048575, 16384);
    EXPECT_EQ(block.Row(), 2);
    EXPECT_EQ(block.RowCount(), 1048575);
    EXPECT_EQ(block.ColumnCount(), 16384);
    EXPECT_THROW(a2.Resize(1048576, 1), runtime::Error);
    EXPECT_THROW(a2.Resize(1, 16385), runtime::Error);
    EXPECT_THROW(a2.Resize(0, 1), runtime::Error);
    EXPECT_THROW(sheet->Cells(0, 1), runtime::Error);
    EXPECT_THROW(sheet->Cells(1, 16385), runtime::Error);
    // Colours run from 0 to 0xFFFFFF, so these two lie just outside either end.
    EXPECT_THROW(sheet->Cells(1, 1).Interior().SetColor(0x1000000), runtime::Error);
    EXPECT_THROW(sheet->Cells(1, 1).Interior().SetColor(-1), runtime::Error);
}

} // namespace

/*
 * Sets cell values and formats through the spreadsheet objects, saves the workbook and reads the
 * file back as JSON, so the checks see what was really written. Each test creates an application,
 * adds a book, fills its active sheet and passes both to Saved, which quits the application; every
 * cell must therefore be set before that call. The temporary folder has to outlive the reading.
 */
#include "Spreadsheet.h"
#include "OleDate.h"
#include "XlsxReadBack.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using runtime::Variant;

// The JSON kind of the expected value selects the check: null demands that the cell is absent, a
// number is compared with a small tolerance, and anything else must be equal. Type and format are
// not looked at for a null, so those cases leave them empty.
struct ValueCase {
    const char* what;
    Variant value;
    QJsonValue expected; // Null: the cell stays empty
    const char* type;
    const char* format;
};

// The file name is fixed, so a second call with the same folder would write to the same path.
// Alerts are switched off before SaveAs, since in Excel's object model a prompt would wait for an
// answer.
QString Saved(QTemporaryDir& dir, const std::shared_ptr<spreadsheet::Application>& app,
              const std::shared_ptr<spreadsheet::Workbook>& book)
{
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    app->SetDisplayAlerts(false);
    book->SaveAs(path);
    app->Quit();
    return path;
}

QString Repeated(const QString& piece, qsizetype times)
{
    return piece.repeated(times);
}

TEST(CellValues, EachKindLandsAsTheCellTypeThatHoldsIt)
{
    const double inf = std::numeric_limits<double>::infinity();
    const QString cjk = QStringLiteral("客户名称");
    // Several cases sit on either side of a limit. 9007199254740992 is 2 to the power 53; the next
    // integer has no exact double and goes in as text. Numbers above 9.99999999999999E+307 become
    // text as well. Currency counts ten-thousandths, so 123456789 is 12345.6789. A time is a
    // fraction of a day, so 0.75 is 18:00. The OLE serial of 28 February 1900 is 60, but a sheet
    // counts 59 because it has a 29 February 1900; from 1 March both say 61.
    const ValueCase cases[] = {
        {"text", Variant(QStringLiteral("Alfreds Futterkiste")), QStringLiteral("Alfreds Futterkiste"), "s", "General"},
        {"chinese text", Variant(cjk), cjk, "s", "General"},
        {"text with blanks round it", Variant(QStringLiteral("  x  ")), QStringLiteral("  x  "), "s", "General"},
        {"empty text", Variant(QString()), QJsonValue::Null, "", ""},
        {"16-bit integer", Variant(qint16(-12)), -12, "n", "General"},
        {"32-bit integer", Variant(qint32(2147483647)), 2147483647.0, "n", "General"},
        {"64-bit integer", Variant(qint64(9007199254740992LL)), 9007199254740992.0, "n", "General"},
        {"64-bit integer beyond a double's digits", Variant(qint64(9007199254740993LL)),
         QStringLiteral("9007199254740993"), "s", "General"},
        {"byte", Variant::Byte(200), 200, "n", "General"},
        {"single", Variant(1.1f), 1.1, "n", "General"},
        {"double", Variant(-3.25e-7), -3.25e-7, "n", "General"},
        {"not a number", Variant(std::nan("")), QStringLiteral("NaN"), "s", "General"},
        {"infinity", Variant(-inf), QStringLiteral("-Infinity"), "s", "General"},
        {"largest double", Variant(1.7976931348623157e308), QStringLiteral("1.7976931348623157E+308"), "s", "General"},
        {"beyond a sheet's range", Variant(-1e308), QStringLiteral("-1E+308"), "s", "General"},
        {"largest number of a sheet", Variant(9.99999999999999E+307), 9.99999999999999E+307, "n", "General"},
        {"currency", Variant::Currency(123456789), 12345.6789, "n", "General"},
        {"decimal", Variant::Decimal(QStringLiteral("-987.125")), -987.125, "n", "General"},
        {"date and time", Variant::Date(runtime::ToOleDate(QDate(2024, 3, 15), QTime(13, 45, 30))),
         QStringLiteral("2024-03-15T13:45:30"), "d", "yyyy-mm-dd hh:mm:ss"},
        {"date alone", Variant::Date(runtime::ToOleDate(QDate(2024, 2, 29))), QStringLiteral("2024-02-29T00:00:00"),
         "d", "yyyy-mm-dd"},
        {"date before March 1900", Variant::Date(runtime::ToOleDate(QDate(1900, 2, 28))),
         QStringLiteral("1900-02-28T00:00:00"), "d", "yyyy-mm-dd"},
        {"first of March 1900", Variant::Date(runtime::ToOleDate(QDate(1900, 3, 1))),
         QStringLiteral("1900-03-01T00:00:00"), "d", "yyyy-mm-dd"},
        {"date before 1900", Variant::Date(runtime::ToOleDate(QDate(1899, 6, 1), QTime(8, 0))),
         QStringLiteral("1899-06-01 08:00:00"), "s", "General"},
        {"time alone", Variant::Date(0.75), QStringLiteral("18:00:00"), "d", "hh:mm:ss"},
        {"yes", Variant(true), true, "b", "General"},
        {"no", Variant(false), false, "b", "General"},
        {"null", Variant::Null(), QJsonValue::Null, "", ""},
        {"empty", Variant(), QJsonValue::Null, "", ""},
    };
    QTemporaryDir dir;
    const auto app = spreadsheet::CreateObject(QStringLiteral("Excel.Application"));
    const auto book = app->Workbooks().Add();
    const auto sheet = book->ActiveSheet();
    // Every case takes its own row, even one that leaves no cell, so the row number alone links a
    // case to its result.
    qint32 row = 1;
    for (const ValueCase& c : cases)
        sheet->Cells(row++, 1).SetValue(c.value);
    const QJsonObject cells = readback::ReadWorkbook(Saved(dir, app, book))[u"cells"].toObject();

    row = 1;
    qsizetype filled = 0;
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The row moves on before the early continue below; otherwise every case after an empty
        // one would be compared with the wrong cell.
        const QString address = QStringLiteral("A") + QString::number(row++);
        if (c.expected.isNull()) {
            EXPECT_FALSE(cells.contains(address));
            continue;
        }
        ++filled;
        const QJsonObject cell = cells[address].toObject();
        EXPECT_EQ(cell[u"type"].toString(), QString::fromLatin1(c.type));
        EXPECT_EQ(cell[u"format"].toString(), QString::fromLatin1(c.format));
        // The tolerance is a few units in the last place. The single 1.1 must therefore arrive as
        // 1.1; widened bit by bit it would be about 1.10000002 and fail.
        if (c.expected.isDouble())
            EXPECT_DOUBLE_EQ(cell[u"value"].toDouble(), c.expected.toDouble());
        else
            EXPECT_EQ(cell[u"value"], c.expected);
        EXPECT_FALSE(cell[u"bold"].toBool());
    }
    // Catches stray cells at addresses the loop never asks for.
    EXPECT_EQ(cells.size(), filled);
}

// A cell holds 32,767 UTF-16 units, and longer text is cut there without an error. The cases cover
// text beyond the limit, a pair across it, text exactly at it, and characters that XML cannot
// carry as they are.
TEST(CellValues, TextsArriveWholeUpToWhatACellHolds)
{
    const QString pair = QString::fromUtf16(u"\U0001F600");
    QTemporaryDir dir;
    const auto app = spreadsheet::CreateObject(QStringLiteral("Excel.Application"));
    const auto book = app->Workbooks().Add();
    const auto sheet = book->ActiveSheet();
    sheet->Cells(1, 1).SetValue(Variant(Repeated(QStringLiteral("汉"), 40000)));
    // A surrogate pair across the limit goes whole rather than half.
    sheet->Cells(2, 1).SetValue(Variant(Repeated(QStringLiteral("a"), 32766) + pair + QStringLiteral("b")));
    sheet->Cells(3, 1).SetValue(Variant(Repeated(QStringLiteral("b"), 32767)));
    sheet->Cells(4, 1).SetValue(Variant(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    // XML 1.0 does not allow the control character 1, and a parser turns a plain CR LF into LF, so
    // both need the _xHHHH_ escape of the workbook format to come back unchanged.
    sheet->Cells(5, 1).SetValue(Variant(QStringLiteral("line\r\nnext\ttab\x01")));
    // The first part looks like the escape for "A" and must itself be escaped, or it would be read
    // back as that letter. The second has only two hex digits and is no escape.
    sheet->Cells(6, 1).SetValue(Variant(QStringLiteral("_x0041_ and _x00_")));
    const QJsonObject cells = readback::ReadWorkbook(Saved(dir, app, book))[u"cells"].toObject();

    EXPECT_EQ(cells[u"A1"][u"value"].toString(), Repeated(QStringLiteral("汉"), 32767));
    // The pair would take units 32,767 and 32,768. Only its first half fits, so the whole pair
    // goes, and the "b" behind it too, leaving 32,766.
    EXPECT_EQ(cells[u"A2"][u"value"].toString(), Repeated(QStringLiteral("a"), 32766));
    EXPECT_EQ(cells[u"A3"][u"value"].toString().size(), 32767);
    // Only the NUL is dropped; the text after it is kept.
    EXPECT_EQ(cells[u"A4"][u"value"].toString(), QStringLiteral("ab"));
    EXPECT_EQ(cells[u"A5"][u"value"].toString(), QStringLiteral("line\r\nnext\ttab\x01"));
    EXPECT_EQ(cells[u"A6"][u"value"].toString(), QStringLiteral("_x0041_ and _x00_"));
}

TEST(CellValues, BlockAndFormatsLandWhereTheyWereAssigned)
{
    ado::Array2D block(3, 2); // [row, column]
    // Each element encodes its place, 10 times the row plus the column, so a transposed or shifted
    // block shows up in the values read back.
    for (qsizetype r = 0; r < 3; ++r)
        for (qsizetype c = 0; c < 2; ++c)
            block.Set(r, c, Variant(qint32(10 * r + c)));
    block.Set(1, 1, Variant::Null());
    QTemporaryDir dir;
    const auto app = spreadsheet::CreateObject(QStringLiteral("Excel.Application"));
    const auto book = app->Workbooks().Add();
    const auto sheet = book->ActiveSheet();
    for (qint32 c = 1; c <= 2; ++c) {
        sheet->Cells(1, c).Font().SetBold(true);
        // 14277081 is 0xD9D9D9, a grey with three equal bytes, so it reads the same in either byte
        // order.
        sheet->Cells(1, c).Interior().SetColor(14277081);
        sheet->Cells(1, c).SetValue(Variant(QStringLiteral("列") + QString::number(c)));
    }
    // Formats without a value, and a later value over part of an earlier block.
    sheet->Range(QStringLiteral("D1")).Interior().SetColor(0x0000FF);
    // Three rows and two columns from A2 cover A2 to B4, directly below the headers.
    sheet->Range(QStringLiteral("A2")).Resize(3, 2).SetValue(block);
    // One value assigned to a range goes into each of its cells: it replaces the block's 21 in B4
    // and adds C4.
    sheet->Range(QStringLiteral("B4:C4")).SetValue(Variant(QStringLiteral("later")));
    const QJsonObject read = readback::ReadWorkbook(Saved(dir, app, book));
    const QJsonObject cells = read[u"cells"].toObject();

    EXPECT_EQ(read[u"sheets"].toArray(), QJsonArray{QStringLiteral("Sheet1")});
    EXPECT_EQ(read[u"max_row"].toInt(), 4);
    // Column 4 is reached only by D1, which has a fill but no value, so a cell with just a format
    // counts towards the sheet's extent.
    EXPECT_EQ(read[u"max_column"].toInt(), 4);
    for (const char16_t* header : {u"A1", u"B1"}) {
        const QJsonObject cell = cells[QString::fromUtf16(header)].toObject();
        EXPECT_TRUE(cell[u"bold"].toBool());
        EXPECT_EQ(cell[u"fill"].toString(), QStringLiteral("D9D9D9"));
    }
    EXPECT_EQ(cells[u"B1"][u"value"].toString(), QStringLiteral("列2"));
    // Colours are set with red in the lowest byte, as in Excel's object model, so 0x0000FF is red
    // and reads back as FF0000. Swapped bytes would show here and not in the grey headers.
    EXPECT_EQ(cells[u"D1"][u"fill"].toString(), QStringLiteral("FF0000"));
    EXPECT_TRUE(cells[u"D1"][u"value"].isNull());
    // QJsonObject returns its keys sorted, which fixes the order of the list. B3 is missing
    // because the block held a null there, while D1 is present for its fill alone.
    const QStringList filled = cells.keys();
    EXPECT_EQ(filled, (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4"),
                                   QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B4"), QStringLiteral("C4"),
                                   QStringLiteral("D1")}));
    EXPECT_EQ(cells[u"A4"][u"value"].toInt(), 20);
    EXPECT_EQ(cells[u"B2"][u"value"].toInt(), 1);
    EXPECT_EQ(cells[u"B4"][u"value"].toString(), QStringLiteral("later"));
    // The header's bold and fill must not spread to the block written below it.
    EXPECT_FALSE(cells[u"A2"][u"bold"].toBool());
    EXPECT_TRUE(cells[u"A2"][u"fill"].isNull());
}

} // namespace

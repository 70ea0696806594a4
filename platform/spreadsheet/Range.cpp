/*
 * Turns assignments to a range into value and style blocks appended to its worksheet; nothing is
 * written to a file here. The constructor checks the rectangle, so the blocks built from a range
 * start from one that lies on the sheet.
 */
#include "Range.h"

#include "SheetError.h"
#include "Worksheet.h"

namespace spreadsheet {
namespace {

// The format's own number for black; its 0 means "no colour".
constexpr quint32 kFormatBlack = 0x1000000;

} // namespace

void Font::SetBold(bool bold)
{
    StyleBlock block{rect_, bold, std::nullopt};
    sheet_->AddStyle(block);
}

void Interior::SetColor(qint32 colour)
{
    if (colour < 0 || colour > 0xFFFFFF)
        throw SheetError(QStringLiteral("Invalid colour number ") + QString::number(colour));
    const quint32 bgr = quint32(colour);
    // Swaps the outer bytes and keeps green: 0x0000FF, red in the runtime's order, becomes
    // 0xFF0000.
    const quint32 rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    StyleBlock block{rect_, std::nullopt, rgb == 0 ? kFormatBlack : rgb};
    sheet_->AddStyle(block);
}

Range::Range(std::shared_ptr<Worksheet> sheet, CellRect rect) : sheet_(std::move(sheet)), rect_(rect)
{
    RequireOnSheet(rect_);
}

Range Range::Resize(qint32 rows, qint32 columns) const
{
    return Range(sheet_, CellRect{rect_.row, rect_.column, rows, columns});
}

void Range::SetValue(const runtime::Variant& value)
{
    // One element stands for the whole rectangle, so the cost does not grow with the range's size.
    ado::Array2D single(1, 1);
    single.Set(0, 0, value);
    sheet_->AddValues(ValueBlock{rect_, std::move(single), true});
}

void Range::SetValue(const ado::Array2D& values)
{
    // The block is clipped to the smaller extent, so a later lookup by cell offset stays inside
    // the array.
    const qint32 rows = qint32(qMin<qsizetype>(rect_.rows, values.Count(1)));
    const qint32 columns = qint32(qMin<qsizetype>(rect_.columns, values.Count(2)));
    if (rows == 0 || columns == 0)
        return;
    sheet_->AddValues(ValueBlock{CellRect{rect_.row, rect_.column, rows, columns}, values, false});
}

} // namespace spreadsheet

#pragma once

#include "Array2D.h"
#include "CellAddress.h"
#include "Variant.h"

#include <memory>

namespace spreadsheet {

class Worksheet;

// What the font and the fill of a range share: they format every cell of it.
class RangeFormat {
public:
    RangeFormat(std::shared_ptr<Worksheet> sheet, CellRect rect) : sheet_(std::move(sheet)), rect_(rect) {}

protected:
    std::shared_ptr<Worksheet> sheet_;
    CellRect rect_;
};

class Font : public RangeFormat {
public:
    using RangeFormat::RangeFormat;
    void SetBold(bool bold);
};

class Interior : public RangeFormat {
public:
    using RangeFormat::RangeFormat;
    // colour is the runtime's colour number, 0x00BBGGRR; anything outside 0 to 0xFFFFFF raises 1004.
    void SetColor(qint32 colour);
};

// A rectangle of cells of one sheet; a light handle, copied freely.
class Range {
public:
    Range(std::shared_ptr<Worksheet> sheet, CellRect rect);

    qint32 Row() const { return rect_.row; }
    qint32 Column() const { return rect_.column; }
    qint32 RowCount() const { return rect_.rows; }
    qint32 ColumnCount() const { return rect_.columns; }

    // The range with the same top-left cell and the given size; raises 1004 when it leaves the sheet.
    Range Resize(qint32 rows, qint32 columns) const;

    // Every cell of the range takes the value.
    void SetValue(const runtime::Variant& value);
    // Element [i, j] goes to the cell i rows and j columns from the top-left one. The sheet keeps the
    // array itself (no copy); cells of the range beyond the array's extent are left as they are.
    void SetValue(const ado::Array2D& values);

    spreadsheet::Font Font() const { return {sheet_, rect_}; }
    spreadsheet::Interior Interior() const { return {sheet_, rect_}; }

private:
    std::shared_ptr<Worksheet> sheet_;
    CellRect rect_;
};

} // namespace spreadsheet

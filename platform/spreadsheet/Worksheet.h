#pragma once

#include "Array2D.h"
#include "CellAddress.h"
#include "Range.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace spreadsheet {

// Values assigned to a rectangle in one go: one array, or one value repeated over every cell.
struct ValueBlock {
    CellRect rect;
    ado::Array2D values;
    bool repeated = false;
};

// A format assignment to a rectangle; what it leaves unset keeps the value assigned before.
struct StyleBlock {
    CellRect rect;
    std::optional<bool> bold;
    std::optional<quint32> fillRgb; // 0xRRGGBB
};

// A sheet: everything assigned to it, in the order of assignment, until the workbook is saved.
// Later assignments win over earlier ones where they overlap.
class Worksheet : public std::enable_shared_from_this<Worksheet> {
public:
    explicit Worksheet(QString name) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }

    // The cell at row and column (from 1); raises 1004 outside the sheet.
    spreadsheet::Range Cells(qint32 row, qint32 column);
    // The cells of an A1-style address such as "A2" or "A1:C4".
    spreadsheet::Range Range(const QString& address);

    void AddValues(ValueBlock block) { values_.push_back(std::move(block)); }
    void AddStyle(StyleBlock block) { styles_.push_back(std::move(block)); }
    const std::vector<ValueBlock>& Values() const { return values_; }
    const std::vector<StyleBlock>& Styles() const { return styles_; }

private:
    QString name_;
    std::vector<ValueBlock> values_;
    std::vector<StyleBlock> styles_;
};

} // namespace spreadsheet

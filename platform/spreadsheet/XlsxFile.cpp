#include "XlsxFile.h"

#include "SheetError.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <optional>
#include <xlsxwriter.h>

namespace spreadsheet {
namespace {

using runtime::Variant;

// The most characters a cell holds.
constexpr qsizetype kMaxCellText = 32767;
// Integers beyond this lose digits as the format's numbers (doubles); they go in as text.
constexpr qint64 kMaxExactInteger = qint64(1) << 53;
// The largest number a sheet holds.
constexpr double kMaxSheetNumber = 9.99999999999999E+307;
// OLE date of 1900-03-01: from here on both calendars count the same days.
constexpr double kSameSerialFrom = 61.0;
// 1900-01-01, the format's first day, and the day after 9999-12-31, its last.
constexpr double kFirstDay = 2.0;
constexpr double kPastLastDay = 2958466.0;

enum class NumberFormat : quint8 { General, Date, DateTime, Time };

// The style of one cell after the blocks that cover it have been merged. Black arrives as a
// nonzero number, so 0 is free to mean no fill.
struct CellStyle {
    bool bold = false;
    quint32 fill = 0; // 0: none

    bool IsDefault() const { return !bold && fill == 0; }
};

[[noreturn]] void Fail(lxw_error error)
{
    throw SheetError(QString::fromUtf8(lxw_strerror(error)));
}

void Check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        Fail(error);
}

// The format's serial number for an OLE date. The format counts a 29 February 1900 that never was,
// so its serials before 1 March 1900 are one less; a time alone (day 0) stays a time.
std::optional<double> DateSerial(double oleDate)
{
    // Day 61 stays 61, while day 60 (1900-02-28) becomes 59 and day 2 (1900-01-01) becomes 1. Day
    // 1, negative days and days past the last one match no case; the caller then writes the date
    // as text.
    if (oleDate >= kSameSerialFrom && oleDate < kPastLastDay)
        return oleDate;
    if (oleDate >= kFirstDay && oleDate < kSameSerialFrom)
        return oleDate - 1.0;
    if (oleDate >= 0.0 && oleDate < 1.0)
        return oleDate;
    return std::nullopt;
}

NumberFormat DateFormat(double oleDate)
{
    if (oleDate < 1.0)
        return NumberFormat::Time;
    // Rounding to whole seconds hides the noise of binary fractions: half a day gives 43200 and
    // shows a time, while a fraction that rounds to 0 or to a full 86400 counts as a plain date.
    const double seconds = std::round((oleDate - std::floor(oleDate)) * 86400.0);
    return seconds == 0.0 || seconds == 86400.0 ? NumberFormat::Date : NumberFormat::DateTime;
}

// One format per combination in use, made on first need.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* book) : book_(book) {}

    // The returned format belongs to the workbook, so the pointer is good only as long as the
    // workbook is. Null stands for the library's default format and spares plain cells an entry.
    lxw_format* Get(CellStyle style, NumberFormat number)
    {
        if (style.IsDefault() && number == NumberFormat::General)
            return nullptr;
        // Sharing one format per combination keeps their number small however many cells use it.
        const auto key = std::tuple{style.bold, style.fill, number};
        if (const auto found = formats_.find(key); found != formats_.end())
            return found->second;
        lxw_format* format = workbook_add_format(book_);
        if (style.bold)
            format_set_bold(format);
        if (style.fill != 0) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, style.fill);
        }
        switch (number) {
        case NumberFormat::Date: format_set_num_format(format, "yyyy-mm-dd"); break;
        case NumberFormat::DateTime: format_set_num_format(format, "yyyy-mm-dd hh:mm:ss"); break;
        case NumberFormat::Time: format_set_num_format(format, "hh:mm:ss"); break;
        case NumberFormat::General: break;
        }
        formats_.emplace(key, format);
        return format;
    }

private:
    lxw_workbook* book_;
    std::map<std::tuple<bool, quint32, NumberFormat>, lxw_format*> formats_;
};

// Writes one variant into one cell as the cell type that holds it.
class CellWriter {
public:
    CellWriter(lxw_worksheet* sheet, FormatCache& formats) : sheet_(sheet), formats_(formats) {}

    // Chooses the cell type by the variant's type. Numbers go in as doubles where that keeps their
    // value; what the format cannot hold as a number or date falls back to text.
    void Write(lxw_row_t row, lxw_col_t column, const Variant& value, CellStyle style)
    {
        switch (value.Type()) {
        case runtime::vbEmpty:
        case runtime::vbNull: Blank(row, column, style); break;
        case runtime::vbInteger:
        case runtime::vbLong:
        case runtime::vbByte: Number(row, column, double(value.ToInt64()), style); break;
        case runtime::vbLongLong: {
            const qint64 v = value.ToInt64();
            // 9007199254740992 (2 to the power 53) still goes in as a number; 9007199254740993 has
            // no exact double and goes in as text.
            if (v >= -kMaxExactInteger && v <= kMaxExactInteger)
                Number(row, column, double(v), style);
            else
                Text(row, column, value.ToString(), style);
            break;
        }
        case runtime::vbSingle: // its seven significant digits, not the binary tail of a float
        case runtime::vbDecimal: NumberOrText(row, column, value.ToString().toDouble(), value, style); break;
        case runtime::vbDouble: NumberOrText(row, column, value.ToDouble(), value, style); break;
        // Currency is held as an integer scaled by 10000: 12345 stands for 1.2345.
        case runtime::vbCurrency: Number(row, column, double(value.CurrencyScaled()) / 10000.0, style); break;
        case runtime::vbDate:
            if (const auto serial = DateSerial(value.DateValue()))
                Number(row, column, *serial, style, DateFormat(value.DateValue()));
            else
                Text(row, column, value.ToString(), style);
            break;
        case runtime::vbBoolean:
            Check(worksheet_write_boolean(sheet_, row, column, value.ToBool(), formats_.Get(style, NumberFormat::General)));
            break;
        case runtime::vbString: Text(row, column, value.Text(), style); break;
        default: Text(row, column, value.ToString(), style); break;
        }
    }

    void Blank(lxw_row_t row, lxw_col_t column, CellStyle style)
    {
        // A cell with neither value nor style is left out of the file altogether; a blank cell is
        // needed only to carry a format.
        if (!style.IsDefault())
            Check(worksheet_write_blank(sheet_, row, column, formats_.Get(style, NumberFormat::General)));
    }

private:
    void Number(lxw_row_t row, lxw_col_t column, double number, CellStyle style,
                NumberFormat format = NumberFormat::General)
    {
        Check(worksheet_write_number(sheet_, row, column, number, formats_.Get(style, format)));
    }

    // NaN, the infinities and numbers beyond the sheet's range (the largest double would read back
    // as infinity) have no place in the format: they go in as their exact text.
    void NumberOrText(lxw_row_t row, lxw_col_t column, double number, const Variant& value, CellStyle style)
    {
        if (std::isfinite(number) && std::fabs(number) <= kMaxSheetNumber)
            Number(row, column, number, style);
        else if (value.Type() == runtime::vbDouble)
            Text(row, column, runtime::FormatDoubleExact(number), style);
        else
            Text(row, column, value.ToString(), style);
    }

    // Prepares the text in a fixed order: cut to the cell's limit, drop NULs, escape lookalikes,
    // then encode as UTF-8 into a buffer that is reused from cell to cell.
    void Text(lxw_row_t row, lxw_col_t column, const QString& text, CellStyle style)
    {
        QStringView view(text);
        // If the last unit that fits is the first half of a surrogate pair, the cut moves back by
        // one, since half a pair is no valid character.
        if (view.size() > kMaxCellText)
            view = view.first(view.at(kMaxCellText - 1).isHighSurrogate() ? kMaxCellText - 1 : kMaxCellText);
        // A NUL would end the library's C string early; the format cannot hold one anyway.
        QString adjusted;
        if (view.contains(QChar(0))) {
            adjusted = view.toString().remove(QChar(0));
            view = adjusted;
        }
        // The library writes control characters as _xHHHH_; a text that already reads like one
        // keeps its underscore by escaping it in turn.
        if (view.contains(u"_x")) {
            // The lookahead consumes only the underscore, so one that closes a lookalike can also
            // open the next. "_x0041_" becomes "_x005F_x0041_", which reads back as the original
            // text.
            static const QRegularExpression lookalike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
            // The view may point into adjusted; toString makes its own copy before adjusted is
            // overwritten.
            adjusted = view.toString().replace(lookalike, QStringLiteral("_x005F_"));
            view = adjusted;
        }
        // One UTF-16 unit needs at most three bytes in UTF-8, and a surrogate pair needs four for
        // its two units. The extra byte is for the closing NUL.
        utf8_.resize(view.size() * 3 + 1);
        char* end = encoder_.appendToBuffer(utf8_.data(), view);
        *end = '\0';
        Check(worksheet_write_string(sheet_, row, column, utf8_.constData(), formats_.Get(style, NumberFormat::General)));
    }

    lxw_worksheet* sheet_;
    FormatCache& formats_;
    QStringEncoder encoder_{QStringEncoder::Utf8};
    QByteArray utf8_;
};

// The blocks that cover each row, for a walk down the rows in order.
template <typename Block>
class RowSweep {
public:
    // Sorts indices rather than blocks, because a block's index is also its place in the order of
    // assignment. The blocks are held by reference and must outlive the sweep.
    explicit RowSweep(const std::vector<Block>& blocks) : blocks_(blocks), order_(blocks.size())
    {
        for (size_t i = 0; i < order_.size(); ++i)
            order_[i] = i;
        std::stable_sort(order_.begin(), order_.end(),
                         [&](size_t a, size_t b) { return blocks_[a].rect.row < blocks_[b].rect.row; });
    }

    // The blocks that cover the row, in the order they were assigned; rows only ever increase.
    const std::vector<size_t>& At(qint32 row)
    {
        // Admits the blocks that start at or above the row, then drops those that end before it,
        // so the caller may also skip rows. The result refers to active_ and changes with the next
        // call.
        bool added = false;
        for (; next_ < order_.size() && blocks_[order_[next_]].rect.row <= row; ++next_, added = true)
            active_.push_back(order_[next_]);
        std::erase_if(active_, [&](size_t i) { return blocks_[i].rect.LastRow() < row; });
        // Blocks arrive by start row, but later assignments must come last. If block 0 covers rows
        // 5 to 9 and block 1 rows 1 to 6, row 5 finds {1, 0} and sorts it to {0, 1}. Dropping
        // blocks keeps the order, so only an addition calls for sorting.
        if (added)
            std::sort(active_.begin(), active_.end());
        return active_;
    }

    // The first row of the next block not yet reached.
    std::optional<qint32> NextStart() const
    {
        if (next_ < order_.size())
            return blocks_[order_[next_]].rect.row;
        return std::nullopt;
    }

    const Block& operator[](size_t i) const { return blocks_[i]; }

private:
    const std::vector<Block>& blocks_;
    std::vector<size_t> order_;
    std::vector<size_t> active_;
    size_t next_ = 0;
};

// Walks the rows that some block covers and writes each one from left to right. The two sweeps
// move down together, and the row buffers are reused to avoid an allocation per row.
class SheetWriter {
public:
    SheetWriter(const Worksheet& sheet, lxw_worksheet* target, FormatCache& formats)
        : values_(sheet.Values()), styles_(sheet.Styles()), cells_(target, formats)
    {
    }

    void WriteAll()
    {
        std::optional<qint32> row = EarliestStart();
        while (row && *row <= kMaxRows) {
            const auto& values = values_.At(*row);
            const auto& styles = styles_.At(*row);
            // In a gap the walk jumps to the next block's start: with blocks in rows 1 to 3 and in
            // row 100000, row 4 is found empty and row 100000 comes next. At has already taken in
            // every start up to this row, so the jump goes forward; with no block left, the row
            // becomes empty and the loop ends.
            if (values.empty() && styles.empty()) {
                row = EarliestStart();
                continue;
            }
            WriteRow(*row, values, styles);
            ++*row;
        }
    }

private:
    std::optional<qint32> EarliestStart() const
    {
        const auto a = values_.NextStart();
        const auto b = styles_.NextStart();
        if (a && b)
            return std::min(*a, *b);
        return a ? a : b;
    }

    void WriteRow(qint32 row, const std::vector<size_t>& values, const std::vector<size_t>& styles)
    {
        // The limits start reversed so that the first block sets both. At least one block covers
        // the row, so the width is never below 1.
        qint32 first = kMaxColumns;
        qint32 last = 1;
        for (const size_t i : values) {
            first = std::min(first, values_[i].rect.column);
            last = std::max(last, values_[i].rect.LastColumn());
        }
        for (const size_t i : styles) {
            first = std::min(first, styles_[i].rect.column);
            last = std::max(last, styles_[i].rect.LastColumn());
        }
        const size_t width = size_t(last - first + 1);
        // Records for each column the index of the value block that supplies it. Blocks come in
        // order of assignment, so a later one overwrites the earlier ones.
        owner_.assign(width, kNone);
        for (const size_t i : values)
            std::fill_n(owner_.begin() + (values_[i].rect.column - first), values_[i].rect.columns, i);
        // Styles merge setting by setting instead of replacing each other: a bold block followed
        // by a fill block over the same cell leaves it bold and filled.
        style_.assign(width, CellStyle{});
        for (const size_t i : styles) {
            const StyleBlock& block = styles_[i];
            for (qint32 c = block.rect.column; c <= block.rect.LastColumn(); ++c) {
                CellStyle& style = style_[size_t(c - first)];
                if (block.bold)
                    style.bold = *block.bold;
                if (block.fillRgb)
                    style.fill = *block.fillRgb;
            }
        }
        const lxw_row_t targetRow = lxw_row_t(row - 1);
        for (size_t k = 0; k < width; ++k) {
            const qint32 column = first + qint32(k);
            const lxw_col_t targetColumn = lxw_col_t(column - 1);
            if (owner_[k] == kNone) {
                cells_.Blank(targetRow, targetColumn, style_[k]);
                continue;
            }
            const ValueBlock& block = values_[owner_[k]];
            // Array elements count from 0 at the block's own top-left cell: in a block that starts
            // at C5, cell D7 takes element (2, 1). An empty element still owns its cell and hides
            // an earlier value.
            const Variant value = block.repeated ? block.values.At(0, 0)
                                                 : block.values.At(row - block.rect.row, column - block.rect.column);
            cells_.Write(targetRow, targetColumn, value, style_[k]);
        }
    }

    // No vector index reaches this value, so it can mark a column without a value block.
    static constexpr size_t kNone = size_t(-1);
    RowSweep<ValueBlock> values_;
    RowSweep<StyleBlock> styles_;
    CellWriter cells_;
    std::vector<size_t> owner_;
    std::vector<CellStyle> style_;
};

// Frees the workbook without writing the file, for the case that an exception leaves WriteXlsx
// before closing.
struct BookCloser {
    void operator()(lxw_workbook* book) const { lxw_workbook_free(book); }
};

} // namespace

void WriteXlsx(const Worksheet& sheet, const QByteArray& path, const QByteArray& tempFolder)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The option takes a non-const pointer, so it gets a local copy of the folder name.
    QByteArray folder = tempFolder;
    options.tmpdir = folder.data();
    std::unique_ptr<lxw_workbook, BookCloser> book(workbook_new_opt(path.constData(), &options));
    if (!book)
        Fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
    const QByteArray name = sheet.Name().toUtf8();
    lxw_worksheet* target = workbook_add_worksheet(book.get(), name.constData());
    if (!target)
        throw SheetError(QStringLiteral("Cannot create a temporary file in \"") + QString::fromLocal8Bit(tempFolder)
                         + u'"');
    FormatCache formats(book.get());
    SheetWriter(sheet, target, formats).WriteAll();
    // Closing writes the file and frees the workbook, whatever it returns; errno tells why it failed.
    errno = 0;
    // Ownership is released first because closing frees the workbook; the deleter would otherwise
    // free it a second time.
    const lxw_error closed = workbook_close(book.release());
    // Saved at once, since the calls that build the message may change errno.
    const int cause = errno;
    if (closed != LXW_NO_ERROR) {
        QString reason = QString::fromUtf8(lxw_strerror(closed));
        if (cause != 0)
            reason += QStringLiteral(" (") + qt_error_string(cause) + u')';
        throw SheetError(reason);
    }
}

} // namespace spreadsheet

/*
 * Packs each cell into one 64-bit number that points at characters in shared one-megabyte blocks.
 * Store appends a text to the last block and returns its number, Read turns a number back into a
 * string, and Forget moves the old bytes from the live count to the wasted one. Resize and SetText
 * forget what they drop, then let CompactIfWasteful decide on a rebuild. The number 0 stands for
 * an empty cell.
 */
#include "TextCells.h"

#include <cstring>

namespace {

// A cell: the byte offset of its characters (40 bits), a wide flag and the length in UTF-16 units
// (23 bits). A text too long for a block is kept whole in longTexts_, its index in place of the
// offset and the length all ones.
constexpr int kLengthBits = 23;
constexpr quint64 kLengthMask = (quint64(1) << kLengthBits) - 1;
constexpr quint64 kWide = quint64(1) << kLengthBits;
constexpr int kOffsetShift = kLengthBits + 1;
constexpr quint64 kLongText = kLengthMask;
constexpr size_t kBlockBytes = size_t(1) << 20;

qsizetype LengthOf(quint64 packed) { return qsizetype(packed & kLengthMask); }

size_t BytesOf(quint64 packed)
{
    const quint64 length = packed & kLengthMask;
    return length == kLongText ? 0 : size_t(length) * (packed & kWide ? 2 : 1);
}

bool WithinLatin1(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

void TextCells::Resize(int rows, int cols)
{
    if (cols != cols_) {
        std::vector<quint64> reshaped(size_t(rows) * size_t(cols));
        const int keptRows = std::min(rows, rows_);
        const int keptCols = std::min(cols, cols_);
        // Index still uses the old cols_ here, so cols_ may change only after this loop. Cells
        // outside the kept area are forgotten, and added ones start as 0.
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                const quint64 packed = cells_[Index(r, c)];
                if (r < keptRows && c < keptCols)
                    reshaped[size_t(r) * size_t(cols) + size_t(c)] = packed;
                else
                    Forget(packed);
            }
        cells_ = std::move(reshaped);
    } else {
        for (size_t i = size_t(rows) * size_t(cols); i < cells_.size(); ++i)
            Forget(cells_[i]);
        cells_.resize(size_t(rows) * size_t(cols));
        if (rows < rows_)
            cells_.shrink_to_fit();
    }
    rows_ = rows;
    cols_ = cols;
    CompactIfWasteful();
}

QString TextCells::Text(int row, int col) const
{
    return Read(cells_[Index(row, col)]);
}

void TextCells::SetText(int row, int col, QStringView text)
{
    quint64& cell = cells_[Index(row, col)];
    Forget(cell);
    cell = Store(text);
    CompactIfWasteful();
}

void TextCells::Clear()
{
    std::fill(cells_.begin(), cells_.end(), 0);
    blocks_.clear();
    used_ = 0;
    longTexts_.clear();
    liveBytes_ = 0;
    wastedBytes_ = 0;
}

quint64 TextCells::Store(QStringView text)
{
    if (text.isEmpty())
        return 0;
    const bool wide = !WithinLatin1(text);
    const size_t bytes = size_t(text.size()) * (wide ? 2 : 1);
    // The all-ones length marks a long text, so no ordinary text may have it. In practice the
    // block size decides first: a wide text goes this way above 524288 units.
    if (bytes > kBlockBytes || quint64(text.size()) >= kLongText) {
        longTexts_.emplace_back(text.toString());
        return (quint64(longTexts_.size() - 1) << kOffsetShift) | kLongText;
    }
    // After a 3-byte narrow text a wide one starts at 4, since Read views those bytes as QChar.
    const size_t start = wide ? (used_ + 1) & ~size_t(1) : used_; // UTF-16 units on even bytes
    if (blocks_.empty() || start + bytes > kBlockBytes) {
        // A new block holds any text that got this far, so the second call succeeds without a
        // third.
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
        used_ = 0;
        return Store(text);
    }
    char* target = blocks_.back().get() + start;
    if (wide) {
        std::memcpy(target, text.utf16(), bytes);
    } else {
        for (const QChar c : text)
            *target++ = char(c.unicode());
    }
    used_ = start + bytes;
    liveBytes_ += bytes;
    // A 5-character Latin-1 text at byte 10 of the second block gets offset 1048586 and length 5.
    const quint64 offset = quint64(blocks_.size() - 1) * kBlockBytes + start;
    return (offset << kOffsetShift) | (wide ? kWide : 0) | quint64(text.size());
}

QString TextCells::Read(quint64 packed) const
{
    if (packed == 0)
        return {};
    if ((packed & kLengthMask) == kLongText)
        return longTexts_[size_t(packed >> kOffsetShift)];
    const quint64 offset = packed >> kOffsetShift;
    const char* start = blocks_[size_t(offset / kBlockBytes)].get() + offset % kBlockBytes;
    if (packed & kWide)
        return QString(reinterpret_cast<const QChar*>(start), LengthOf(packed));
    return QString::fromLatin1(start, LengthOf(packed));
}

void TextCells::Forget(quint64 packed)
{
    if ((packed & kLengthMask) == kLongText) {
        // The slot itself stays, because other cells hold indices into this list.
        longTexts_[size_t(packed >> kOffsetShift)] = QString();
        return;
    }
    const size_t bytes = BytesOf(packed);
    liveBytes_ -= bytes;
    wastedBytes_ += bytes;
}

void TextCells::CompactIfWasteful()
{
    // Rebuilding needs at least 8 MB of waste and more waste than live text, so small tables are
    // not copied over and over.
    if (wastedBytes_ <= liveBytes_ || wastedBytes_ < 8 * kBlockBytes)
        return;
    // Copying through Read and Store leaves out old characters and emptied long-text slots, and
    // the counts start again with no waste.
    TextCells compact;
    compact.rows_ = rows_;
    compact.cols_ = cols_;
    compact.cells_.resize(cells_.size());
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i] != 0)
            compact.cells_[i] = compact.Store(Read(cells_[i]));
    *this = std::move(compact);
}

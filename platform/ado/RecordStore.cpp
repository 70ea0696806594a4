/*
 * Stores each cell as a one-byte tag and a 64-bit payload at the same row index of two arrays. The
 * payload is the value itself for numbers, a packed offset and length for a pooled text, or an
 * index into a side list for a blob or an overlong text. The Append methods and Set encode, At
 * decodes, and both must agree on the tags. RecordStore counts rows apart from the cells, so a row
 * is complete only when each column has its cell and CommitRow has run.
 */
#include "RecordStore.h"

#include <cstring>

namespace ado {
namespace {

using runtime::Variant;

// Internal tags: the variant type; for a text, one bit marks UTF-16 bytes (else UTF-8) and the high
// bit a text kept whole outside the pool.
constexpr quint8 kNullTag = runtime::vbNull;
// Has neither flag bit set, so the text tests cannot mistake it for a text.
constexpr quint8 kBytesTag = 0x1F;
constexpr quint8 kUtf16 = 0x40;
constexpr quint8 kOutOfPool = 0x80;
// Strips both flags and leaves the variant type: 0x48 becomes 8.
constexpr quint8 kTypeMask = 0x3F;
// A pooled text packs its length into the low 24 bits of the payload and its pool offset into the
// 40 bits above.
constexpr int kLengthBits = 24;
constexpr quint64 kMaxPooledLength = (quint64(1) << kLengthBits) - 1;
constexpr quint64 kMaxPoolOffset = (quint64(1) << (64 - kLengthBits)) - 1;

// Copies the bit pattern instead of converting the number, so fractions, infinities and NaN
// survive in an integer payload.
quint64 RealBits(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double BitsReal(quint64 bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

void ColumnCells::Reserve(qsizetype rows)
{
    types_.reserve(size_t(rows));
    payload_.reserve(size_t(rows));
}

void ColumnCells::AppendNull()
{
    types_.push_back(kNullTag);
    payload_.push_back(0);
}

// A negative value keeps its two's complement bits, and At gets it back by narrowing to the
// column's type.
void ColumnCells::AppendInteger(int varType, qint64 value)
{
    types_.push_back(quint8(varType));
    payload_.push_back(quint64(value));
}

void ColumnCells::AppendReal(int varType, double value)
{
    types_.push_back(quint8(varType));
    payload_.push_back(RealBits(value));
}

// The bytes must not lie in this column's own pool, since the pool may move while it grows.
std::pair<quint8, quint64> ColumnCells::PackText(int varType, bool utf16, const char* bytes, qsizetype byteCount)
{
    quint64 offset = pool_.size();
    // TextOf reads the pool through a QChar pointer, which needs an even offset: at pool size 5
    // one filler byte is added and the text starts at 6.
    if (utf16 && (offset & 1)) { // UTF-16 units on even bytes
        pool_.push_back(0);
        ++offset;
    }
    // A length or offset too large for its bits would spill into the other half of the payload, so
    // such a text is kept as a QString and the payload is its index.
    if (quint64(byteCount) > kMaxPooledLength || offset > kMaxPoolOffset) {
        longTexts_.push_back(utf16 ? QString(reinterpret_cast<const QChar*>(bytes), byteCount / 2)
                                   : QString::fromUtf8(bytes, byteCount));
        return {quint8(varType) | kOutOfPool, longTexts_.size() - 1};
    }
    pool_.Append(bytes, size_t(byteCount));
    // Three UTF-8 bytes at offset 10 give the payload (10 << 24) | 3 = 167772163.
    return {quint8(varType) | (utf16 ? kUtf16 : 0), (offset << kLengthBits) | quint64(byteCount)};
}

void ColumnCells::AppendPacked(std::pair<quint8, quint64> cell)
{
    types_.push_back(cell.first);
    payload_.push_back(cell.second);
}

void ColumnCells::AppendText(int varType, const char16_t* text, qsizetype length)
{
    AppendPacked(PackText(varType, true, reinterpret_cast<const char*>(text), length * 2));
}

void ColumnCells::AppendUtf8(int varType, const char* text, qsizetype length)
{
    AppendPacked(PackText(varType, false, text, length));
}

void ColumnCells::AppendBytes(const QByteArray& bytes)
{
    types_.push_back(kBytesTag);
    // The index is taken before the push, when the size is still the new blob's position.
    payload_.push_back(blobs_.size());
    blobs_.push_back(bytes);
}

// Empty is stored as Null and reads back as Null. Currency goes in as its scaled integer and
// Decimal as text, so neither passes through a double.
void ColumnCells::Append(const Variant& value)
{
    switch (value.Type()) {
    case runtime::vbEmpty:
    case runtime::vbNull:
        AppendNull();
        break;
    case runtime::vbSingle:
    case runtime::vbDouble:
    case runtime::vbDate:
        AppendReal(value.Type(), value.Type() == runtime::vbDate ? value.DateValue() : value.ToDouble());
        break;
    case runtime::vbString:
    case runtime::vbDecimal:
        AppendText(value.Type(), reinterpret_cast<const char16_t*>(value.Text().utf16()), value.Text().size());
        break;
    case runtime::vbByteArray:
        AppendBytes(value.ToBytes());
        break;
    case runtime::vbCurrency:
        AppendInteger(value.Type(), value.CurrencyScaled());
        break;
    case runtime::vbBoolean:
        AppendInteger(value.Type(), value.ToBool() ? 1 : 0);
        break;
    default:
        AppendInteger(value.Type(), value.ToInt64());
        break;
    }
}

bool ColumnCells::IsNullAt(qsizetype row) const
{
    return types_[size_t(row)] == kNullTag;
}

Variant ColumnCells::At(qsizetype row) const
{
    const quint8 tag = types_[size_t(row)];
    const quint64 bits = payload_[size_t(row)];
    if (tag == kBytesTag)
        return Variant(blobs_[size_t(bits)]);
    // A pooled UTF-8 text carries no flag, so it is recognised by its type alone.
    if (tag & (kOutOfPool | kUtf16) || tag == runtime::vbString || tag == runtime::vbDecimal) {
        const QString text = TextOf(tag, bits);
        return (tag & kTypeMask) == runtime::vbDecimal ? Variant::Decimal(text) : Variant(text);
    }
    switch (tag) {
    case runtime::vbNull: return Variant::Null();
    case runtime::vbInteger: return Variant(qint16(bits));
    case runtime::vbLong: return Variant(qint32(bits));
    case runtime::vbLongLong: return Variant(qint64(bits));
    case runtime::vbByte: return Variant::Byte(quint8(bits));
    case runtime::vbBoolean: return Variant(bits != 0);
    case runtime::vbCurrency: return Variant::Currency(qint64(bits));
    case runtime::vbSingle: return Variant(float(BitsReal(bits)));
    case runtime::vbDouble: return Variant(BitsReal(bits));
    case runtime::vbDate: return Variant::Date(BitsReal(bits));
    default: return Variant();
    }
}

// The result is a copy, so it stays valid when the pool grows or the column goes away.
QString ColumnCells::TextOf(quint8 tag, quint64 bits) const
{
    if (tag & kOutOfPool)
        return longTexts_[size_t(bits)];
    const char* start = pool_.data() + (bits >> kLengthBits);
    const qsizetype bytes = qsizetype(bits & kMaxPooledLength);
    return tag & kUtf16 ? QString(reinterpret_cast<const QChar*>(start), bytes / 2) : QString::fromUtf8(start, bytes);
}

// Encodes the value in a one-cell column first, then moves any text or blob into this column's own
// storage, because offsets and indexes of the temporary mean nothing here. The old content stays
// where it was, unreferenced, so the positions held by other cells remain right.
void ColumnCells::Set(qsizetype row, const Variant& value)
{
    ColumnCells single;
    single.Append(value);
    std::pair<quint8, quint64> cell{single.types_[0], single.payload_[0]};
    if (cell.first == kBytesTag) {
        cell.second = blobs_.size();
        blobs_.push_back(single.blobs_[0]);
    } else if (cell.first & kOutOfPool) {
        cell.second = longTexts_.size();
        longTexts_.push_back(single.longTexts_[0]);
    } else if ((cell.first & kTypeMask) == runtime::vbString || (cell.first & kTypeMask) == runtime::vbDecimal) {
        cell = PackText(cell.first & kTypeMask, cell.first & kUtf16, single.pool_.data() + (cell.second >> kLengthBits),
                        qsizetype(cell.second & kMaxPooledLength));
    }
    types_[size_t(row)] = cell.first;
    payload_[size_t(row)] = cell.second;
}

qsizetype ColumnCells::ByteSize() const
{
    // Flat arrays count by capacity, with 8 bytes for each payload slot.
    qsizetype size = qsizetype(types_.capacity() + payload_.capacity() * 8 + pool_.capacity());
    for (const QString& text : longTexts_)
        size += 24 + text.size() * 2;
    for (const QByteArray& bytes : blobs_)
        size += 24 + bytes.size();
    return size;
}

// Each column gets its cell before the row is counted, which keeps the columns equally long.
void RecordStore::AppendNullRow()
{
    for (ColumnCells& column : columns_)
        column.AppendNull();
    CommitRow();
}

qsizetype RecordStore::ByteSize() const
{
    qsizetype size = 0;
    for (const ColumnCells& column : columns_)
        size += column.ByteSize();
    return size;
}

} // namespace ado

/*
 * Stores a result column by column, with a type tag and a 64-bit payload for each cell. Numbers
 * and dates sit in the payload itself; for texts and byte arrays it says where the content lies,
 * in the shared pool or in a side vector. The Append methods write this form, At turns it back
 * into a Variant, and Set replaces a cell in place. A row counts once CommitRow is called, so the
 * caller must first give every column one cell.
 */
#include "RecordStore.h"

#include <QStringDecoder>
#include <cstring>

namespace ado {
namespace {

using runtime::Variant;

// Internal tags: the variant type, with the high bit marking a text kept outside the pool.
constexpr quint8 kNullTag = runtime::vbNull;
// Byte arrays get a tag of their own, without the high bit, so At can tell them from an
// out-of-pool text.
constexpr quint8 kBytesTag = 0x1F;
constexpr quint8 kOutOfPool = 0x80;
constexpr int kLengthBits = 24;
// A pooled text packs its offset into the upper 40 bits and its length into the lower 24, so the
// longest one has 16777215 units.
constexpr quint64 kMaxPooledLength = (quint64(1) << kLengthBits) - 1;
constexpr quint64 kMaxPoolOffset = (quint64(1) << (64 - kLengthBits)) - 1;

// Copies the bit pattern; a numeric cast to an integer would drop the fraction.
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

// Makes room for tags and payloads; the text pool still grows as texts arrive.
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

// A negative value survives the unsigned payload: -1 is stored with all bits set, and At narrows
// it back to -1.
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

// Stores the text and returns the payload for it, with the matching tag in the last argument; the
// caller must keep both together. Three units added at offset 5 give (5 << 24) | 3 = 83886083. If
// length or offset does not fit its bits, the text goes to longTexts_ and the payload is its index
// there.
quint64 ColumnCells::PackText(int varType, const char16_t* text, qsizetype length, quint8& tag)
{
    const quint64 offset = pool_.size();
    if (quint64(length) > kMaxPooledLength || offset > kMaxPoolOffset) {
        tag = quint8(varType) | kOutOfPool;
        longTexts_.emplace_back(reinterpret_cast<const QChar*>(text), length);
        return longTexts_.size() - 1;
    }
    tag = quint8(varType);
    pool_.insert(pool_.end(), text, text + length);
    return (offset << kLengthBits) | quint64(length);
}

void ColumnCells::AppendText(int varType, const char16_t* text, qsizetype length)
{
    quint8 tag = 0;
    const quint64 packed = PackText(varType, text, length, tag);
    types_.push_back(tag);
    payload_.push_back(packed);
}

void ColumnCells::AppendUtf8(int varType, const char* text, qsizetype length)
{
    const quint64 offset = pool_.size();
    if (quint64(length) > kMaxPooledLength || offset > kMaxPoolOffset) {
        const QString decoded = QString::fromUtf8(text, length);
        AppendText(varType, reinterpret_cast<const char16_t*>(decoded.utf16()), decoded.size());
        return;
    }
    // Decoded straight into the pool: a text never has more UTF-16 units than UTF-8 bytes.
    pool_.resize(offset + quint64(length));
    // Plain ASCII is widened byte by byte, and the decoder starts at the first byte of 0x80 or
    // more.
    qsizetype decoded = 0;
    while (decoded < length && static_cast<unsigned char>(text[decoded]) < 0x80) {
        pool_[offset + quint64(decoded)] = char16_t(text[decoded]);
        ++decoded;
    }
    if (decoded < length) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QChar* start = reinterpret_cast<QChar*>(pool_.data() + offset + quint64(decoded));
        QChar* end = decoder.appendToBuffer(start, QByteArrayView(text + decoded, length - decoded));
        decoded += end - start;
        // Gives back the units that multi-byte characters did not need. For "aé", 3 bytes reserve
        // 3 units and 2 remain. Without this the next text would still be found, but the gap would
        // stay in the pool.
        pool_.resize(offset + quint64(decoded));
    }
    types_.push_back(quint8(varType));
    payload_.push_back((offset << kLengthBits) | quint64(decoded));
}

void ColumnCells::AppendBytes(const QByteArray& bytes)
{
    types_.push_back(kBytesTag);
    // The index is the count before the push, so these two lines must keep their order.
    payload_.push_back(blobs_.size());
    blobs_.push_back(bytes);
}

// Picks the stored form by the value's type. Empty becomes Null, a decimal is kept as text so that
// its digits are not rounded, and currency is kept as its scaled integer.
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
    // Tested before the switch, because a tag with the high bit set matches none of its cases.
    if (tag & kOutOfPool) {
        const QString& text = longTexts_[size_t(bits)];
        return (tag & ~kOutOfPool) == runtime::vbDecimal ? Variant::Decimal(text) : Variant(text);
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
    case runtime::vbString:
    case runtime::vbDecimal: {
        const qsizetype length = qsizetype(bits & kMaxPooledLength);
        // This constructor copies the characters, so the returned value stays valid when the pool
        // grows and moves.
        const QString text(reinterpret_cast<const QChar*>(pool_.data() + (bits >> kLengthBits)), length);
        return tag == runtime::vbDecimal ? Variant::Decimal(text) : Variant(text);
    }
    default: return Variant();
    }
}

// Converts the value through a one-cell column, so that Append's rules hold here too, then moves
// the content into this column. The row must exist already. The former text or bytes stay in the
// pool or side vector without a cell pointing to them, so repeated writes add memory.
void ColumnCells::Set(qsizetype row, const Variant& value)
{
    ColumnCells single;
    single.Append(value);
    quint8 tag = single.types_[0];
    quint64 bits = single.payload_[0];
    if (tag == kBytesTag) {
        // Index and offset in the temporary column refer to its own storage and have to be worked
        // out again for this one.
        bits = blobs_.size();
        blobs_.push_back(single.blobs_[0]);
    } else if (tag == runtime::vbString || tag == runtime::vbDecimal) {
        // PackText decides anew whether the text fits, since this pool may be much fuller than the
        // temporary one.
        bits = PackText(tag, single.pool_.data(), qsizetype(single.pool_.size()), tag);
    } else if (tag & kOutOfPool) {
        bits = longTexts_.size();
        longTexts_.push_back(single.longTexts_[0]);
    }
    types_[size_t(row)] = tag;
    payload_[size_t(row)] = bits;
}

qsizetype ColumnCells::ByteSize() const
{
    // Counts reserved capacity rather than used size, so spare room from growth is included.
    qsizetype size = qsizetype(types_.capacity() + payload_.capacity() * 8 + pool_.capacity() * 2);
    for (const QString& text : longTexts_)
        size += 24 + text.size() * 2;
    for (const QByteArray& bytes : blobs_)
        size += 24 + bytes.size();
    return size;
}

// Adds one Null to each column before counting the row, which keeps the columns as long as
// RowCount says.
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

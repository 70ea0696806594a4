#include "PropertyBlob.h"

#include "MdbDatabase.h"

#include <vector>

namespace ado::access {
namespace {

constexpr int kNamesChunk = 0x80;
constexpr int kLastBlockChunk = 0x02;

// A window on the blob read front to back; every length is checked against what is left.
class Reader {
public:
    Reader(const unsigned char* data, qsizetype size) : data_(data), size_(size) {}

    qsizetype Left() const { return size_ - pos_; }
    qint64 Number(int bytes)
    {
        const qint64 value = LittleEndian(data_ + pos_, bytes);
        pos_ += bytes;
        return value;
    }
    QString Utf16(qsizetype bytes)
    {
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data_ + pos_), bytes / 2);
        pos_ += bytes;
        return text;
    }
    // The next bytes as a window of their own, stepped over here.
    Reader Take(qsizetype bytes)
    {
        const Reader part(data_ + pos_, bytes);
        pos_ += bytes;
        return part;
    }

private:
    const unsigned char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

std::vector<QString> ReadNames(Reader chunk)
{
    std::vector<QString> names;
    while (chunk.Left() >= 2) {
        const qint64 length = quint16(chunk.Number(2));
        if (length > chunk.Left())
            break;
        names.push_back(chunk.Utf16(length));
    }
    return names;
}

// A block of one object's or one column's properties: the column's name (none for the object
// itself), then entries of length, flags, type, name index, value length and value.
void ReadBlock(Reader block, const std::vector<QString>& names, const QString& property,
               QHash<QString, qint64>& found)
{
    if (block.Left() < 6)
        return;
    block.Number(4);
    const qint64 nameLength = quint16(block.Number(2));
    if (nameLength > block.Left())
        return;
    const QString column = block.Utf16(nameLength);
    while (block.Left() >= 8) {
        const qint64 length = quint16(block.Number(2));
        if (length < 8 || length - 2 > block.Left())
            return;
        Reader entry = block.Take(length - 2);
        entry.Number(2); // flags and the value's type
        const qint64 nameIndex = quint16(entry.Number(2));
        const qint64 valueLength = quint16(entry.Number(2));
        if (!column.isEmpty() && size_t(nameIndex) < names.size() && names[size_t(nameIndex)] == property
            && valueLength >= 1 && valueLength <= 8 && valueLength <= entry.Left())
            found.insert(column, entry.Number(int(valueLength)));
    }
}

} // namespace

QHash<QString, qint64> ColumnIntegerProperty(const QByteArray& blob, const QString& property)
{
    QHash<QString, qint64> found;
    if (!blob.startsWith(QByteArray("MR2\0", 4)))
        return found;
    Reader reader(reinterpret_cast<const unsigned char*>(blob.constData()), blob.size());
    reader.Number(4);
    std::vector<QString> names;
    while (reader.Left() >= 6) {
        const qint64 length = quint32(reader.Number(4));
        if (length < 6 || length - 4 > reader.Left())
            break;
        Reader chunk = reader.Take(length - 4);
        const int type = int(chunk.Number(2));
        if (type == kNamesChunk)
            names = ReadNames(chunk);
        else if (type <= kLastBlockChunk)
            ReadBlock(chunk, names, property, found);
    }
    return found;
}

} // namespace ado::access

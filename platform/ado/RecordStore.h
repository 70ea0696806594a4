#pragma once

#include "FlatArray.h"
#include "Variant.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace ado {

// The cells of one column, kept compactly: a type byte and 8 bytes a cell, texts in one byte pool
// as they came (UTF-8 from SQLite, UTF-16 from others), turned into a QString only when read.
class ColumnCells {
public:
    qsizetype Size() const { return qsizetype(types_.size()); }
    void Reserve(qsizetype rows);

    void Append(const runtime::Variant& value);
    void AppendNull();
    void AppendInteger(int varType, qint64 value);
    void AppendReal(int varType, double value);
    void AppendText(int varType, const char16_t* text, qsizetype length);
    void AppendUtf8(int varType, const char* text, qsizetype length);
    void AppendBytes(const QByteArray& bytes);

    runtime::Variant At(qsizetype row) const;
    bool IsNullAt(qsizetype row) const;
    void Set(qsizetype row, const runtime::Variant& value);

    // Memory held, in bytes, for the benchmarks.
    qsizetype ByteSize() const;

private:
    // Puts a text's bytes in the pool (or, when too long for it, keeps it whole); returns the
    // cell's tag and payload.
    std::pair<quint8, quint64> PackText(int varType, bool utf16, const char* bytes, qsizetype byteCount);
    void AppendPacked(std::pair<quint8, quint64> cell);
    QString TextOf(quint8 tag, quint64 bits) const;

    FlatArray<quint8> types_;
    FlatArray<quint64> payload_;
    FlatArray<char> pool_;
    std::vector<QString> longTexts_;
    std::vector<QByteArray> blobs_;
};

// All rows of a result, column by column.
class RecordStore {
public:
    explicit RecordStore(qsizetype columnCount = 0) : columns_(size_t(columnCount)) {}

    qsizetype ColumnCount() const { return qsizetype(columns_.size()); }
    qsizetype RowCount() const { return rows_; }
    ColumnCells& Column(qsizetype index) { return columns_[size_t(index)]; }
    const ColumnCells& Column(qsizetype index) const { return columns_[size_t(index)]; }
    runtime::Variant At(qsizetype row, qsizetype column) const { return Column(column).At(row); }

    // Ends a row that the caller has appended to every column.
    void CommitRow() { ++rows_; }
    void AppendNullRow();

    qsizetype ByteSize() const;

private:
    std::vector<ColumnCells> columns_;
    qsizetype rows_ = 0;
};

} // namespace ado

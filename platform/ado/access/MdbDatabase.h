#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

typedef struct S_MdbTableDef MdbTableDef;

namespace ado::access {

class JetText;

// An object of the file's catalog, in the order the file lists it.
struct CatalogObject {
    QString name;
    int type = 0;       // libmdb's MDB_TABLE, MDB_QUERY, ...
    qint64 id = 0;      // the low 24 bits of the object's id
    qint64 flags = 0;
    bool system = false;
    int catalogIndex = -1; // position in libmdb's catalog
    // The field of the object's property blob as its catalog row holds it (see LongValue), kept for
    // tables that may compute columns.
    QByteArray propertiesField;
};

// The "Date/Time Extended" type of Access 2019, which libmdb does not name.
constexpr int kExtendedDateTime = 0x14;

// One column of a table as the file declares it.
struct ColumnDef {
    QString name;
    int type = 0;       // libmdb's MDB_TEXT, MDB_LONGINT, ...; of a calculated column, its result's
    int size = 0;       // bytes as stored
    int precision = 0;
    int scale = 0;
    bool calculated = false; // its cells hold the stored result of an expression, wrapped
};

// One cell of the current row, straight from the page: no conversion yet.
struct RawCell {
    const unsigned char* data = nullptr;
    int size = 0;
    int start = 0;      // offset into the page, for libmdb's own decoders
    bool isNull = true;
    bool boolValue = false;
};

// A signed little-endian integer of 1 to 8 bytes, as the file stores numbers.
qint64 LittleEndian(const unsigned char* p, int bytes);

// An Access file opened read-only through libmdb. Everything that reaches libmdb is checked
// against the file's real size first, and every walk over pages is bounded, because libmdb
// trusts what it reads.
class MdbDatabase {
public:
    explicit MdbDatabase(const QString& path);
    ~MdbDatabase();
    MdbDatabase(const MdbDatabase&) = delete;
    MdbDatabase& operator=(const MdbDatabase&) = delete;

    const QString& Path() const { return path_; }
    bool IsJet3() const { return jet3_; }
    // Calculated columns came with Access 2010.
    bool HasCalculatedColumns() const;
    int PageSize() const { return pageSize_; }
    qint64 PageCount() const { return pageCount_; }
    const std::vector<CatalogObject>& Catalog() const { return catalog_; }
    const JetText& Text() const { return *text_; }

    struct Handle;
    Handle& Native() { return *handle_; }

    // The bytes of a memo or OLE value whose field holds these bytes, gathered from its long-value pages.
    QByteArray LongValue(const unsigned char* field, int size);

    // The "damaged file" error, naming this file.
    [[noreturn]] void RaiseDamaged(const QString& detail) const;

private:
    QString path_;
    bool jet3_ = false;
    int version_ = 0;
    int pageSize_ = 4096;
    qint64 pageCount_ = 0;
    std::unique_ptr<Handle> handle_;
    std::unique_ptr<JetText> text_;
    std::vector<CatalogObject> catalog_;

    void ReadCatalog();
};

// Walks the rows of one table, page by page, handing out raw cells.
class TableScan {
public:
    TableScan(MdbDatabase& database, const CatalogObject& object);
    ~TableScan();
    TableScan(const TableScan&) = delete;
    TableScan& operator=(const TableScan&) = delete;

    const std::vector<ColumnDef>& Columns() const { return columns_; }
    // Moves to the next live row; false at the end.
    bool Next();
    const RawCell& Cell(int column) const { return cells_[size_t(column)]; }
    // The bytes of a memo or OLE value, gathered from its long-value pages; of a calculated memo,
    // the result inside.
    QByteArray LongValue(int column);
    // A decimal value as text, through libmdb's own decoder.
    QString DecimalText(int column);

private:
    bool CrackRow(int row);
    void FindCalculatedColumns(const CatalogObject& object);
    // libmdb walks a table's usage map unchecked: a map too short for its kind reads past its end,
    // and a map page outside the file ends the process.
    void CheckUsageMap(const CatalogObject& object) const;
    // Points a calculated column's cell at the value inside its wrapper.
    void Unwrap(RawCell& cell) const;

    MdbDatabase& database_;
    MdbTableDef* table_ = nullptr;
    std::vector<ColumnDef> columns_;
    std::vector<int> order_;     // cell index of each of libmdb's fields
    std::vector<RawCell> cells_;
    std::vector<unsigned char> visited_;
    bool started_ = false;
    int rowsOnPage_ = 0;
    int row_ = 0;
    qint64 pagesRead_ = 0;
};

} // namespace ado::access

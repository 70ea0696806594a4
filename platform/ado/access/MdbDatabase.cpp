/*
 * Reads the catalog, rows and long values of an Access file through libmdb, checking page numbers,
 * offsets and lengths before they are followed. MdbDatabase checks the header, opens the file and
 * reads the catalog with a TableScan of its own. A TableScan reads one table's definition, then
 * Next moves to a row and fills the cells, after which LongValue and DecimalText convert single
 * columns. Scans share the page buffer of the one libmdb handle: cells point into it, so two scans
 * of a database must not be interleaved, and the database must outlive its scans.
 */
#include "MdbDatabase.h"

#include "AccessErrors.h"
#include "JetText.h"
#include "PropertyBlob.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mdbtools.h>

namespace ado::access {

// The entries sit in a deque because adding to its end leaves the earlier ones where they are.
// ReadCatalog adds entries while its own scan still uses the first one, which a vector could move.
struct MdbDatabase::Handle {
    MdbHandle* mdb = nullptr;
    std::deque<MdbCatalogEntry> entries; // the catalog as libmdb's table reader wants it
    ~Handle()
    {
        // mdb is null when mdb_open failed.
        if (mdb)
            mdb_close(mdb);
    }
};

namespace {

// The low 13 bits of a row's start are its offset in the page; the bits above them are flags.
constexpr int kOffsetMask = 0x1fff;
constexpr unsigned kDeletedRow = 0x4000;
constexpr int kMemoHeader = MDB_MEMO_OVERHEAD;
// The definition of MSysObjects, where every catalog starts.
constexpr int kCatalogPage = 2;
// A calculated value: 16 bytes, the value's length in 4, the value, then 3 more bytes.
constexpr int kCalculatedLengthOffset = 16;
constexpr int kCalculatedValueOffset = 20;
// The column flag, in the byte after the usual flags, that marks a calculated column.
constexpr unsigned char kCalculatedFlags = 0xC0;

// LittleEndian extends the sign, and the cast takes that back: FF FF FF FF gives 4294967295 and
// not -1.
quint32 Le32(const unsigned char* p)
{
    return quint32(LittleEndian(p, 4));
}

// What the first page says about the file, read before libmdb sees it.
struct Header {
    // Stays false for a file that is too short or lacks the signature.
    bool access = false;
    int version = 0;
};

Header ReadHeader(QFile& file)
{
    const QByteArray head = file.read(0x20);
    Header header;
    // The version is the byte at 0x14, so at least 0x15 bytes are needed.
    if (head.size() < 0x15 || head.at(0) != 0 || head.at(1) != 1 || head.at(2) != 0 || head.at(3) != 0)
        return header;
    const QByteArray magic = head.mid(4, 15);
    header.access = magic == QByteArray("Standard Jet DB") || magic == QByteArray("Standard ACE DB");
    // char may be signed, so the byte is made unsigned before it widens to int.
    header.version = static_cast<unsigned char>(head.at(0x14));
    return header;
}

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// libmdb turns Jet 3 column names into UTF-8 from the code page its environment names, CP1252
// unless told otherwise; point it at the file's own code page.
void UseCodePageForNames(MdbHandle* mdb, const QByteArray& codePage)
{
    static const char kVariable[] = "MDB_JET3_CHARSET";
    // qgetenv gives an empty value both for an unset variable and for an empty one; had tells them
    // apart when the old state is put back.
    const QByteArray before = qgetenv(kVariable);
    const bool had = qEnvironmentVariableIsSet(kVariable);
    qputenv(kVariable, codePage);
    // The converter has to be reopened while the variable is set, since one opened earlier keeps
    // the old code page.
    mdb_iconv_close(mdb);
    mdb_iconv_init(mdb);
    if (had)
        qputenv(kVariable, before);
    else
        qunsetenv(kVariable);
}

} // namespace

// Reads 1 to 8 bytes, lowest first, as a signed number. The shift up puts the value's top bit into
// the sign and the shift back spreads it: FE FF with 2 bytes is 0xFFFE, and shifting by 48 both
// ways gives -2. With 0 bytes the shift would be 64, which is undefined.
qint64 LittleEndian(const unsigned char* p, int bytes)
{
    quint64 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    const int shift = 64 - 8 * bytes;
    return qint64(value << shift) >> shift;
}

// Goes from the cheapest check to the dearest: signature, version and length are settled before
// libmdb opens the file. Each failure throws, so a constructed object has a readable catalog.
MdbDatabase::MdbDatabase(const QString& path) : path_(path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw MissingFile(path);
    const Header header = ReadHeader(file);
    if (!header.access)
        throw UnrecognizedFormat(path);
    if (header.version > MDB_VER_ACCDB_2019)
        RaiseDamaged(QStringLiteral("unknown file version %1").arg(header.version));
    jet3_ = header.version == MDB_VER_JET3;
    version_ = header.version;
    pageSize_ = jet3_ ? 2048 : 4096;
    const qint64 size = file.size();
    file.close();
    // The file must be whole pages and must contain page 2. With 4096-byte pages 12288 bytes pass,
    // while 8192 hold only pages 0 and 1 and are refused.
    if (size % pageSize_ != 0 || size / pageSize_ <= kCatalogPage)
        RaiseDamaged(QStringLiteral("the file is cut short"));
    pageCount_ = size / pageSize_;

    handle_ = std::make_unique<Handle>();
    handle_->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle_->mdb)
        RaiseDamaged(QStringLiteral("the header cannot be read"));
    MdbHandle* mdb = handle_->mdb;
    // All later bounds checks use pageSize_, so it must agree with the buffer libmdb works with.
    if (mdb->fmt->pg_size != pageSize_)
        RaiseDamaged(QStringLiteral("the page size does not match the version"));
    text_ = std::make_unique<JetText>(jet3_, mdb->f->code_page);
    // Must come before ReadCatalog, which is the first to read column names.
    if (jet3_ && text_->CodePageName() != "CP1252")
        UseCodePageForNames(mdb, text_->CodePageName());

    // The catalog page must be a table definition before anything walks it.
    if (mdb_read_pg(mdb, kCatalogPage) != pageSize_ || mdb->pg_buf[0] != MDB_PAGE_TABLE)
        RaiseDamaged(QStringLiteral("the catalog is missing"));
    ReadCatalog();
}

// Reads MSysObjects with the bounded scan rather than libmdb's catalog reader, which also parses
// every object's property blob and can run away on a damaged one.
void MdbDatabase::ReadCatalog()
{
    MdbHandle* mdb = handle_->mdb;
    // Entry 0 is MSysObjects itself, made by hand because its scan needs an entry before the
    // catalog has been read. The bootstrap object refers to it by index 0.
    MdbCatalogEntry& systemObjects = handle_->entries.emplace_back();
    systemObjects.mdb = mdb;
    std::snprintf(systemObjects.object_name, sizeof systemObjects.object_name, "MSysObjects");
    systemObjects.object_type = MDB_TABLE;
    systemObjects.table_pg = kCatalogPage;
    const CatalogObject bootstrap{QStringLiteral("MSysObjects"), MDB_TABLE, kCatalogPage, 0, true, 0, {}};

    TableScan scan(*this, bootstrap);
    // Columns are found by name, and -1 means not found. LvProp may be missing; the other four are
    // required.
    int id = -1, name = -1, type = -1, flags = -1, properties = -1;
    for (int c = 0; c < int(scan.Columns().size()); ++c) {
        const QString& column = scan.Columns()[size_t(c)].name;
        if (column == u"Id") id = c;
        else if (column == u"Name") name = c;
        else if (column == u"Type") type = c;
        else if (column == u"Flags") flags = c;
        else if (column == u"LvProp") properties = c;
    }
    if (id < 0 || name < 0 || type < 0 || flags < 0)
        RaiseDamaged(QStringLiteral("the catalog lacks its columns"));
    // A null or too short cell counts as 0, so nothing is read past its end.
    const auto number = [&](int column, int bytes) -> qint64 {
        const RawCell& cell = scan.Cell(column);
        return cell.isNull || cell.size < bytes ? 0 : LittleEndian(cell.data, bytes);
    };
    while (scan.Next()) {
        const RawCell& nameCell = scan.Cell(name);
        if (nameCell.isNull)
            continue;
        CatalogObject object;
        object.name = text_->Decode(nameCell.data, nameCell.size);
        object.type = int(number(type, 2) & 0x7f);
        // The low 24 bits are the page of a table's definition, which TableScan checks against the
        // file before use.
        object.id = number(id, 4) & 0x00ffffff;
        object.flags = quint32(number(flags, 4));
        // Either a flag bit or the name prefix is enough to make an object a system one.
        object.system = (object.flags & 0x80000002) != 0 || object.name.startsWith(u"MSys", Qt::CaseInsensitive);
        // A calculated column's result type lives only among the table's properties, read when needed.
        if (HasCalculatedColumns() && object.type == MDB_TABLE && !object.system && properties >= 0) {
            // The bytes are copied, since the cell points into the page buffer and the next page
            // read overwrites it. This is only the field; LongValue later follows it to the
            // properties.
            const RawCell& field = scan.Cell(properties);
            if (!field.isNull)
                object.propertiesField = QByteArray(reinterpret_cast<const char*>(field.data), field.size);
        }
        // Taken before the entry is added, so it is the index of the entry that comes next.
        object.catalogIndex = int(handle_->entries.size());
        MdbCatalogEntry& entry = handle_->entries.emplace_back();
        entry.mdb = mdb;
        // libmdb's name field has a fixed size and a long name is cut there; object.name keeps all
        // of it.
        std::snprintf(entry.object_name, sizeof entry.object_name, "%s", object.name.toUtf8().constData());
        entry.object_type = object.type;
        entry.table_pg = static_cast<unsigned long>(object.id);
        entry.flags = int(object.flags);
        catalog_.push_back(std::move(object));
    }
}

// Defined here because deleting the handle needs the complete Handle type.
MdbDatabase::~MdbDatabase() = default;

bool MdbDatabase::HasCalculatedColumns() const
{
    return version_ >= MDB_VER_ACCDB_2010;
}

// Gives the bytes of a memo or binary value from the field stored in the row. The field's first
// number holds the form in its top 8 bits and the length in the low 24. The value follows in the
// field itself, lies in one row elsewhere, or is a chain of rows. A field too short for its header
// gives an empty result.
QByteArray MdbDatabase::LongValue(const unsigned char* field, int size)
{
    if (size < kMemoHeader)
        return QByteArray();
    MdbHandle* mdb = handle_->mdb;
    const quint32 header = Le32(field);
    const quint32 declared = header & 0x00ffffff;
    // Stored in the row itself: everything after the header is the value, and the declared length
    // is not consulted.
    if (header & 0x80000000u)
        return QByteArray(reinterpret_cast<const char*>(field + kMemoHeader), size - kMemoHeader);

    // An address is a page number above 8 bits of row number: 0x00012A03 is page 298, row 3. The
    // row must end inside the page, so callers can copy length bytes from offset. The page belongs
    // to libmdb, so its bytes are copied before the next part is read.
    const auto readPart = [&](quint32 pageRow, int& offset, size_t& length) -> const unsigned char* {
        if ((pageRow >> 8) == 0 || qint64(pageRow >> 8) >= pageCount_)
            RaiseDamaged(QStringLiteral("a long value points outside the file"));
        void* buffer = nullptr;
        if (mdb_find_pg_row(mdb, int(pageRow), &buffer, &offset, &length) != 0
            || offset + qint64(length) > pageSize_)
            RaiseDamaged(QStringLiteral("a long value cannot be read"));
        return static_cast<const unsigned char*>(buffer);
    };

    quint32 pageRow = Le32(field + 4);
    int offset = 0;
    size_t length = 0;
    if (header & 0x40000000u) {
        const unsigned char* page = readPart(pageRow, offset, length);
        // The shorter of the stored and the declared length counts, so a wrong length cannot read
        // past the row.
        return QByteArray(reinterpret_cast<const char*>(page + offset), qsizetype(std::min<size_t>(length, declared)));
    }
    if (header & 0xff000000u)
        RaiseDamaged(QStringLiteral("a long value has an unknown form"));

    // Spread over several pages, each part starting with the address of the next.
    QByteArray value;
    value.reserve(qsizetype(declared));
    // An address of 0 ends the chain. With 5000 bytes declared and parts of 4004 and 1004 bytes,
    // the first gives 4000 after its 4-byte address and the second the remaining 1000.
    for (qint64 parts = 0; pageRow != 0; ++parts) {
        if (parts > pageCount_)
            RaiseDamaged(QStringLiteral("the parts of a long value form a loop"));
        const unsigned char* page = readPart(pageRow, offset, length);
        // There is no room for the next address, so the value ends here and may be shorter than
        // declared.
        if (length < 4)
            break;
        // The subtraction cannot wrap, because the loop ends as soon as the declared length is
        // reached.
        const size_t take = std::min<size_t>(length - 4, declared - quint32(value.size()));
        value.append(reinterpret_cast<const char*>(page + offset + 4), qsizetype(take));
        if (quint32(value.size()) >= declared)
            break;
        pageRow = Le32(page + offset);
    }
    return value;
}

// Always throws; callers rely on that and carry on after the call without a return.
void MdbDatabase::RaiseDamaged(const QString& detail) const
{
    throw DamagedFile(path_, detail);
}

// Reads the table's definition and prepares one cell per column. The page number and page type are
// checked first, because libmdb would otherwise parse whatever the page holds.
TableScan::TableScan(MdbDatabase& database, const CatalogObject& object) : database_(database)
{
    MdbHandle* mdb = database_.Native().mdb;
    if (object.id <= 0 || object.id >= database_.PageCount())
        database_.RaiseDamaged(QStringLiteral("table \"%1\" points outside the file").arg(object.name));
    if (mdb_read_pg(mdb, object.id) != database_.PageSize() || mdb->pg_buf[0] != MDB_PAGE_TABLE)
        database_.RaiseDamaged(QStringLiteral("table \"%1\" has no definition").arg(object.name));
    std::deque<MdbCatalogEntry>& entries = database_.Native().entries;
    if (object.catalogIndex < 0 || size_t(object.catalogIndex) >= entries.size())
        database_.RaiseDamaged(QStringLiteral("table \"%1\" is not in the catalog").arg(object.name));
    MdbCatalogEntry* entry = &entries[size_t(object.catalogIndex)];
    table_ = mdb_read_table(entry);
    if (!table_)
        database_.RaiseDamaged(QStringLiteral("table \"%1\" cannot be read").arg(object.name));
    try {
        if (!mdb_read_columns(table_) || table_->num_cols == 0 || table_->num_cols > MDB_MAX_COLS)
            database_.RaiseDamaged(QStringLiteral("the columns of \"%1\" cannot be read").arg(object.name));
        // columns_ keeps libmdb's order, so one index serves its column list, columns_ and cells_
        // alike.
        for (guint i = 0; i < table_->num_cols; ++i) {
            const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
            columns_.push_back({Utf8(col->name), col->col_type, col->col_size, col->col_prec, col->col_scale});
        }
        // Has to pass before the first Next, which lets libmdb follow this map to the data pages.
        CheckUsageMap(object);
        if (database_.HasCalculatedColumns())
            FindCalculatedColumns(object);
        cells_.resize(columns_.size());
        // One mark for each page of the file, by which Next notices a page that comes round again.
        visited_.assign(size_t(database_.PageCount()), 0);
    } catch (...) {
        // A constructor that throws runs no destructor: the definition libmdb read is freed here.
        mdb_free_tabledef(table_);
        throw;
    }
}

void TableScan::CheckUsageMap(const CatalogObject& object) const
{
    // Kind 0 is a first page number and a bitmap; kind 1 lists the pages that hold the bitmaps.
    constexpr size_t kBitmapStart = 5;
    // A missing map counts as size 0 and is refused like an empty one.
    const unsigned char* map = table_->usage_map;
    const size_t size = map ? table_->map_sz : 0;
    if (size == 0 || (map[0] == 0 && size < kBitmapStart))
        database_.RaiseDamaged(QStringLiteral("the page map of \"%1\" is cut short").arg(object.name));
    if (map[0] != 1)
        return;
    // The page numbers are 4 bytes each after the kind byte: a map of 69 bytes holds 17 of them. A
    // rest shorter than 4 bytes is not read.
    for (size_t at = 1; at + 4 <= size; at += 4) {
        if (qint64(Le32(map + at)) >= database_.PageCount())
            database_.RaiseDamaged(QStringLiteral("the page map of \"%1\" points outside the file").arg(object.name));
    }
}

// libmdb keeps no column's extra flags: walk the column entries again for them, over the pages of
// the table's definition.
void TableScan::FindCalculatedColumns(const CatalogObject& object)
{
    MdbHandle* mdb = database_.Native().mdb;
    const MdbFormatConstants* fmt = mdb->fmt;
    const int pageSize = database_.PageSize();
    const auto damaged = [&] {
        database_.RaiseDamaged(QStringLiteral("the columns of \"%1\" cannot be read").arg(object.name));
    };
    // Reading the columns may have left another page of the definition in the buffer, so the first
    // one is loaded again.
    if (mdb_read_pg(mdb, object.id) != pageSize)
        damaged();
    // A definition longer than its page goes on 8 bytes into the next page of its chain.
    qint64 position = fmt->tab_cols_start_offset + qint64(table_->num_real_idxs) * fmt->tab_ridx_entry_size;
    // Counts the pages followed, so a chain that loops ends in an error once it is longer than the
    // file.
    qint64 pagesFollowed = 0;
    // Copies count bytes from the definition, also across a page end. With 4096-byte pages, 25
    // bytes from position 4090 take 6 there; position 4096 then becomes 8 on the next page, where
    // the other 19 are read.
    const auto read = [&](unsigned char* out, qint64 count) {
        while (count > 0) {
            // A loop and not a single step, as the column entries may begin several pages into the
            // chain.
            while (position >= pageSize) {
                const qint64 next = Le32(mdb->pg_buf + 4);
                if (next <= 0 || next >= database_.PageCount() || ++pagesFollowed > database_.PageCount()
                    || mdb_read_pg(mdb, next) != pageSize || mdb->pg_buf[0] != MDB_PAGE_TABLE)
                    damaged();
                position -= pageSize - 8;
            }
            const qint64 take = std::min(count, pageSize - position);
            std::memcpy(out, mdb->pg_buf + position, size_t(take));
            out += take;
            count -= take;
            position += take;
        }
    };
    std::vector<unsigned char> entry(fmt->tab_col_entry_size);
    QHash<QString, qint64> resultTypes;
    // The properties are read at most once, and only if the table has a calculated column at all.
    bool propertiesRead = false;
    for (guint i = 0; i < table_->num_cols; ++i) {
        read(entry.data(), qint64(entry.size()));
        // Both bits must be set, so the result of the mask is compared with the whole mask and not
        // just with 0.
        if ((entry[fmt->col_flags_offset + 1u] & kCalculatedFlags) != kCalculatedFlags)
            continue;
        // The entries come in the file's order and libmdb's list may differ, so the two are
        // matched by the stored column number.
        const int number = entry[fmt->col_num_offset];
        for (guint c = 0; c < table_->num_cols; ++c) {
            const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, c));
            if (col->col_num != number)
                continue;
            ColumnDef& def = columns_[c];
            def.calculated = true;
            if (!propertiesRead) {
                const QByteArray& field = object.propertiesField;
                resultTypes = ColumnIntegerProperty(
                    database_.LongValue(reinterpret_cast<const unsigned char*>(field.constData()), int(field.size())),
                    QStringLiteral("ResultType"));
                propertiesRead = true;
            }
            // Without a ResultType, or with one not listed here, the column keeps the type from
            // its definition.
            switch (const int result = int(resultTypes.value(def.name, def.type))) {
            case MDB_BOOL: case MDB_BYTE: case MDB_INT: case MDB_LONGINT: case MDB_MONEY: case MDB_FLOAT:
            case MDB_DOUBLE: case MDB_DATETIME: case MDB_TEXT: case MDB_MEMO: case MDB_NUMERIC:
                def.type = result;
                break;
            default:
                break;
            }
            // Each calculated decimal carries its own scale.
            if (def.type == MDB_NUMERIC && def.precision == 0)
                def.precision = 28;
            break;
        }
    }
}

// Narrows a cell from the stored wrapper to the value inside. A field of 31 bytes with length 8
// moves on by 20 and keeps 8, leaving out the last 3.
void TableScan::Unwrap(RawCell& cell) const
{
    if (cell.size < kCalculatedValueOffset)
        database_.RaiseDamaged(QStringLiteral("a calculated value is cut short"));
    // Read as unsigned, since a length with its top bit set would otherwise be negative and pass
    // the check below.
    const qint64 length = quint32(LittleEndian(cell.data + kCalculatedLengthOffset, 4));
    if (length > cell.size - kCalculatedValueOffset)
        database_.RaiseDamaged(QStringLiteral("a calculated value is longer than its field"));
    cell.data += kCalculatedValueOffset;
    // start moves along with data because DecimalText passes the offset, not the pointer, to
    // libmdb.
    cell.start += kCalculatedValueOffset;
    cell.size = int(length);
}

TableScan::~TableScan()
{
    if (table_)
        mdb_free_tabledef(table_);
}

// Moves to the next usable row and fills the cells, or returns false after the last page. Rows
// that CrackRow turns down are passed over without notice.
bool TableScan::Next()
{
    MdbHandle* mdb = database_.Native().mdb;
    // With no rows counted yet, the first call skips the row loop and goes straight to fetching a
    // page.
    if (!started_) {
        started_ = true;
        mdb_rewind_table(table_);
        table_->cur_pg_num = 1;
        rowsOnPage_ = 0;
        row_ = 0;
    }
    for (;;) {
        while (row_ < rowsOnPage_) {
            // The row number moves on before the result is known, so a rejected row is not tried
            // again.
            if (CrackRow(row_++))
                return true;
        }
        const int page = mdb_read_next_dpg(table_);
        if (page <= 0)
            return false;
        // A page seen twice means the page chain loops.
        if (page >= database_.PageCount() || visited_[size_t(page)])
            database_.RaiseDamaged(QStringLiteral("the pages of a table form a loop"));
        visited_[size_t(page)] = 1;
        rowsOnPage_ = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset);
        row_ = 0;
    }
}

// Returns false for a row to be skipped, such as a deleted or empty one, and throws when the
// fields of a live row contradict the table or the row's bounds.
bool TableScan::CrackRow(int row)
{
    MdbHandle* mdb = database_.Native().mdb;
    int start = 0;
    size_t length = 0;
    if (mdb_find_row(mdb, row, &start, &length) != 0 || length == 0)
        return false;
    // Tested before the mask below, which removes this flag: a start of 0x4F00 is a deleted row,
    // not one at offset 0x0F00.
    if (unsigned(start) & kDeletedRow)
        return false;
    start &= kOffsetMask;
    const int pageSize = database_.PageSize();
    if (start + qint64(length) > pageSize)
        return false;

    std::vector<MdbField> fields(columns_.size());
    const int count = mdb_crack_row(table_, start, length, fields.data());
    if (count < 0)
        return false;
    // A row may hold fewer fields than the table has columns, so nothing from the previous row may
    // remain.
    for (RawCell& cell : cells_)
        cell = RawCell{};
    for (size_t i = 0; i < fields.size() && i < size_t(count); ++i) {
        const MdbField& field = fields[i];
        if (field.colnum < 0 || size_t(field.colnum) >= cells_.size())
            database_.RaiseDamaged(QStringLiteral("a row names a column that does not exist"));
        RawCell& cell = cells_[size_t(field.colnum)];
        const int type = columns_[size_t(field.colnum)].type;
        if (type == MDB_BOOL && !columns_[size_t(field.colnum)].calculated) {
            // A yes/no value lives in the row's null mask.
            cell.isNull = false;
            cell.boolValue = !field.is_null;
            continue;
        }
        cell.isNull = field.is_null;
        if (cell.isNull)
            continue;
        // A value has to lie wholly inside its row before a pointer to it is handed out.
        if (field.start < start || field.siz < 0 || field.start + qint64(field.siz) > start + qint64(length))
            database_.RaiseDamaged(QStringLiteral("a value reaches outside its row"));
        cell.start = field.start;
        cell.size = field.siz;
        // Points into the shared page buffer and holds only until another page is loaded there.
        cell.data = mdb->pg_buf + field.start;
        // A calculated memo keeps its wrapper inside the long value, so TableScan::LongValue
        // removes it there.
        if (columns_[size_t(field.colnum)].calculated && type != MDB_MEMO) {
            Unwrap(cell);
            if (type == MDB_BOOL)
                cell.boolValue = cell.size > 0 && cell.data[0] != 0;
            // An empty calculated value means null, except for text, where it is the empty string.
            cell.isNull = cell.size == 0 && type != MDB_TEXT;
        }
    }
    return true;
}

// Needs a row from Next. Null and an empty value both give an empty array, so callers that must
// tell them apart look at the cell.
QByteArray TableScan::LongValue(int column)
{
    const RawCell& cell = cells_[size_t(column)];
    if (cell.isNull)
        return QByteArray();
    QByteArray bytes = database_.LongValue(cell.data, cell.size);
    if (!columns_[size_t(column)].calculated || bytes.isEmpty())
        return bytes;
    // Borrows bytes only to check the wrapper and learn the length. The value is then cut from
    // bytes: 123 stored bytes with length 100 give the 100 from position 20.
    RawCell inner;
    inner.data = reinterpret_cast<const unsigned char*>(bytes.constData());
    inner.size = int(bytes.size());
    Unwrap(inner);
    return bytes.mid(kCalculatedValueOffset, inner.size);
}

// Needs the row's page still in the buffer, since libmdb reads the number there from the cell's
// start. Null, or fewer than the 17 bytes a decimal takes, gives a null string.
QString TableScan::DecimalText(int column)
{
    const RawCell& cell = cells_[size_t(column)];
    if (cell.isNull || cell.size < 17)
        return QString();
    const ColumnDef& def = columns_[size_t(column)];
    char* text = mdb_numeric_to_string(database_.Native().mdb, cell.start, def.scale, def.precision);
    const QString result = Utf8(text);
    // libmdb allocates the text with GLib, so it is released with g_free once it has been copied.
    g_free(text);
    return result;
}

} // namespace ado::access

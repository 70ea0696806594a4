/*
 * Reads the whole result of an executed ODBC statement into a column-wise record store, with the
 * ADO description of its fields. ReadResult describes the columns, gives each a Plan, decides
 * which are bound and how many rows a block holds, then fetches block by block. Bound cells go
 * from the buffers to AppendCell; unbound or cut ones go through ReadCell, which collects the
 * value with SQLGetData and ends in AppendCell too. Cells that the reported type can't hold set
 * flags in Widening, and the field types are corrected once the rows are in. The driver's traits,
 * queried from the connection beforehand, choose between these paths.
 */
#include "ResultReader.h"

#include "DataTypes.h"
#include "Error.h"
#include "OleDate.h"
#include "PostgresText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <cstring>

using runtime::Error;
namespace err = runtime::err;

namespace ado::odbc {
namespace {

// How a column's cells are fetched and kept.
enum class Cell { Integer, Real, Boolean, Decimal, Timestamp, Time, Guid, Text, Bytes, PostgresDate, PostgresMoney };

// One row per ODBC type: what ADO reports for the column, how its cells are fetched, and the
// variant type they are stored with.
struct TypeMapping {
    SQLSMALLINT sqlType;
    int adoType;
    Cell cell;
    int varType;
    qint64 fixedSize; // ADO's DefinedSize for fixed-length types; 0: the driver's column size
};

// SQL_FLOAT is a double here and SQL_REAL the single-precision type. The older date and time codes
// map like their SQL_TYPE_ counterparts, since a driver may report either.
constexpr TypeMapping kTypes[] = {
    {SQL_CHAR, adChar, Cell::Text, runtime::vbString, 0},
    {SQL_VARCHAR, adVarChar, Cell::Text, runtime::vbString, 0},
    {SQL_LONGVARCHAR, adLongVarChar, Cell::Text, runtime::vbString, 0},
    {SQL_WCHAR, adWChar, Cell::Text, runtime::vbString, 0},
    {SQL_WVARCHAR, adVarWChar, Cell::Text, runtime::vbString, 0},
    {SQL_WLONGVARCHAR, adLongVarWChar, Cell::Text, runtime::vbString, 0},
    {SQL_BIT, adBoolean, Cell::Boolean, runtime::vbBoolean, 2},
    {SQL_TINYINT, adUnsignedTinyInt, Cell::Integer, runtime::vbByte, 1},
    {SQL_SMALLINT, adSmallInt, Cell::Integer, runtime::vbInteger, 2},
    {SQL_INTEGER, adInteger, Cell::Integer, runtime::vbLong, 4},
    {SQL_BIGINT, adBigInt, Cell::Integer, runtime::vbLongLong, 8},
    {SQL_REAL, adSingle, Cell::Real, runtime::vbSingle, 4},
    {SQL_FLOAT, adDouble, Cell::Real, runtime::vbDouble, 8},
    {SQL_DOUBLE, adDouble, Cell::Real, runtime::vbDouble, 8},
    {SQL_DECIMAL, adNumeric, Cell::Decimal, runtime::vbDecimal, 0},
    {SQL_NUMERIC, adNumeric, Cell::Decimal, runtime::vbDecimal, 0},
    {SQL_TYPE_DATE, adDBDate, Cell::Timestamp, runtime::vbDate, 6},
    {SQL_DATE, adDBDate, Cell::Timestamp, runtime::vbDate, 6},
    {SQL_TYPE_TIME, adDBTime, Cell::Time, runtime::vbDate, 6},
    {SQL_TIME, adDBTime, Cell::Time, runtime::vbDate, 6},
    {SQL_TYPE_TIMESTAMP, adDBTimeStamp, Cell::Timestamp, runtime::vbDate, 16},
    {SQL_TIMESTAMP, adDBTimeStamp, Cell::Timestamp, runtime::vbDate, 16},
    {SQL_GUID, adGUID, Cell::Guid, runtime::vbString, 16},
    {SQL_BINARY, adBinary, Cell::Bytes, runtime::vbByteArray, 0},
    {SQL_VARBINARY, adVarBinary, Cell::Bytes, runtime::vbByteArray, 0},
    {SQL_LONGVARBINARY, adLongVarBinary, Cell::Bytes, runtime::vbByteArray, 0},
};

// A type outside the table is fetched as wide text, a form the driver can convert its types to.
constexpr TypeMapping kUnknownType{0, adVarWChar, Cell::Text, runtime::vbString, 0};

// The reference points into a constant table, so callers may keep it.
const TypeMapping& MappingOf(SQLSMALLINT sqlType)
{
    for (const TypeMapping& mapping : kTypes)
        if (mapping.sqlType == sqlType)
            return mapping;
    return kUnknownType;
}

// Longer texts and binaries are not bound but read piece by piece.
constexpr SQLULEN kMaxBoundChars = 4000;
constexpr SQLULEN kMaxBoundBytes = 8000;
// Long text columns are bound too where the driver reads a cut value in blocks, with room for this.
constexpr SQLULEN kLongTextBoundUnits = 255;
// The bound buffers of one block of rows stay within this.
constexpr qsizetype kBlockBytes = 4 * 1024 * 1024;
// Narrow rows would otherwise give huge blocks: a lone integer column takes 8 bytes plus its
// indicator, which would allow 262144 rows in 4 MB with 8-byte indicators.
constexpr qsizetype kMaxBlockRows = 1024;
// The driver ends wide text with this unit but does not count it in the indicator. Buffers
// therefore need room for it, and it comes off again wherever a length is compared with a buffer.
constexpr SQLLEN kWideTerminator = sizeof(SQLWCHAR);
// A driver's row count only sizes the columns ahead; a wrong one must not claim much memory.
constexpr qsizetype kMaxReservedRows = 8 * 1024 * 1024;

// How one column is fetched, fixed before the first row. For wide text, width includes the
// terminator.
struct Plan {
    Cell cell;
    int varType;
    SQLSMALLINT cType;
    SQLLEN width; // bytes of one bound cell
    bool isLong;  // read with SQLGetData
};

// A column's plan and, if bound, its buffers for a block: row r starts at r * width in data and
// has its length or SQL_NULL_DATA in indicators[r]. The driver writes through pointers to both, so
// neither may be resized between SQLBindCol and SQL_UNBIND.
struct Column {
    Plan plan;
    bool bound = false;
    std::vector<char> data;
    std::vector<SQLLEN> indicators;
};

// Values that the type a column's driver reports cannot hold; the column then reports a wider one.
struct Widening {
    bool integers = false; // beyond the integer type
    bool reals = false;    // doubles in a single-precision column
    bool money = false;    // amounts that are no currency
};

// A PostgreSQL text read in place of the driver's conversion.
Plan PostgresTextPlan(Cell cell, int varType)
{
    return {cell, varType, SQL_C_WCHAR, 64 * kWideTerminator, false};
}

// The size is the driver's column size: characters for text, bytes for binaries, digits for
// decimals. A size of 0 for text or binaries means the length is unknown, so such a column counts
// as long.
Plan PlanColumn(const TypeMapping& mapping, SQLSMALLINT sqlType, SQLULEN size)
{
    const bool longType = sqlType == SQL_LONGVARCHAR || sqlType == SQL_WLONGVARCHAR || sqlType == SQL_LONGVARBINARY;
    switch (mapping.cell) {
    // Integers of every width are fetched as 64 bits, so that a value beyond the reported type
    // arrives whole and AppendCell can widen it.
    case Cell::Integer: return {mapping.cell, mapping.varType, SQL_C_SBIGINT, sizeof(qint64), false};
    case Cell::Real: return {mapping.cell, mapping.varType, SQL_C_DOUBLE, sizeof(double), false};
    case Cell::Boolean: return {mapping.cell, mapping.varType, SQL_C_BIT, 1, false};
    case Cell::Timestamp:
        return {mapping.cell, mapping.varType, SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT), false};
    case Cell::Time: return {mapping.cell, mapping.varType, SQL_C_TYPE_TIME, sizeof(SQL_TIME_STRUCT), false};
    // A GUID has 36 characters, or 38 with braces, so 40 units hold either form and the
    // terminator.
    case Cell::Guid: return {mapping.cell, mapping.varType, SQL_C_WCHAR, 40 * kWideTerminator, false};
    // Decimals travel as text to keep digits that a double would lose. A precision of 18 gets the
    // minimum of 40 units, one of 100 gets 108.
    case Cell::Decimal:
        // Precision, sign, point and exponent; an unusually long value is read piece by piece.
        return {mapping.cell, mapping.varType, SQL_C_WCHAR, SQLLEN(qBound<SQLULEN>(40, size + 8, 1024)) * kWideTerminator,
                size > 1000};
    case Cell::Bytes:
        return {mapping.cell, mapping.varType, SQL_C_BINARY, SQLLEN(qMax<SQLULEN>(size, 1)),
                longType || size == 0 || size > kMaxBoundBytes};
    case Cell::PostgresDate:
    case Cell::PostgresMoney:
        return PostgresTextPlan(mapping.cell, mapping.varType);
    case Cell::Text:
        break;
    }
    // A column size counts characters; one may take two UTF-16 units. A long column's buffer holds
    // the common short value; a longer one is read with SQLGetData.
    const bool isLong = longType || size == 0 || size > kMaxBoundChars;
    // A size of 50 gives 2 * 50 + 1 = 101 units with the terminator; a long column gets 256.
    const SQLULEN units = isLong ? kLongTextBoundUnits : 2 * qMax<SQLULEN>(size, 1);
    return {mapping.cell, mapping.varType, SQL_C_WCHAR, SQLLEN(units + 1) * kWideTerminator, isLong};
}

qint64 DefinedSize(const TypeMapping& mapping, SQLULEN size)
{
    return mapping.fixedSize > 0 ? mapping.fixedSize : qint64(size);
}

QString GuidText(const char16_t* text, qsizetype length)
{
    QString guid = QString(reinterpret_cast<const QChar*>(text), length).trimmed().toUpper();
    // Drivers differ in whether they write the braces; the stored text has them either way.
    if (!guid.startsWith(u'{'))
        guid = u'{' + guid + u'}';
    return guid;
}

void AppendTimestamp(ColumnCells& cells, const SQL_TIMESTAMP_STRUCT& ts)
{
    const QDate date(ts.year, ts.month, ts.day);
    // A date that QDate refuses, such as one with month 0, becomes Null instead of stopping the
    // read.
    if (!date.isValid()) {
        cells.AppendNull();
        return;
    }
    // The fraction counts nanoseconds; a date value holds about a microsecond of it.
    const double seconds = ts.hour * 3600.0 + ts.minute * 60.0 + ts.second + ts.fraction / 1e9;
    cells.AppendReal(runtime::vbDate,
                     runtime::OleDateFromDays(double(QDate(1899, 12, 30).daysTo(date)) + seconds / 86400.0));
}

// Only the three narrower integer types need a check; the 64-bit type takes whatever was fetched.
bool FitsVarType(int varType, qint64 value)
{
    switch (varType) {
    case runtime::vbByte: return value >= 0 && value <= 255;
    case runtime::vbInteger: return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
    case runtime::vbLong: return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
    default: return true;
    }
}

// A float, or the decimal text of one read as a double (as drivers that convert the server's text
// give a single-precision value).
bool IsSingle(double value)
{
    // 0.5 passes at once. The double 0.1 differs from the float nearest to it, but that float's
    // shortest text is "0.1", which reads back as the same double, so it counts as single.
    // 0.123456789012 fails both tests.
    const float single = float(value);
    if (double(single) == value || std::isnan(value))
        return true;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, single);
    double reread = 0;
    std::from_chars(text, written.ptr, reread);
    return reread == value;
}

// Money as currency where it is one exactly: at most four decimals, within its range.
std::optional<qint64> ExactCurrency(const QString& decimal)
{
    const qsizetype point = decimal.indexOf(u'.');
    const QString fraction = point < 0 ? QString() : decimal.mid(point + 1);
    // Trailing zeros count as decimals too, so "1.50000" is not taken as currency.
    if (fraction.size() > 4)
        return std::nullopt;
    bool ok = false;
    // The whole part is checked before it is multiplied by 10000, the scale of a currency value.
    // An empty whole part, as in ".5", does not convert and gives nothing.
    const qint64 whole = (point < 0 ? decimal : decimal.left(point)).toLongLong(&ok);
    if (!ok || whole > std::numeric_limits<qint64>::max() / 10000 || whole < std::numeric_limits<qint64>::min() / 10000)
        return std::nullopt;
    // The fraction is padded to four digits: "12.5" gives 12 * 10000 + 5000 = 125000.
    const qint64 parts = fraction.isEmpty() ? 0 : fraction.leftJustified(4, u'0').toLongLong();
    // The sign comes from the text, because the whole part of "-0.01" is 0 and has lost it; the
    // result is -100.
    return whole * 10000 + (decimal.startsWith(u'-') ? -parts : parts);
}

// Appends one cell from the driver's buffer; length is its indicator, never a truncated one.
void AppendCell(ColumnCells& cells, const Plan& column, const char* data, SQLLEN length, Widening& widening)
{
    // This test comes first because the buffer holds no value for a null. Each path through this
    // function appends exactly one cell, which keeps the columns equally long.
    if (length == SQL_NULL_DATA) {
        cells.AppendNull();
        return;
    }
    switch (column.cell) {
    case Cell::Integer: {
        qint64 value;
        // Cells lie in a char buffer, so they are copied out instead of being read through a cast
        // pointer.
        std::memcpy(&value, data, sizeof value);
        const bool fits = FitsVarType(column.varType, value);
        widening.integers = widening.integers || !fits;
        // Only the value that doesn't fit is stored as 64 bits: 300 in a vbByte column becomes a
        // vbLongLong cell, while its neighbours stay vbByte. The flag later changes the type of
        // the whole field.
        cells.AppendInteger(fits ? column.varType : runtime::vbLongLong, value);
        return;
    }
    case Cell::Real: {
        double value;
        std::memcpy(&value, data, sizeof value);
        const bool single = column.varType == runtime::vbSingle && IsSingle(value);
        widening.reals = widening.reals || (column.varType == runtime::vbSingle && !single);
        // A value accepted as single is rounded to the float, so 0.1 is stored as the float
        // nearest to it and not as the double that the driver made of its text.
        cells.AppendReal(single ? runtime::vbSingle : runtime::vbDouble, single ? double(float(value)) : value);
        return;
    }
    case Cell::Boolean:
        cells.AppendInteger(runtime::vbBoolean, data[0] != 0);
        return;
    case Cell::Timestamp: {
        SQL_TIMESTAMP_STRUCT ts;
        std::memcpy(&ts, data, sizeof ts);
        AppendTimestamp(cells, ts);
        return;
    }
    case Cell::Time: {
        SQL_TIME_STRUCT t;
        std::memcpy(&t, data, sizeof t);
        // 1899-12-30 is day zero of a date value, so what remains is the time alone.
        cells.AppendReal(runtime::vbDate, runtime::ToOleDate(QDate(1899, 12, 30), QTime(t.hour, t.minute, t.second)));
        return;
    }
    case Cell::Guid: {
        const QString guid = GuidText(reinterpret_cast<const char16_t*>(data), length / kWideTerminator);
        cells.AppendText(runtime::vbString, reinterpret_cast<const char16_t*>(guid.utf16()), guid.size());
        return;
    }
    case Cell::Decimal:
    case Cell::Text:
        cells.AppendText(column.varType, reinterpret_cast<const char16_t*>(data), length / kWideTerminator);
        return;
    case Cell::Bytes:
        cells.AppendBytes(QByteArray(data, qsizetype(length)));
        return;
    case Cell::PostgresDate:
        cells.Append(PostgresDateValue(QStringView(reinterpret_cast<const char16_t*>(data), length / kWideTerminator)));
        return;
    case Cell::PostgresMoney: {
        const QStringView text(reinterpret_cast<const char16_t*>(data), length / kWideTerminator);
        const std::optional<QString> decimal = PostgresMoney(text);
        const std::optional<qint64> currency = decimal ? ExactCurrency(*decimal) : std::nullopt;
        if (currency) {
            cells.AppendInteger(runtime::vbCurrency, *currency);
        } else {
            // An amount with too many decimals or out of range stays exact as decimal text; a text
            // without digits is kept as a plain string. Either one makes the field numeric
            // afterwards.
            widening.money = true;
            const QString exact = decimal.value_or(text.toString());
            cells.AppendText(decimal ? runtime::vbDecimal : runtime::vbString,
                             reinterpret_cast<const char16_t*>(exact.utf16()), exact.size());
        }
        return;
    }
    }
}

// Types of variable length, which can arrive cut and be read in pieces; the others have a fixed
// size.
bool IsPieceType(SQLSMALLINT cType)
{
    return cType == SQL_C_WCHAR || cType == SQL_C_BINARY;
}

// Reads one cell with SQLGetData, a long value piece by piece, and appends it.
void ReadCell(const Handle& statement, SQLUSMALLINT number, const Plan& column, ColumnCells& cells,
              std::vector<char>& piece, Widening& widening, const FailureContext& context)
{
    if (!IsPieceType(column.cType)) {
        // Fixed-size values need a single call. The buffer has room for a timestamp, the largest
        // of them, and is aligned for the driver to write a number or a structure into it.
        alignas(8) char buffer[sizeof(SQL_TIMESTAMP_STRUCT) + 8];
        SQLLEN indicator = 0;
        Check(SQLGetData(statement.Get(), number, column.cType, buffer, sizeof buffer, &indicator), statement, context);
        AppendCell(cells, column, buffer, indicator, widening);
        return;
    }
    const SQLLEN terminator = column.cType == SQL_C_WCHAR ? kWideTerminator : 0;
    std::vector<char> value;
    // The caller's buffer is reused from cell to cell, so that its 64 KB are allocated once per
    // result.
    piece.resize(64 * 1024);
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement.Get(), number, column.cType, piece.data(), SQLLEN(piece.size()), &indicator);
        // The previous piece was the last one. This also ends the loop for a driver that never
        // answers the final piece with plain SQL_SUCCESS.
        if (rc == SQL_NO_DATA)
            break;
        Check(rc, statement, context);
        if (indicator == SQL_NULL_DATA) {
            cells.AppendNull();
            return;
        }
        // The indicator tells what was left before this call, not what was delivered. With 100000
        // bytes left and 2-byte units, a 65536-byte piece delivers 65534 and the next call the
        // other 34466. SQL_NO_TOTAL means the rest is unknown, so the piece is taken as full.
        const SQLLEN room = SQLLEN(piece.size()) - terminator;
        const SQLLEN got = indicator == SQL_NO_TOTAL || indicator > room ? room : indicator;
        value.insert(value.end(), piece.data(), piece.data() + got);
        // SQL_SUCCESS means nothing was cut off; while more remains, the driver answers
        // SQL_SUCCESS_WITH_INFO.
        if (rc == SQL_SUCCESS)
            break;
    }
    // The joined value is whole, so AppendCell gets a true length here and never SQL_NO_TOTAL.
    AppendCell(cells, column, value.data(), SQLLEN(value.size()), widening);
}

bool IsTruncated(const Plan& column, SQLLEN indicator)
{
    if (indicator == SQL_NULL_DATA || !IsPieceType(column.cType))
        return false;
    // The indicator holds the full length even when the buffer took less. In 256 units of 2 bytes,
    // 510 bytes of text still fit beside the terminator, and 512 do not.
    const SQLLEN room = column.width - (column.cType == SQL_C_WCHAR ? kWideTerminator : 0);
    return indicator == SQL_NO_TOTAL || indicator > room;
}

void SetAttribute(const Handle& statement, SQLINTEGER attribute, SQLPOINTER value, const FailureContext& context)
{
    Check(SQLSetStmtAttr(statement.Get(), attribute, value, 0), statement, context);
}

} // namespace

QString DriverName(const Handle& connection)
{
    // SQLGetInfoW takes the buffer's size in bytes, unlike SQLDescribeColW below, which counts
    // characters.
    SQLWCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(connection.Get(), SQL_DRIVER_NAME, name, sizeof name, &length)))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name));
}

bool IsPostgresDriver(const Handle& connection)
{
    return DriverName(connection).startsWith(u"psqlodbc", Qt::CaseInsensitive);
}

DriverTraits QueryDriverTraits(const Handle& connection)
{
    DriverTraits traits;
    traits.postgres = IsPostgresDriver(connection);
    const QString name = DriverName(connection);
    traits.datesAsText = name.startsWith(u"libsqlite3odbc", Qt::CaseInsensitive)
        || name.startsWith(u"sqlite3odbc", Qt::CaseInsensitive);
    SQLUINTEGER extensions = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(connection.Get(), SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr)))
        return traits;
    // A cut value in a block is read again only if the driver allows SQLGetData in blocks of
    // several rows, on bound columns, and on columns in any place and order. One missing
    // capability turns the whole path off.
    const SQLUINTEGER needed = SQL_GD_BLOCK | SQL_GD_BOUND | SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER;
    traits.getData.inBlocks = (extensions & needed) == needed;
    return traits;
}

int AdoTypeOf(SQLSMALLINT sqlType)
{
    return MappingOf(sqlType).adoType;
}

// PostgreSQL's dates BC and fractions of a second, and money beyond a double's digits, arrive
// whole only as the server's texts.
std::optional<Plan> PostgresPlan(const Handle& statement, SQLUSMALLINT number, SQLSMALLINT sqlType,
                                 const FailureContext& context)
{
    // Date and time columns are known by their type code; only the others cost a call for the type
    // name.
    switch (sqlType) {
    case SQL_TYPE_DATE: case SQL_DATE: case SQL_TYPE_TIME: case SQL_TIME: case SQL_TYPE_TIMESTAMP: case SQL_TIMESTAMP:
        return PostgresTextPlan(Cell::PostgresDate, runtime::vbDate);
    default:
        break;
    }
    SQLWCHAR typeName[64] = {};
    SQLSMALLINT length = 0;
    Check(SQLColAttributeW(statement.Get(), number, SQL_DESC_TYPE_NAME, typeName, sizeof typeName, &length, nullptr),
          statement, context);
    // The driver has no ODBC type of its own for money, so the server's type name has to tell it
    // from other columns.
    if (QString::fromUtf16(reinterpret_cast<const char16_t*>(typeName)).compare(u"money", Qt::CaseInsensitive) == 0)
        return PostgresTextPlan(Cell::PostgresMoney, runtime::vbCurrency);
    return std::nullopt;
}

// The statement must have been executed and its cursor not yet fetched from. Rows are read to the
// end before returning, so the result no longer depends on the cursor.
ResultData ReadResult(const Handle& statement, const DriverTraits& driver, const FailureContext& context)
{
    const GetDataSupport support = driver.getData;
    SQLSMALLINT columnCount = 0;
    Check(SQLNumResultCols(statement.Get(), &columnCount), statement, context);
    ResultData result;
    result.rows = std::make_shared<RecordStore>(columnCount);
    // A statement without a result set, such as an UPDATE, returns no fields and an empty store.
    if (columnCount == 0)
        return result;

    std::vector<Column> columns;
    columns.reserve(size_t(columnCount));
    for (SQLUSMALLINT number = 1; number <= SQLUSMALLINT(columnCount); ++number) {
        SQLWCHAR name[512] = {};
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        Check(SQLDescribeColW(statement.Get(), number, name, SQLSMALLINT(std::size(name)), &nameLength, &sqlType,
                              &size, &digits, &nullable),
              statement, context);
        const TypeMapping& mapping = MappingOf(sqlType);
        // The driver reports a name's full length even when it was cut, so the length is held to
        // the 511 characters that fit.
        result.fields.push_back({QString::fromUtf16(reinterpret_cast<const char16_t*>(name),
                                                    qMin<qsizetype>(nameLength, qsizetype(std::size(name)) - 1)),
                                 mapping.adoType, DefinedSize(mapping, size)});
        const std::optional<Plan> postgres = driver.postgres ? PostgresPlan(statement, number, sqlType, context) : std::nullopt;
        // The table knows nothing of money, so the field it described is replaced; dates keep
        // their description and change only in how they are fetched.
        if (postgres && postgres->cell == Cell::PostgresMoney)
            result.fields.back() = {result.fields.back().name, adCurrency, 8};
        columns.push_back({postgres ? *postgres : PlanColumn(mapping, sqlType, size), false, {}, {}});
    }

    // Without SQLGetData inside blocks, a long column means a row at a time, with only the columns
    // before the first long one bound (the portable rule for SQLGetData).
    qsizetype firstLong = columnCount;
    for (qsizetype c = 0; c < columnCount; ++c)
        if (columns[size_t(c)].plan.isLong) {
            firstLong = c;
            break;
        }
    const bool rowAtATime = firstLong < columnCount && !support.inBlocks;
    qsizetype rowBytes = 0;
    for (qsizetype c = 0; c < columnCount; ++c) {
        Column& column = columns[size_t(c)];
        // With SQLGetData in blocks, long text is bound as well: short values then come with the
        // block and only cut ones cost extra calls. Long binaries stay unbound.
        const bool boundLong = support.inBlocks && column.plan.cType == SQL_C_WCHAR;
        // In row-at-a-time mode everything from the first long column on is left to SQLGetData,
        // even a plain integer, because the portable rule allows it only after the last bound
        // column and in ascending order.
        column.bound = (!column.plan.isLong || boundLong) && (!rowAtATime || c < firstLong);
        if (column.bound)
            rowBytes += column.plan.width + qsizetype(sizeof(SQLLEN));
    }
    // A column of 4000 characters takes 8001 units, or 16010 bytes with its 8-byte indicator, so 4
    // MB hold 261 such rows. A result without bound columns has rowBytes 0, which the inner qMax
    // keeps from being a divisor.
    const qsizetype blockRows = rowAtATime ? 1 : qBound<qsizetype>(1, kBlockBytes / qMax<qsizetype>(rowBytes, 1), kMaxBlockRows);

    std::vector<SQLUSMALLINT> status(static_cast<size_t>(blockRows));
    SQLULEN fetched = 0;
    SetAttribute(statement, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), context);
    // Size, status array and row counter must be set before the first SQLFetch, which fills them
    // for each block.
    SetAttribute(statement, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(SQLULEN(blockRows)), context);
    SetAttribute(statement, SQL_ATTR_ROW_STATUS_PTR, status.data(), context);
    SetAttribute(statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, context);
    for (qsizetype c = 0; c < columnCount; ++c) {
        Column& column = columns[size_t(c)];
        if (!column.bound)
            continue;
        column.data.resize(size_t(column.plan.width * blockRows));
        column.indicators.resize(size_t(blockRows));
        Check(SQLBindCol(statement.Get(), SQLUSMALLINT(c + 1), column.plan.cType, column.data.data(), column.plan.width,
                         column.indicators.data()),
              statement, context);
    }

    RecordStore& store = *result.rows;
    std::vector<Widening> widening(static_cast<size_t>(columnCount));
    std::vector<char> piece;
    SQLLEN expectedRows = 0;
    // The count is only a hint, so a failure or the -1 of a driver that doesn't know it is passed
    // over.
    if (SQL_SUCCEEDED(SQLRowCount(statement.Get(), &expectedRows)) && expectedRows > 0)
        for (qsizetype c = 0; c < columnCount; ++c)
            store.Column(c).Reserve(qMin<qsizetype>(expectedRows, kMaxReservedRows));

    for (;;) {
        const SQLRETURN rc = SQLFetch(statement.Get());
        if (rc == SQL_NO_DATA)
            break;
        Check(rc, statement, context);
        // The last block is usually partial; fetched says how many rows of the buffers are new.
        for (SQLULEN row = 0; row < fetched; ++row) {
            if (status[row] == SQL_ROW_NOROW)
                continue;
            if (status[row] == SQL_ROW_ERROR)
                RaiseDiagnostics(statement, context);
            // SQLGetData reads from the current row of the block. A block of one row is already
            // there; in a larger one SQLSetPos must move to the row first, once, and only if a
            // cell needs it.
            bool positioned = blockRows == 1;
            for (qsizetype c = 0; c < columnCount; ++c) {
                const Column& column = columns[size_t(c)];
                ColumnCells& cells = store.Column(c);
                const SQLLEN indicator = column.bound ? column.indicators[row] : 0;
                if (column.bound && !IsTruncated(column.plan, indicator)) {
                    AppendCell(cells, column.plan, column.data.data() + row * SQLULEN(column.plan.width), indicator,
                               widening[size_t(c)]);
                    continue;
                }
                // Without support for bound columns the rest of a cut value can't be fetched, so
                // the read fails rather than store a shortened value.
                if (column.bound && !support.inBlocks)
                    throw Error(err::ProviderFailure,
                                QStringLiteral("The driver returned a value longer than the size of column ")
                                    + result.fields[size_t(c)].name + u'.',
                                QStringLiteral("ODBC"), QStringLiteral("01004"));
                if (!positioned) {
                    Check(SQLSetPos(statement.Get(), SQLSETPOSIROW(row + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE),
                          statement, context);
                    positioned = true;
                }
                // Columns are visited in ascending order, which the portable rule for SQLGetData
                // needs.
                ReadCell(statement, SQLUSMALLINT(c + 1), column.plan, cells, piece, widening[size_t(c)], context);
            }
            // By now each column has received one cell for this row, from AppendCell or from
            // ReadCell.
            store.CommitRow();
        }
    }
    SQLFreeStmt(statement.Get(), SQL_CLOSE);
    // The driver must let go of the column buffers, which end with this function.
    SQLFreeStmt(statement.Get(), SQL_UNBIND);
    // The types are corrected only now because any row may hold the value that needs it. A column
    // has one kind of cell, so at most one flag is set.
    for (qsizetype c = 0; c < columnCount; ++c) {
        const Widening& wide = widening[size_t(c)];
        FieldInfo& field = result.fields[size_t(c)];
        if (wide.integers)
            field = {field.name, adBigInt, 8};
        else if (wide.reals)
            field = {field.name, adDouble, 8};
        else if (wide.money)
            field = {field.name, adNumeric, 19};
    }
    return result;
}

} // namespace ado::odbc

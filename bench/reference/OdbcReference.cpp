// The plain ODBC program: SQLExecDirect, a row array of 1,024 rows with every column bound
// (integers, doubles, bits, timestamps in their C types, texts as UTF-16), SQLFetch, and every value
// copied into a compact store; a text longer than its buffer is read with SQLGetData.
// Usage: bench_reference_odbc <table>; the connection string is in QUERYBAR_PG_ODBC.
#include "Checksum.h"
#include "CompactStore.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

namespace {

// Reads a whole table through ODBC in blocks of rows and keeps a copy of each value in memory, as
// the measure for the recordset fetch. The driver writes each block into the arrays of the Column
// entries; main then walks the block row by row and appends each cell to the store. Texts that did
// not fit their cell are fetched again singly. Checksums are worked out only after the fetch and
// only when verifying, so a measuring run does not pay for them.
constexpr SQLULEN kRows = 1024;
// Counted without the terminator: the largest cell has 257 units, 514 bytes with a two-byte
// SQLWCHAR.
constexpr SQLULEN kTextChars = 256;

// Buffers of one result column: data holds kRows cells of width bytes each, indicators one length
// or null mark per row. The driver keeps raw pointers into both vectors, so neither may be resized
// once the column is bound.
struct Column {
    SQLSMALLINT cType;
    SQLLEN width;
    std::vector<char> data;
    std::vector<SQLLEN> indicators;
};

// Prints the first diagnostic record of the handle and ends the process with code 1, so callers
// need no error path after it.
void Fail(SQLSMALLINT type, SQLHANDLE handle, const char* what)
{
    SQLCHAR state[8] = {}, message[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    std::fprintf(stderr, "reference odbc: %s: %s %s\n", what, state, message);
    std::exit(1);
}

// Turns UTF-16 into UTF-8 so that the checksum sees the same bytes as sides that hold UTF-8.
// Replaces the content of out, which lets the caller reuse one string for all cells.
void Utf8(std::string& out, const SQLWCHAR* text, size_t units)
{
    out.clear();
    for (size_t i = 0; i < units; ++i) {
        uint32_t c = text[i];
        // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = 0x1F600, written below as F0 9F 98 80. A high surrogate in last place has no
        // partner and goes through the three-byte branch.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* connection = std::getenv("QUERYBAR_PG_ODBC");
    if (argc < 2 || !connection)
        return 2;
    SQLHENV env = nullptr;
    SQLHDBC dbc = nullptr;
    SQLHSTMT stmt = nullptr;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // The ODBC version has to be set before a connection handle is allocated from the environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, (SQLCHAR*)connection, SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
        Fail(SQL_HANDLE_DBC, dbc, "connect");
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    const std::string sql = std::string("SELECT * FROM ") + argv[1];
    if (!SQL_SUCCEEDED(SQLExecDirect(stmt, (SQLCHAR*)sql.c_str(), SQL_NTS)))
        Fail(SQL_HANDLE_STMT, stmt, "execute");

    SQLSMALLINT count = 0;
    SQLNumResultCols(stmt, &count);
    // Sized once, before any binding; growing it later could move entries that are already
    // described to the driver.
    std::vector<Column> columns(static_cast<size_t>(count));
    SQLULEN fetched = 0;
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(kRows), 0);
    // The driver stores here how many rows each SQLFetch delivered. Only that many cells are
    // current: 1,000,000 rows make 976 full blocks and a last one of 576, behind which older rows
    // still lie in the buffers.
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    for (SQLUSMALLINT c = 0; c < SQLUSMALLINT(count); ++c) {
        SQLCHAR name[256];
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(stmt, c + 1, name, sizeof name, &nameLength, &sqlType, &size, &digits, &nullable);
        Column& column = columns[c];
        switch (sqlType) {
        // All integer widths are requested as 64-bit values; the driver widens them, so one case
        // in the copy loop serves them all.
        case SQL_TINYINT: case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIGINT:
            column.cType = SQL_C_SBIGINT, column.width = 8; break;
        case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE: column.cType = SQL_C_DOUBLE, column.width = 8; break;
        case SQL_BIT: column.cType = SQL_C_BIT, column.width = 1; break;
        case SQL_TYPE_TIMESTAMP: case SQL_TYPE_DATE:
            column.cType = SQL_C_TYPE_TIMESTAMP, column.width = sizeof(SQL_TIMESTAMP_STRUCT); break;
        default:
            column.cType = SQL_C_WCHAR;
            // Room for the declared length or kTextChars, whichever is smaller, plus a terminator.
            // With two-byte units a size of 60 gives 122 bytes; a size of 8,190, or 0 for an
            // unknown one, gives 514.
            column.width = SQLLEN((std::min<SQLULEN>(size ? size : kTextChars, kTextChars) + 1) * sizeof(SQLWCHAR));
        }
        column.data.resize(size_t(column.width) * kRows);
        column.indicators.resize(kRows);
        // ODBC numbers columns from 1, the vector from 0. The width is also the distance between
        // cells, which the copy loop relies on when it computes a cell's address.
        SQLBindCol(stmt, c + 1, column.cType, column.data.data(), column.width, column.indicators.data());
    }

    bench::CompactStore store;
    std::vector<SQLWCHAR> longText;
    for (SQLRETURN rc; (rc = SQLFetch(stmt)) != SQL_NO_DATA;) {
        // SQL_SUCCESS_WITH_INFO counts as success, which matters because a cut text is reported
        // that way and is completed below.
        if (!SQL_SUCCEEDED(rc))
            Fail(SQL_HANDLE_STMT, stmt, "fetch");
        for (SQLULEN row = 0; row < fetched; ++row) {
            for (SQLUSMALLINT c = 0; c < SQLUSMALLINT(count); ++c) {
                Column& column = columns[c];
                const char* cell = column.data.data() + row * SQLULEN(column.width);
                // For texts this is the length in bytes without the terminator, or a negative mark
                // such as SQL_NULL_DATA; null must be tested first, as the cell then holds no
                // value.
                const SQLLEN indicator = column.indicators[row];
                if (indicator == SQL_NULL_DATA) {
                    store.AddNull();
                    continue;
                }
                switch (column.cType) {
                case SQL_C_SBIGINT: store.AddInteger(*reinterpret_cast<const SQLBIGINT*>(cell)); break;
                case SQL_C_DOUBLE: store.AddReal(*reinterpret_cast<const double*>(cell)); break;
                case SQL_C_BIT: store.AddInteger(cell[0] != 0); break;
                case SQL_C_TYPE_TIMESTAMP: store.AddBytes(bench::CompactStore::Raw, cell, sizeof(SQL_TIMESTAMP_STRUCT)); break;
                default:
                    // One unit of the cell belongs to the terminator. In a 514-byte cell a text of
                    // 512 bytes is complete, while one of 514 bytes was cut and is read again.
                    if (indicator == SQL_NO_TOTAL || indicator > column.width - SQLLEN(sizeof(SQLWCHAR))) {
                        // SQLGetData reads from the current row of the block, so the cursor is
                        // first moved there; rows in a block count from 1.
                        SQLSetPos(stmt, SQLSETPOSIROW(row + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE);
                        SQLLEN total = 0;
                        SQLWCHAR probe[1];
                        // A buffer of zero bytes takes no text and only asks for the length, in
                        // bytes, that sizes longText.
                        SQLGetData(stmt, c + 1, SQL_C_WCHAR, probe, 0, &total);
                        longText.resize(size_t(total) / sizeof(SQLWCHAR) + 1);
                        SQLGetData(stmt, c + 1, SQL_C_WCHAR, longText.data(), SQLLEN(longText.size() * sizeof(SQLWCHAR)), &total);
                        store.AddBytes(bench::CompactStore::Text, longText.data(), size_t(total));
                    } else {
                        store.AddBytes(bench::CompactStore::Text, cell, size_t(indicator));
                    }
                }
            }
        }
    }
    // Handles are released from the inside out: statement, connection, environment.
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    std::fprintf(stderr, "reference odbc: %zu cells kept\n", store.SlotCount());
    if (!bench::Verifying())
        return 0;
    bench::Checksum sum;
    std::string text;
    for (size_t i = 0; i < store.SlotCount(); ++i) {
        const auto& slot = store.At(i);
        switch (slot.kind) {
        case bench::CompactStore::Null: sum.Null(); break;
        case bench::CompactStore::Integer: sum.Integer(slot.integer); break;
        case bench::CompactStore::Real: sum.Real(slot.real); break;
        case bench::CompactStore::Raw: {
            SQL_TIMESTAMP_STRUCT ts;
            // Copied out instead of cast, because the byte buffer packs values without regard to
            // alignment. Fractions of a second are left out of the text.
            std::memcpy(&ts, store.BytesOf(slot), sizeof ts);
            char formatted[32];
            const int n = std::snprintf(formatted, sizeof formatted, "%04d-%02d-%02d %02d:%02d:%02d", ts.year, ts.month,
                                        ts.day, ts.hour, ts.minute, ts.second);
            sum.Text(formatted, size_t(n));
            break;
        }
        default:
            Utf8(text, reinterpret_cast<const SQLWCHAR*>(store.BytesOf(slot)), slot.length / sizeof(SQLWCHAR));
            sum.Text(text.data(), text.size());
        }
        // The store is one flat run of cells in row order, so a row ends at each multiple of the
        // column count: with 10 columns after slots 9, 19 and so on.
        if ((i + 1) % size_t(count) == 0)
            sum.EndRow();
    }
    sum.Print();
    return 0;
}

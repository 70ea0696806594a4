// The plain sqlite3 references: "floor" steps through the statement and reads every column of every
// row, keeping nothing; "compact" copies every cell into a compact store. Usage:
// bench_reference_sqlite floor|compact <database> [criteria]
#include "Checksum.h"
#include "CompactStore.h"
#include "MixedTable.h"

#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

// Runs one statement over the table with bare sqlite3 calls and either only looks at each cell or
// copies it into the compact store, which gives a lower bound and a realistic target. When
// verifying, the mode that keeps nothing must add to the checksum while it steps, whereas the
// other does so afterwards from its store. BindCriteria fills the seven placeholders of the
// filtered statement by position, counted from 1, so its order has to follow
// bench::kMixedCriteriaSql.
void BindCriteria(sqlite3_stmt* stmt)
{
    const bench::MixedCriteria c;
    sqlite3_bind_text(stmt, 1, c.nameLike, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, c.bornFrom, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, c.bornTo, -1, SQLITE_STATIC);
    sqlite3_bind_double(stmt, 4, c.priceFrom);
    sqlite3_bind_double(stmt, 5, c.priceTo);
    sqlite3_bind_int(stmt, 6, c.active);
    sqlite3_bind_int(stmt, 7, c.qtyAbove);
}

// Adds a cell under the type sqlite3 reports for that value, not a declared column type, so one
// column may contribute integers, reals and nulls. Text and blobs share the default case.
void Sum(bench::Checksum& sum, sqlite3_stmt* stmt, int c)
{
    switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_INTEGER: sum.Integer(sqlite3_column_int64(stmt, c)); break;
    case SQLITE_FLOAT: sum.Real(sqlite3_column_double(stmt, c)); break;
    case SQLITE_NULL: sum.Null(); break;
    default:
        sum.Text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)), size_t(sqlite3_column_bytes(stmt, c)));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const bool compact = std::strcmp(argv[1], "compact") == 0;
    // The filter is optional; without the third argument the statement has no placeholders and
    // nothing is bound.
    const bool criteria = argc > 3 && std::strcmp(argv[3], "criteria") == 0;
    const bool verify = bench::Verifying();
    sqlite3* db = nullptr;
    // Opened read-only, so a wrong path fails instead of creating an empty database.
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, criteria ? bench::kMixedCriteriaSql : "SELECT * FROM t", -1, &stmt, nullptr) != SQLITE_OK)
        return 1;
    if (criteria)
        BindCriteria(stmt);
    const int columns = sqlite3_column_count(stmt);
    bench::CompactStore store;
    bench::Checksum sum;
    // Takes in something from every cell in floor mode: the integer itself, 1 for a positive real,
    // 1 for a null, the byte length of a text. Only the final message uses it, so that mode does
    // something with each value without storing it.
    size_t touched = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (verify && !compact)
                Sum(sum, stmt, c);
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(stmt, c);
                // The cast to void gives both branches of the conditional the same type, as the
                // store's Add methods return nothing.
                compact ? store.AddInteger(value) : void(touched += size_t(value));
                break;
            }
            case SQLITE_FLOAT: {
                const double value = sqlite3_column_double(stmt, c);
                compact ? store.AddReal(value) : void(touched += value > 0);
                break;
            }
            case SQLITE_NULL:
                compact ? store.AddNull() : void(++touched);
                break;
            default: {
                // The text is requested before its length, so that the byte count refers to the
                // UTF-8 form just returned.
                const unsigned char* text = sqlite3_column_text(stmt, c);
                const int bytes = sqlite3_column_bytes(stmt, c);
                compact ? store.AddBytes(bench::CompactStore::Text, text, size_t(bytes)) : void(touched += size_t(bytes));
            }
            }
        }
        if (verify && !compact)
            sum.EndRow();
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // The statement and database are closed by now; this works because the store owns copies of
    // all texts.
    if (verify && compact) {
        for (size_t i = 0; i < store.SlotCount(); ++i) {
            const auto& slot = store.At(i);
            switch (slot.kind) {
            case bench::CompactStore::Integer: sum.Integer(slot.integer); break;
            case bench::CompactStore::Real: sum.Real(slot.real); break;
            case bench::CompactStore::Null: sum.Null(); break;
            default: sum.Text(store.BytesOf(slot), slot.length);
            }
            // Cells lie in row order, so with 3 columns a row ends after slots 2, 5, 8.
            if ((i + 1) % size_t(columns) == 0)
                sum.EndRow();
        }
    }
    // One of the two numbers is 0 by design: floor keeps no cells and compact never adds to
    // touched.
    std::fprintf(stderr, "reference %s: %zu cells kept (%zu)\n", argv[1], store.SlotCount(), touched);
    if (verify)
        sum.Print();
    return 0;
}

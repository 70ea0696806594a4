/*
 * Runs one query on a read-only SQLite connection of its own and holds a copy of each value until
 * the last row is read, so the copying is part of the work. Only the cell count (rows times
 * columns) leaves the function; the copies go when it returns.
 */
#include "PlainFetch.h"

#include <sqlite3.h>
#include <string>
#include <variant>
#include <vector>

namespace bench {

size_t PlainFetch(const QString& path, const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& bind)
{
    using Cell = std::variant<std::monostate, qint64, double, std::string>;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    if (bind)
        bind(stmt);
    std::vector<Cell> cells;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: cells.emplace_back(qint64(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_FLOAT: cells.emplace_back(sqlite3_column_double(stmt, c)); break;
            case SQLITE_NULL: cells.emplace_back(); break;
            default:
                // Blobs come this way too. The length is the byte count SQLite reports, so a zero
                // byte inside a value does not cut it short.
                cells.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                               size_t(sqlite3_column_bytes(stmt, c))));
            }
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return cells.size();
}

} // namespace bench

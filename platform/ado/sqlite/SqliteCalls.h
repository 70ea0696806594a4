#pragma once

#include <QString>
#include <memory>
#include <sqlite3.h>

namespace ado::sqlite {

struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteDb = std::unique_ptr<sqlite3, DatabaseCloser>;

// SQLite's message for the last failure on db.
QString LastError(sqlite3* db);

// Prepares one statement; raises runtime::Error with SQLite's message when it does not compile.
Statement Prepare(sqlite3* db, const QString& sql);

// Runs statements that return no rows.
void Exec(sqlite3* db, const QString& sql);

// The table that SQLite's "no such table: X" names, or "" for any other message.
QString MissingTable(const QString& message);

// A new empty in-memory database.
SqliteDb OpenMemory();

} // namespace ado::sqlite

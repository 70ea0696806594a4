/*
 * Thin wrappers over the SQLite C interface that return handles in owning pointers and turn
 * failure codes into runtime::Error.
 */
#include "SqliteCalls.h"

#include "Error.h"

namespace ado::sqlite {

QString LastError(sqlite3* db)
{
    // SQLite owns the message and may overwrite it on the next call, so it is copied at once.
    return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(db)));
}

Statement Prepare(sqlite3* db, const QString& sql)
{
    // The length is passed in bytes, two per UTF-16 unit. Text that holds no statement compiles
    // without error and gives a null Statement.
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &raw, nullptr) != SQLITE_OK)
        throw runtime::Error(runtime::err::CommandError, LastError(db), QStringLiteral("SQLite"));
    return Statement(raw);
}

void Exec(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before the free, which must come before the throw or the message would leak.
        const QString text = QString::fromUtf8(message ? message : "error");
        sqlite3_free(message);
        throw runtime::Error(runtime::err::ProviderFailure, text, QStringLiteral("SQLite"));
    }
}

QString MissingTable(const QString& message)
{
    static const QString prefix = QStringLiteral("no such table: ");
    if (!message.startsWith(prefix))
        return QString();
    const QString name = message.mid(prefix.size());
    // "main.Orders" and "Orders" both give "Orders".
    return name.startsWith(u"main.") ? name.mid(5) : name;
}

SqliteDb OpenMemory()
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a connection that has to be closed; closing null does
        // nothing.
        sqlite3_close_v2(db);
        throw runtime::Error(runtime::err::ProviderFailure, QStringLiteral("out of memory"), QStringLiteral("SQLite"));
    }
    return SqliteDb(db);
}

} // namespace ado::sqlite

#include "Fixtures.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <stdexcept>

namespace fixtures {
namespace {

void Exec(sqlite3* db, const QStringList& statements)
{
    for (const QString& statement : statements) {
        char* message = nullptr;
        if (sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = std::string(message ? message : "error") + " in: " + statement.toStdString();
            sqlite3_free(message);
            throw std::runtime_error(text);
        }
    }
}

void WithDatabase(const QString& path, int flags, const QStringList& statements)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    try {
        Exec(db, statements);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

} // namespace

void MakeSqliteDatabase(const QString& path, const QStringList& statements)
{
    WithDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, QStringList{QStringLiteral("BEGIN")} + statements
                                                                        + QStringList{QStringLiteral("COMMIT")});
}

void RunSql(const QString& path, const QStringList& statements)
{
    WithDatabase(path, SQLITE_OPEN_READWRITE, statements);
}

ado::ConnectionPtr OpenSqlite(const QString& path, const QString& provider)
{
    auto connection = std::make_shared<ado::Connection>();
    connection->Open(QStringLiteral("Provider=") + provider + QStringLiteral(";Data Source=") + path);
    return connection;
}

QString SharedAccessFile(const QString& name)
{
    const QString path = QStringLiteral(QUERYBAR_SHARED_DATA "/access/") + name;
    return QFileInfo::exists(path) ? path : QString();
}

QString BuildDir()
{
    return QStringLiteral(QUERYBAR_BUILD_DIR);
}

} // namespace fixtures

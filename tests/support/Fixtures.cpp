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

ado::RecordsetPtr OpenClient(const ado::ConnectionPtr& cn, const QString& sql)
{
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    rs->Open(sql, cn, ado::adOpenStatic, ado::adLockBatchOptimistic, ado::adCmdUnspecified);
    return rs;
}

ado::RecordsetPtr OpenCommand(const ado::ConnectionPtr& cn, const QString& sql, const std::vector<ado::Parameter>& parameters)
{
    auto cmd = std::make_shared<ado::Command>();
    cmd->SetActiveConnection(cn);
    cmd->SetCommandText(sql);
    for (const ado::Parameter& p : parameters)
        cmd->Parameters().Append(cmd->CreateParameter(p.Name, p.Type, p.Direction, p.Size, p.Value));
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    rs->Open(cmd, nullptr, ado::adOpenStatic, ado::adLockBatchOptimistic, ado::adCmdUnspecified);
    return rs;
}

QStringList SchemaNames(const ado::ConnectionPtr& cn, const QString& type)
{
    const ado::RecordsetPtr rs = cn->OpenSchema(ado::adSchemaTables, {runtime::Variant(), runtime::Variant(), runtime::Variant(),
                                                            runtime::Variant(type)});
    QStringList names;
    for (; !rs->Eof(); rs->MoveNext())
        names << rs->Fields().Item(QStringLiteral("TABLE_NAME")).Value().ToString();
    return names;
}

QString AccessTestFile(const QString& name)
{
    return QStringLiteral(QUERYBAR_TEST_DATA "/access/") + name;
}

QString BuildDir()
{
    return QStringLiteral(QUERYBAR_BUILD_DIR);
}

} // namespace fixtures

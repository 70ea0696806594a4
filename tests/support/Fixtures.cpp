/*
 * Sets up databases for tests and reads results back from them. SQLite files are written directly
 * through SQLite's C interface, where one helper owns the handle and another runs the statements,
 * while results are read through ado recordsets with client-side cursors. MakeSqliteDatabase has
 * to come before RunSql on a new path, because only the first may create the file.
 * PostgresDatabase creates a randomly named database, keeps a connection string that points at it,
 * and drops it in its destructor; RunOn opens a fresh connection for each of these steps.
 */
#include "Fixtures.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <sqlite3.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace fixtures {
namespace {

// Stops at the first statement that fails and throws, so later statements are not run.
void Exec(sqlite3* db, const QStringList& statements)
{
    for (const QString& statement : statements) {
        char* message = nullptr;
        if (sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            // SQLite allocates the message, so it is copied into text before sqlite3_free; the
            // throw comes last, or the message would leak.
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
        // SQLite can hand back a handle even when opening fails, and closing a null one does
        // nothing.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    // Exec reports failure by throwing, so the handle is closed here before the exception goes on
    // to the caller.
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
    // All statements share one transaction. If one fails, COMMIT is not reached and closing the
    // handle rolls the others back, though the file itself may remain. The statements must not
    // begin a transaction of their own, as SQLite does not nest BEGIN.
    WithDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, QStringList{QStringLiteral("BEGIN")} + statements
                                                                        + QStringList{QStringLiteral("COMMIT")});
}

void RunSql(const QString& path, const QStringList& statements)
{
    // Without SQLITE_OPEN_CREATE a mistyped path throws instead of leaving a new empty file. There
    // is no surrounding transaction, so statements before a failing one stay in effect.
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
    // Placeholders are matched by position, so the order of parameters must follow the order of
    // the "?" marks.
    for (const ado::Parameter& p : parameters)
        cmd->Parameters().Append(cmd->CreateParameter(p.Name, p.Type, p.Direction, p.Size, p.Value));
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    // The connection argument is null because the command already carries its active connection.
    rs->Open(cmd, nullptr, ado::adOpenStatic, ado::adLockBatchOptimistic, ado::adCmdUnspecified);
    return rs;
}

QStringList SchemaNames(const ado::ConnectionPtr& cn, const QString& type)
{
    // The restrictions are catalog, schema, table name and table type; the first three stay empty,
    // so only the type filters.
    const ado::RecordsetPtr rs = cn->OpenSchema(ado::adSchemaTables, {runtime::Variant(), runtime::Variant(), runtime::Variant(),
                                                            runtime::Variant(type)});
    QStringList names;
    for (; !rs->Eof(); rs->MoveNext())
        names << rs->Fields().Item(QStringLiteral("TABLE_NAME")).Value().ToString();
    return names;
}

std::vector<QStringList> ClientRows(const QString& program, const QStringList& arguments, QChar rowSeparator,
                                    QChar cellSeparator, const QProcessEnvironment& environment)
{
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(program, arguments);
    // The function returns a value, which rules out ASSERT macros: a client that fails or exceeds
    // 60 seconds marks the test as failed, yet whatever it printed is still split and returned.
    EXPECT_TRUE(client.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    std::vector<QStringList> rows;
    // Empty rows are dropped, such as the piece after a final separator, but empty cells are kept
    // so that columns hold their positions: "1||x" split at "|" gives "1", "" and "x".
    for (const QString& row : QString::fromUtf8(client.readAllStandardOutput()).split(rowSeparator, Qt::SkipEmptyParts))
        rows.push_back(row.split(cellSeparator));
    return rows;
}

QString WithoutTrailingZeros(QString decimal)
{
    // Only text with a point is shortened: "1.500" becomes "1.5" and "2.000" becomes "2", while
    // "100" must stay as it is.
    if (decimal.contains(u'.')) {
        while (decimal.endsWith(u'0'))
            decimal.chop(1);
        if (decimal.endsWith(u'.'))
            decimal.chop(1);
    }
    return decimal;
}

QString AccessTestFile(const QString& name)
{
    return QStringLiteral(QUERYBAR_TEST_DATA "/access/") + name;
}

QString BuildDir()
{
    return QStringLiteral(QUERYBAR_BUILD_DIR);
}

namespace {

// The server's connection string; booleans as the driver's bit type, which it otherwise sends as text.
QString PostgresServer()
{
    const QString base = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QUERYBAR_PG_ODBC"));
    if (base.isEmpty())
        throw std::runtime_error("QUERYBAR_PG_ODBC is not set: run the tests through scripts/with-services.sh");
    return base;
}

void RunOn(const QString& connectionString, const QStringList& statements)
{
    ado::Connection cn;
    cn.Open(connectionString);
    for (const QString& statement : statements)
        cn.OpenProvider().Execute(statement, {});
}

} // namespace

// The random number is written in lower-case hexadecimal, 255 for instance as "t_ff", so the name
// needs no quotes and PostgreSQL's folding to lower case leaves it unchanged.
PostgresDatabase::PostgresDatabase()
    : name_(QStringLiteral("t_%1").arg(QRandomGenerator::global()->generate64(), 0, 16))
{
    const QString server = PostgresServer();
    // Runs on the server's own connection string, since the new database cannot be connected to
    // before it exists. If this throws, the destructor does not run.
    RunOn(server, {QStringLiteral("CREATE DATABASE ") + name_});
    connectionString_ = server;
    // Replaces the value up to the next semicolon and leaves the other settings alone. The
    // server's string must hold a Database entry, as there is otherwise nothing to replace.
    connectionString_.replace(QRegularExpression(QStringLiteral("Database=[^;]*"), QRegularExpression::CaseInsensitiveOption),
                              QStringLiteral("Database=") + name_);
}

PostgresDatabase::~PostgresDatabase()
{
    // An exception that left the destructor would end the whole test program.
    try {
        // PostgreSQL refuses to drop the database a session is connected to, hence the server's
        // string; FORCE ends sessions that a test still holds open.
        RunOn(PostgresServer(), {QStringLiteral("DROP DATABASE IF EXISTS ") + name_ + QStringLiteral(" WITH (FORCE)")});
    } catch (const std::exception&) {
        // A database left behind dies with the throw-away server.
    }
}

void PostgresDatabase::Run(const QStringList& statements) const
{
    RunOn(connectionString_, statements);
}

} // namespace fixtures

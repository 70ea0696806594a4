#pragma once

#include "Ado.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace fixtures {

// Creates an SQLite database file at path and runs the statements on it.
void MakeSqliteDatabase(const QString& path, const QStringList& statements);

// Runs statements on an existing SQLite file, outside the data layer.
void RunSql(const QString& path, const QStringList& statements);

// An open connection on an SQLite file through the given provider name.
ado::ConnectionPtr OpenSqlite(const QString& path, const QString& provider = QStringLiteral("SQLite"));

// A client-side static result, as the control opens its queries.
ado::RecordsetPtr OpenClient(const ado::ConnectionPtr& cn, const QString& sql);

// A command with "?" placeholders and its parameters, run into a client-side result.
ado::RecordsetPtr OpenCommand(const ado::ConnectionPtr& cn, const QString& sql,
                              const std::vector<ado::Parameter>& parameters);

// The names in a schema of tables of the given type ("TABLE" or "VIEW").
QStringList SchemaNames(const ado::ConnectionPtr& cn, const QString& type);

// What a database's own command-line client prints, split into rows and their cells.
std::vector<QStringList> ClientRows(const QString& program, const QStringList& arguments, QChar rowSeparator,
                                    QChar cellSeparator,
                                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// A decimal's text without the zeros after its point, and without the point when nothing follows it.
QString WithoutTrailingZeros(QString decimal);

// A real Access file of the project's test data (tests/data/access/<name>).
QString AccessTestFile(const QString& name);

// The build folder, where tests leave pictures for people to look at.
QString BuildDir();

// A database of its own on the test PostgreSQL server that scripts/with-services.sh starts, reached
// through psqlODBC; dropped again when the object goes. Without the server, the test fails.
class PostgresDatabase {
public:
    PostgresDatabase();
    ~PostgresDatabase();
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    const QString& ConnectionString() const { return connectionString_; }
    // Runs statements that return no rows on the database.
    void Run(const QStringList& statements) const;

private:
    QString name_;
    QString connectionString_;
};

} // namespace fixtures

// Fetching the 1,000,000-row mixed table from PostgreSQL through the ODBC provider into a
// client-side recordset, against a plain unixODBC program with a bound row array; once with text
// columns (which the driver reports as long ones) and once with varchar columns.
#include "Ado.h"
#include "MixedTable.h"
#include "Pairs.h"
#include "RecordsetChecksum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

// Times a full fetch over ODBC from a PostgreSQL server, which it starts and stops itself when the
// environment names none. The parent creates a Server, loads the tables with MakeTables and lets
// bench::ComparePairs run this program's "ours" mode against the plain ODBC program for each
// table. Children get the connection string through the QUERYBAR_PG_ODBC environment variable,
// which therefore has to be set before the pairs start. Guarded wraps parent and child alike and
// turns exceptions into an exit code.
QString SourcePath(const char* relative)
{
    return QStringLiteral(QUERYBAR_SOURCE_DIR "/") + QString::fromUtf8(relative);
}

// The server's facts: from the environment, or from a server this run starts itself.
class Server {
public:
    // A non-empty QUERYBAR_PG_ODBC means the caller provides the server; the constructor then
    // leaves envFile_ empty, and the remaining QUERYBAR_PG_ values must come from the environment
    // too.
    Server()
    {
        facts_ = QProcessEnvironment::systemEnvironment();
        if (!facts_.value(QStringLiteral("QUERYBAR_PG_ODBC")).isEmpty())
            return;
        // Setting this path also marks the server as started here, which is what the destructor
        // tests.
        envFile_ = folder_.path() + QStringLiteral("/services.env");
        Script(QStringLiteral("start"));
        QFile file(envFile_);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("postgres.sh start wrote no services file");
        for (const QByteArray& line : file.readAll().split('\n')) {
            // Splits at the first '=' only, so NAME="Driver=x;Port=1" gives the key NAME and the
            // value Driver=x;Port=1 with its inner signs kept and the double quotes removed. Blank
            // lines and lines without a name before the '=' are skipped.
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                facts_.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).remove(u'"'));
        }
    }
    // Stops only a server that this object started; one named by the caller's environment is left
    // running.
    ~Server()
    {
        if (!envFile_.isEmpty())
            Script(QStringLiteral("stop"));
    }

    // A name that is not set gives an empty string, not an error.
    QString Value(const char* name) const { return facts_.value(QString::fromUtf8(name)); }

private:
    // Runs the service script to its end with "start" or "stop". Both calls pass the same services
    // file through QUERYBAR_SERVICES_ENV; the constructor reads that file after "start".
    void Script(const QString& command) const
    {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUERYBAR_SERVICES_ENV"), envFile_);
        script.setProcessEnvironment(env);
        // Only the script's error output reaches the console; its standard output is not passed
        // on.
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start(QStringLiteral("bash"), {SourcePath("scripts/services/postgres.sh"), command});
        script.waitForFinished(120000);
        if (script.exitCode() != 0)
            throw std::runtime_error("postgres.sh failed");
    }

    // Removes the temporary folder in its own destructor, which runs after the body of ~Server, so
    // the services file is still there while the "stop" script runs.
    QTemporaryDir folder_;
    QString envFile_;
    QProcessEnvironment facts_;
};

// Hands the connection facts to psql through the variables its client library reads, which keeps
// the password off the command line.
QProcessEnvironment PsqlEnvironment(const Server& server)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), server.Value("QUERYBAR_PG_HOST"));
    env.insert(QStringLiteral("PGPORT"), server.Value("QUERYBAR_PG_PORT"));
    env.insert(QStringLiteral("PGDATABASE"), server.Value("QUERYBAR_PG_DATABASE"));
    env.insert(QStringLiteral("PGUSER"), server.Value("QUERYBAR_PG_USER"));
    env.insert(QStringLiteral("PGPASSWORD"), server.Value("QUERYBAR_PG_PASSWORD"));
    return env;
}

// The mixed table twice: with text columns (which the driver reports as long ones) and varchar.
void MakeTables(const Server& server)
{
    const QString rows = QString::fromStdString(
        bench::EnsureMixedCopyFile(QDir::tempPath().toStdString() + "/querybar-bench-mixed.copy"));
    QProcess psql;
    psql.setProcessEnvironment(PsqlEnvironment(server));
    psql.setProcessChannelMode(QProcess::ForwardedChannels);
    // Each -c is run on its own and in order. That is needed here: \copy is a psql command that
    // cannot share a -c with SQL, and VACUUM refuses to run inside a transaction block.
    // ON_ERROR_STOP makes a failing step end psql with a non-zero code, which is checked below.
    // t_varchar is built from t_text, so both hold the same rows as long as no text exceeds 60
    // characters, where the cast would cut it.
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"),
                QStringLiteral("DROP TABLE IF EXISTS t_text, t_varchar; CREATE TABLE t_text (id bigint, qty smallint, "
                               "price float8, weight float8, name text, city text, street text, born timestamp, "
                               "active boolean, note text)"),
                QStringLiteral("-c"), QStringLiteral("\\copy t_text FROM '%1'").arg(rows), QStringLiteral("-c"),
                QStringLiteral("CREATE TABLE t_varchar AS SELECT id, qty, price, weight, name::varchar(60) AS name, "
                               "city::varchar(60) AS city, street::varchar(60) AS street, born, active, "
                               "note::varchar(60) AS note FROM t_text"),
                QStringLiteral("-c"), QStringLiteral("VACUUM ANALYZE t_text"), QStringLiteral("-c"),
                QStringLiteral("VACUUM ANALYZE t_varchar")});
    psql.waitForFinished(-1);
    if (psql.exitCode() != 0)
        throw std::runtime_error("psql could not load the mixed table");
}

void FetchAll(const QString& table)
{
    auto cn = std::make_shared<ado::Connection>();
    // The connection string comes from the environment that the parent prepared; the command line
    // names only the table.
    cn->Open(qEnvironmentVariable("QUERYBAR_PG_ODBC"));
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    rs->Open(QStringLiteral("SELECT * FROM ") + table, cn, ado::adOpenStatic, ado::adLockBatchOptimistic);
    std::fprintf(stderr, "ours: %lld records\n", static_cast<long long>(rs->RecordCount()));
    bench::PrintChecksumIfVerifying(*rs);
}

// Catching here also makes the stack unwind, so a failure after the server has started still
// reaches ~Server and stops it; an exception that left main might end the process without that.
template <typename Work>
int Guarded(Work work)
{
    try {
        return work();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "odbc_bench: %s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Three entries are the program, "ours" and the table name. Any other command line makes this
    // run the parent.
    if (arguments.size() == 3 && arguments[1] == u"ours")
        return Guarded([&] {
            FetchAll(arguments[2]);
            return 0;
        });
    return Guarded([&] {
        // Has to live until the last pair has run, since its destructor may stop the server.
        const Server server;
        // The measured sides read the server from the environment, never from their command line.
        qputenv("QUERYBAR_PG_ODBC", (server.Value("QUERYBAR_PG_ODBC") + QStringLiteral(";BoolsAsChar=0")).toUtf8());
        MakeTables(server);
        const std::string self = arguments.first().toStdString();
        const std::string reference = bench::ProgramFolder() + "/../reference/bench_reference_odbc";
        // Both sides inherit the same connection string, including the BoolsAsChar=0 added above,
        // so the driver describes the boolean column to both in the same way.
        for (const char* table : {"t_text", "t_varchar"})
            bench::ComparePairs(std::string("ODBC fetch, PostgreSQL ") + table + " / plain ODBC", {{self, "ours", table}},
                                {{reference, table}});
        return 0;
    });
}

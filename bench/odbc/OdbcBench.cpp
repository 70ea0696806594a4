// Fetching a million rows from PostgreSQL through the ODBC provider into a client-side recordset,
// against psql writing the same rows to /dev/null.
#include "Ado.h"
#include "Measure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

// Sets both the size of the table made and the count FetchAll insists on.
constexpr int kRows = 1000000;
constexpr int kRuns = 3;

QString SourcePath(const char* relative)
{
    return QStringLiteral(QUERYBAR_SOURCE_DIR "/") + QString::fromUtf8(relative);
}

// The server's facts: from the environment, or from a server this run starts itself.
class Server {
public:
    // If the environment already names a server, that one is used and envFile_ stays empty, which
    // later tells the destructor to stop nothing. Otherwise the script starts a server and writes
    // its facts to a file in the temporary folder.
    Server()
    {
        facts_ = QProcessEnvironment::systemEnvironment();
        if (!facts_.value(QStringLiteral("QUERYBAR_PG_ODBC")).isEmpty())
            return;
        envFile_ = folder_.path() + QStringLiteral("/services.env");
        Script(QStringLiteral("start"));
        QFile file(envFile_);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("postgres.sh start wrote no services file");
        for (const QByteArray& line : file.readAll().split('\n')) {
            // Splits at the first "=" only, because a connection text has more of them:
            // A="Port=1;B=2" gives the name A and the value Port=1;B=2. Lines without a name
            // before the "=" are skipped, and a name already in the environment is replaced.
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                facts_.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).remove(u'"'));
        }
    }
    // Members are destroyed after this body, so the folder and its services file still exist while
    // the script stops the server.
    ~Server()
    {
        if (!envFile_.isEmpty())
            Script(QStringLiteral("stop"));
    }

    QString Value(const char* name) const { return facts_.value(QString::fromUtf8(name)); }

private:
    // Start and stop get the same file path through the environment. The script's error output is
    // passed on to ours, and the wait ends after two minutes at most.
    void Script(const QString& command) const
    {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUERYBAR_SERVICES_ENV"), envFile_);
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start(QStringLiteral("bash"), {SourcePath("scripts/services/postgres.sh"), command});
        script.waitForFinished(120000);
        if (script.exitCode() != 0)
            throw std::runtime_error("postgres.sh failed");
    }

    QTemporaryDir folder_;
    QString envFile_;
    QProcessEnvironment facts_;
};

// The server's facts go to psql as environment variables, which keeps the password off the command
// line. The time includes starting psql and connecting. No memory is measured, hence the peak of
// 0.
bench::Sample PsqlSample(const Server& server)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), server.Value("QUERYBAR_PG_HOST"));
    env.insert(QStringLiteral("PGPORT"), server.Value("QUERYBAR_PG_PORT"));
    env.insert(QStringLiteral("PGDATABASE"), server.Value("QUERYBAR_PG_DATABASE"));
    env.insert(QStringLiteral("PGUSER"), server.Value("QUERYBAR_PG_USER"));
    env.insert(QStringLiteral("PGPASSWORD"), server.Value("QUERYBAR_PG_PASSWORD"));
    QProcess psql;
    psql.setProcessEnvironment(env);
    // psql still receives and formats every row, but no reader at the other end of a pipe can slow
    // it down.
    psql.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    psql.start(QStringLiteral("psql"), {QStringLiteral("-At"), QStringLiteral("-c"), QStringLiteral("SELECT * FROM t")});
    psql.waitForFinished(-1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // Without this check a query that failed early would count as a very fast run.
    if (psql.exitCode() != 0)
        throw std::runtime_error("psql failed");
    return {seconds, 0};
}

// BoolsAsChar=0 asks the PostgreSQL driver to report booleans as bits, not as text. The base text
// comes from the environment, so the parent has to set it before MakeTable and before starting a
// child.
QString ConnectionText()
{
    return qEnvironmentVariable("QUERYBAR_PG_ODBC") + QStringLiteral(";BoolsAsChar=0");
}

// Connecting is part of the measured work. The count check turns a partial fetch into an error
// instead of a good time.
void FetchAll()
{
    auto cn = std::make_shared<ado::Connection>();
    cn->Open(ConnectionText());
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    rs->Open(QStringLiteral("SELECT * FROM t"), cn, ado::adOpenStatic, ado::adLockBatchOptimistic);
    if (rs->RecordCount() != kRows)
        throw std::runtime_error("the recordset lost rows");
}

void MakeTable()
{
    ado::Connection setup;
    setup.Open(ConnectionText());
    setup.OpenProvider().Execute(QStringLiteral("DROP TABLE IF EXISTS t"), {});
    // QString::arg replaces only a "%" directly followed by a digit, so the modulo signs need the
    // space after them: "% 100" stays, "%100" would be taken for a marker. Row 6 gets qty 6000,
    // active true and a NULL note.
    setup.OpenProvider().Execute(
        QStringLiteral("CREATE TABLE t AS SELECT g AS id, g::bigint * 1000 AS qty, g / 7.0::float8 AS price, "
                       "(g % 100)::real / 3 AS ratio, ('商品名称 ' || g)::varchar(40) AS name, "
                       "('城市' || (g % 50))::varchar(20) AS city, DATE '2000-01-01' + (g % 9000) AS born, "
                       "TIMESTAMP '2020-01-01 00:00:00' + g * INTERVAL '1 second' AS seen, g % 2 = 0 AS active, "
                       "CASE WHEN g % 3 = 0 THEN NULL ELSE ('备注 note ' || g)::varchar(40) END AS note "
                       "FROM generate_series(1, %1) g").arg(kRows),
        {});
    // Does the table's upkeep now, so it does not fall into the first timed read. VACUUM cannot
    // run inside a transaction block, so it needs a call of its own.
    setup.OpenProvider().Execute(QStringLiteral("VACUUM ANALYZE t"), {});
}

// Turns an exception into a message and exit code 1, which makes Measure fail in the parent.
// Catching it here also ensures that the stack unwinds, so the Server in main is destroyed and its
// stop script runs.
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
    // Handled before a Server exists, so a child uses the running server and does not start
    // another.
    if (arguments.value(1) == u"--child")
        return Guarded([] { return bench::RunChild(FetchAll); });
    return Guarded([&] {
        const Server server;
        // The measured child reads the server from the environment, never from its command line.
        qputenv("QUERYBAR_PG_ODBC", server.Value("QUERYBAR_PG_ODBC").toUtf8());
        MakeTable();
        // A start value above any real time, so the first run replaces it.
        bench::Sample reference{1e9, 0};
        bench::Sample ours{1e9, 0};
        for (int run = 0; run < kRuns; ++run) {
            const bench::Sample psql = PsqlSample(server);
            // The fastest run counts on both sides: 2.1, 1.9 and 2.0 seconds give 1.9. Ours is
            // kept as a whole sample, so the peak reported belongs to that same run.
            reference.seconds = std::min(reference.seconds, psql.seconds);
            const bench::Sample fetched = bench::Measure(arguments.first(), {QStringLiteral("--child")});
            if (fetched.seconds < ours.seconds)
                ours = fetched;
        }
        bench::Report(QStringLiteral("odbc_fetch_1M_rows_10_cols"), ours, reference);
        return 0;
    });
}

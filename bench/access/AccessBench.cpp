// Opening nwind.mdb and making it queryable (every table copied, the saved queries made views),
// against exporting every table with the mdb-export tool. A second open in the same process
// comes from the cache of loaded files.
#include "Ado.h"
#include "Measure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace {

// Measures, as whole processes, how long the access layer takes to open a database file and answer
// one count, with the external export tools as the yardstick. Started without a mode, the program
// is the parent: it runs its own executable again as a child for each measurement and reports the
// results. Started with a mode as its first argument, it does only that work, inside
// bench::RunChild. The mode decides between Reference, which drives the command-line tools, and
// Ours, which calls OpenAndCount once or twice.
qint64 OpenAndCount(const QString& path)
{
    auto cn = std::make_shared<ado::Connection>();
    cn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    rs->Open(QStringLiteral("SELECT COUNT(*) FROM [Order Details]"), cn, ado::adOpenStatic, ado::adLockBatchOptimistic);
    return rs->Fields().Item(0).Value().ToInt64();
}

void Ours(const QString& path, int opens)
{
    qint64 rows = 0;
    // Connection and recordset are locals of OpenAndCount, so this loop carries nothing but the
    // sum from one open to the next; with two opens the printed number is twice the table's count.
    for (int i = 0; i < opens; ++i)
        rows += OpenAndCount(path);
    std::fprintf(stderr, "ours: %lld rows counted\n", static_cast<long long>(rows));
}

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // -1 waits without a time limit, and the output is read only after the exit, so it is
    // complete. A program that cannot be started gives an empty string.
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void Reference(const QString& path)
{
    // The tool prints one name per line, so "A\nB\n" splits into A, B and an empty piece;
    // SkipEmptyParts drops that last one, which would otherwise start an export without a table
    // name.
    const QStringList tables = Run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), path}).split(u'\n', Qt::SkipEmptyParts);
    qint64 bytes = 0;
    for (const QString& table : tables)
        bytes += Run(QStringLiteral("mdb-export"), {path, table}).size();
    std::fprintf(stderr, "reference: %lld characters exported\n", static_cast<long long>(bytes));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // The file is the second argument, so a parent run on another file needs the mode "all" in
    // front of it.
    const QString path = args.value(1, QStringLiteral(QUERYBAR_TEST_DATA "/access/nwind.mdb"));
    if (!args.isEmpty() && args[0] != u"all") {
        return bench::RunChild([&] {
            if (args[0] == u"reference")
                Reference(path);
            else
                Ours(path, args[0] == u"twice" ? 2 : 1);
        });
    }
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "no file %s\n", path.toUtf8().constData());
        return 1;
    }
    // Measured once and used for both reports: the double open is also compared with a single
    // export.
    const bench::Sample reference = bench::Measure(app.applicationFilePath(), {QStringLiteral("reference"), path});
    bench::Report(QStringLiteral("open nwind.mdb"), bench::Measure(app.applicationFilePath(), {QStringLiteral("once"), path}),
                  reference);
    bench::Report(QStringLiteral("open nwind.mdb twice"),
                  bench::Measure(app.applicationFilePath(), {QStringLiteral("twice"), path}), reference);
    return 0;
}

// ExecQuery end to end on the 1,000,000-row table (compose, run, count, hand the result to a grid
// and paint it once), against a plain sqlite3 loop that fetches the same rows into memory.
#include "BenchTable.h"
#include "Measure.h"
#include "MessageBox.h"
#include "PlainFetch.h"
#include "Query.h"
#include "VBFlexGrid.h"

#include <QApplication>
#include <QDir>

namespace {

void Ours(const QString& path)
{
    messagebox::SetObserver([](const messagebox::Request&) { return 1; });
    auto cn = std::make_shared<ado::Connection>();
    cn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
    Query query;
    VBFlexGrid grid;
    grid.resize(1000, 700);
    query.Init(QStringLiteral("SELECT * From  [t]"), cn, &grid, true);
    query.ExecQuery();
    grid.grab();
    std::fprintf(stderr, "ours: %lld records\n", static_cast<long long>(query.CurrentResult()->RecordCount()));
}

void Reference(const QString& path)
{
    std::fprintf(stderr, "reference: %zu cells\n", bench::PlainFetch(path, QByteArrayLiteral("SELECT * FROM t")));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString path = QDir::tempPath() + QStringLiteral("/querybar-bench.db");
    if (args.size() == 1)
        return bench::RunChild([&] { args[0] == u"ours" ? Ours(path) : Reference(path); });
    bench::EnsureBenchTable(path, 1000000);
    const bench::Sample ours = bench::Measure(app.applicationFilePath(), {QStringLiteral("ours")});
    const bench::Sample reference = bench::Measure(app.applicationFilePath(), {QStringLiteral("reference")});
    bench::Report(QStringLiteral("ExecQuery to a VBFlexGrid"), ours, reference);
    return 0;
}

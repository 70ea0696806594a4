// ExecQuery end to end on the 1,000,000-row mixed table (compose, run, count, hand the result to a
// VBFlexGrid and paint it once), against the plain sqlite3 compact store and floor.
#include "MixedTable.h"
#include "MessageBox.h"
#include "Pairs.h"
#include "Query.h"
#include "RecordsetChecksum.h"
#include "VBFlexGrid.h"

#include <QApplication>
#include <QDir>

// Times a query from its text to a painted grid, against the two plain sqlite3 programs. With one
// argument, whatever its text, the process is the measured child: it opens the table, runs the
// query into a grid and paints that once; otherwise it prepares the table and starts the pairs.
int main(int argc, char** argv)
{
    // Qt reads this variable while QApplication is constructed, so it must be set earlier; a
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const std::string path = QDir::tempPath().toStdString() + "/querybar-bench-mixed.db";
    if (args.size() == 1) {
        // Installed before the connection opens, so it is in place for every later step.
        messagebox::SetObserver([](const messagebox::Request&) { return 1; });
        auto cn = std::make_shared<ado::Connection>();
        cn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + QString::fromStdString(path));
        Query query;
        VBFlexGrid grid;
        grid.resize(1000, 700);
        query.Init(QStringLiteral("SELECT * From  [t]"), cn, &grid, true);
        query.ExecQuery();
        // Renders the grid into a pixmap, which forces the paint although the grid is never shown.
        // The size set earlier decides how much is drawn.
        grid.grab();
        std::fprintf(stderr, "ours: %lld records\n", static_cast<long long>(query.CurrentResult()->RecordCount()));
        bench::PrintChecksumIfVerifying(*query.CurrentResult());
        return 0;
    }
    bench::EnsureMixedTable(path);
    const std::string self = app.applicationFilePath().toStdString();
    const std::string reference = bench::ProgramFolder() + "/../reference/bench_reference_sqlite";
    bench::ComparePairs("ExecQuery to a VBFlexGrid / compact store", {{self, "ours"}}, {{reference, "compact", path}});
    bench::ComparePairs("ExecQuery to a VBFlexGrid / floor", {{self, "ours"}}, {{reference, "floor", path}});
    return 0;
}

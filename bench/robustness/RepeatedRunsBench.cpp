// A thousand query runs, each followed by an export, in one control: the resident memory after 10,
// 100 and 1,000 rounds shows whether replaced results and finished workbooks are let go.
#include "Application.h"
#include "CommandButtonW.h"
#include "MessageBox.h"
#include "MixedTable.h"
#include "Query.h"
#include "VBFlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kRows = 2000;

// Field 1 of statm is the resident set in pages, so it is scaled by the page size: 25,600 pages of
// 4,096 bytes give 100 MiB. A file that cannot be read gives 0.
double ResidentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, since Qt picks its platform plugin there. A
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir work;
    runtime::SetAppPath(work.path());
    int saved = 0, otherBoxes = 0;
    messagebox::SetObserver([&](const messagebox::Request& request) {
        // The opening words of the success text pick the counter, so a failed export shows as a
        // saved count below the number of rounds.
        ++(request.prompt.startsWith(QStringLiteral("成功导出到：")) ? saved : otherBoxes);
        return 1;
    });

    // Kept in the shared temp folder rather than in work, which is deleted at the end, so a later
    // run can reuse the table.
    const QString database = QString::fromStdString(
        bench::EnsureMixedTable(QDir::tempPath().toStdString() + "/querybar-bench-mixed-small.db", kRows));
    auto cn = std::make_shared<ado::Connection>();
    cn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + database);
    Query query;
    VBFlexGrid grid;
    query.Init(QStringLiteral("SELECT * From  [t]"), cn, &grid, true);
    const QString book = work.filePath(QStringLiteral("book.xlsx"));
    query.SetPath(book);
    auto* exportButton = query.findChild<CommandButtonW*>(QStringLiteral("btnExport"));

    std::printf("%d-row table, one query run and one export per round\n", kRows);
    std::printf("%-8s %12s %14s %8s %8s\n", "rounds", "RSS MiB", "ms per round", "saved", "other");
    QElapsedTimer timer;
    timer.start();
    int done = 0;
    // The count carries on across checkpoints, so the steps add 10, 90 and 900 rounds. The timer
    // is not restarted either: ms per round is the average since the start.
    for (const int checkpoint : {10, 100, 1000}) {
        for (; done < checkpoint; ++done) {
            query.ExecQuery();
            exportButton->click();
            QFile::remove(book); // no old file, so nothing goes to the trash
        }
        std::printf("%-8d %12.1f %14.2f %8d %8d\n", done, ResidentMiB(), double(timer.elapsed()) / done, saved,
                    otherBoxes);
        std::fflush(stdout);
    }
    return 0;
}

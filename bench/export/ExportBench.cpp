// ExportToExcel of the 1,000,000-row mixed table: opening the result and exporting it, against a
// plain libxlsxwriter program writing the same rows straight from sqlite3; and the export's own
// memory, as the peak of open + export against the peak of the open alone.
#include "Ado.h"
#include "Export.h"
#include "MessageBox.h"
#include "BenchTable.h"
#include "MixedTable.h"
#include "Pairs.h"
#include "RecordsetChecksum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace querybar;

namespace {

// what: "export" (the sheet's values are checked), "export-result" or "open" (the result's are).
int Child(const QString& what, const QString& database, const QString& target)
{
    QFile::remove(target);
    const ado::RecordsetPtr rs = bench::OpenBenchTable(database);
    if (what != u"open") {
        messagebox::SetObserver([](const messagebox::Request& box) {
            std::fprintf(stderr, "message: %s\n", box.prompt.toUtf8().constData());
            return 1;
        });
        if (!ExportToExcel(rs, target))
            return 1;
    }
    if (what != u"export") {
        bench::PrintChecksumIfVerifying(*rs);
        return 0;
    }
    if (bench::Verifying()) {
        std::fflush(stdout);
        return std::system(("python3 " BENCH_SHEET_DIGEST " " + QFile::encodeName(target).toStdString()).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const std::string database = QDir::tempPath().toStdString() + "/querybar-bench-mixed.db";
    const std::string folder = QDir::tempPath().toStdString() + "/querybar-bench-export";
    QDir().mkpath(QString::fromStdString(folder));
    if (args.size() == 1)
        return Child(args[0], QString::fromStdString(database), QString::fromStdString(folder) + u'/' + args[0] + QStringLiteral(".xlsx"));
    bench::EnsureMixedTable(database);
    const std::string self = app.applicationFilePath().toStdString();
    const std::string reference = bench::ProgramFolder() + "/../reference/bench_reference_xlsx";
    bench::ComparePairs("open result + ExportToExcel / plain xlsxwriter", {{self, "export"}},
                        {{reference, database, folder + "/reference.xlsx"}});
    bench::ComparePairs("open result + ExportToExcel / open result", {{self, "export-result"}}, {{self, "open"}});
    return 0;
}

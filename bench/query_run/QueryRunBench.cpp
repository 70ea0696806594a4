// ExecQuery end to end on the 1,000,000-row table (compose, run, count, hand the result to a grid
// and paint it once), against a plain sqlite3 loop that fetches the same rows into memory.
#include "BenchTable.h"
#include "Measure.h"
#include "MessageBox.h"
#include "Query.h"
#include "VBFlexGrid.h"

#include <QApplication>
#include <QDir>
#include <sqlite3.h>
#include <string>
#include <variant>
#include <vector>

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
    using Cell = std::variant<std::monostate, qint64, double, std::string>;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM t", -1, &stmt, nullptr);
    std::vector<Cell> cells;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: cells.emplace_back(qint64(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_FLOAT: cells.emplace_back(sqlite3_column_double(stmt, c)); break;
            case SQLITE_NULL: cells.emplace_back(); break;
            default:
                cells.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                               size_t(sqlite3_column_bytes(stmt, c))));
            }
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::fprintf(stderr, "reference: %zu cells\n", cells.size());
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

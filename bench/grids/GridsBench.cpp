// FillFlexGrid of 100,000 rows by 10 columns into an MSFlexGrid, against copying the same cell
// texts into a plain vector; and a 1,000,000-row result shown in a VBFlexGrid (data source and
// first paint), against a plain table view over a model of the same size that reads nothing.
#include "BenchTable.h"
#include "FillFlexGrid.h"
#include "MSFlexGrid.h"
#include "Measure.h"
#include "VBFlexGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QTableView>
#include <vector>

namespace {

void CopyTexts(const ado::Recordset& rs)
{
    const qsizetype fields = qsizetype(rs.FieldInfos().size());
    std::vector<QString> texts;
    texts.reserve(size_t(rs.RecordCount() * fields));
    for (qint64 r = 0; r < rs.RecordCount(); ++r)
        for (qsizetype f = 0; f < fields; ++f)
            texts.push_back(rs.IsNullAt(r, f) ? QString() : rs.ValueAt(r, f).ToString());
    std::fprintf(stderr, "reference: %zu texts\n", texts.size());
}

// Qt's own cost of a view over so many rows: every cell the same short text.
class ConstantModel : public QAbstractTableModel {
public:
    ConstantModel(int rows, int cols) : rows_(rows), cols_(cols) {}
    int rowCount(const QModelIndex& = {}) const override { return rows_; }
    int columnCount(const QModelIndex& = {}) const override { return cols_; }
    QVariant data(const QModelIndex&, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("text")) : QVariant();
    }

private:
    int rows_;
    int cols_;
};

void ShowFirstPaint(QTableView& view)
{
    view.resize(1000, 700);
    view.show();
    view.grab();
}

int Child(const QString& what, const QString& smallPath, const QString& largePath)
{
    if (what == u"fill") {
        const ado::RecordsetPtr rs = bench::OpenBenchTable(smallPath);
        MSFlexGrid grid;
        return bench::RunChild([&] { FillFlexGrid(&grid, rs); });
    }
    if (what == u"copy") {
        const ado::RecordsetPtr rs = bench::OpenBenchTable(smallPath);
        return bench::RunChild([&] { CopyTexts(*rs); });
    }
    if (what == u"show") {
        const ado::RecordsetPtr rs = bench::OpenBenchTable(largePath);
        VBFlexGrid grid;
        return bench::RunChild([&] {
            grid.SetDataSource(rs);
            ShowFirstPaint(grid);
        });
    }
    const ado::RecordsetPtr rs = bench::OpenBenchTable(largePath);
    QTableView view;
    ConstantModel model(int(rs->RecordCount()), int(rs->FieldInfos().size()));
    return bench::RunChild([&] {
        view.setModel(&model);
        ShowFirstPaint(view);
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString smallPath = QDir::tempPath() + QStringLiteral("/querybar-bench-100k.db");
    const QString largePath = QDir::tempPath() + QStringLiteral("/querybar-bench.db");
    if (args.size() == 1)
        return Child(args[0], smallPath, largePath);

    bench::EnsureBenchTable(smallPath, 100000);
    bench::EnsureBenchTable(largePath, 1000000);
    const QString self = app.applicationFilePath();
    bench::Report(QStringLiteral("FillFlexGrid 100,000 x 10"), bench::Measure(self, {QStringLiteral("fill")}),
                  bench::Measure(self, {QStringLiteral("copy")}));
    bench::Report(QStringLiteral("VBFlexGrid 1,000,000 rows shown"), bench::Measure(self, {QStringLiteral("show")}),
                  bench::Measure(self, {QStringLiteral("plain")}));
    return 0;
}

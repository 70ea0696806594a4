// FillFlexGrid of the 1,000,000-row mixed table into an MSFlexGrid, against the fetch alone (the
// target is a fill that costs at most as much again); and the same result shown in a VBFlexGrid
// (data source and first paint), against a plain table view over a model of the same size that
// reads nothing.
#include "FillFlexGrid.h"
#include "MSFlexGrid.h"
#include "BenchTable.h"
#include "MixedTable.h"
#include "OleDate.h"
#include "Pairs.h"
#include "RecordsetChecksum.h"
#include "VBFlexGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QTableView>

using namespace querybar;

namespace {

void AddText(bench::Checksum& sum, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    sum.Text(bytes.constData(), size_t(bytes.size()));
}

// The texts a grid shows for the result's values: empty for Null, dates "yyyy-mm-dd hh:mm:ss".
void PrintResultTexts(const ado::Recordset& rs)
{
    bench::Checksum sum;
    for (qint64 r = 0; r < rs.RecordCount(); ++r) {
        for (qsizetype f = 0; f < qsizetype(rs.FieldInfos().size()); ++f) {
            const runtime::Variant value = rs.ValueAt(r, f);
            AddText(sum, value.IsNull() ? QString()
                         : value.Type() == runtime::vbDate ? runtime::FormatOleDate(value.DateValue()) : value.ToString());
        }
        sum.EndRow();
    }
    sum.Print();
}

void PrintGridTexts(const MSFlexGrid& grid)
{
    bench::Checksum sum;
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 1; c < grid.Cols(); ++c)
            AddText(sum, grid.TextMatrix(r, c));
        sum.EndRow();
    }
    sum.Print();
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

int Child(const QString& what, const QString& path)
{
    const ado::RecordsetPtr rs = bench::OpenBenchTable(path);
    if (what == u"fill") {
        MSFlexGrid grid;
        if (!FillFlexGrid(&grid, rs))
            return 1;
        if (bench::Verifying())
            PrintGridTexts(grid);
    } else if (what == u"fetch") {
        if (bench::Verifying())
            PrintResultTexts(*rs);
    } else if (what == u"show") {
        VBFlexGrid grid;
        grid.SetDataSource(rs);
        ShowFirstPaint(grid);
    } else {
        QTableView view;
        ConstantModel model(int(rs->RecordCount()), int(rs->FieldInfos().size()));
        view.setModel(&model);
        ShowFirstPaint(view);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const std::string path = QDir::tempPath().toStdString() + "/querybar-bench-mixed.db";
    if (args.size() == 1)
        return Child(args[0], QString::fromStdString(path));
    bench::EnsureMixedTable(path);
    const std::string self = app.applicationFilePath().toStdString();
    bench::ComparePairs("open result + FillFlexGrid / open result", {{self, "fill"}}, {{self, "fetch"}});
    bench::ComparePairs("open result + VBFlexGrid shown / plain view", {{self, "show"}}, {{self, "plain"}});
    return 0;
}

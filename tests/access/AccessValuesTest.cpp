// Every cell of every table of nwind.mdb, read through the Jet provider, against what mdb-export,
// libmdb's own client, writes for it.
#include "Ado.h"
#include "Fixtures.h"
#include "OleDate.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace ado;
using runtime::Variant;

namespace {

const QString kNull = QStringLiteral("<NULL>");

// mdb-export's rows of a table, its cells split on unit separators and its rows on record separators.
std::vector<QStringList> ExportedRows(const QString& file, const QString& table)
{
    QProcess exporter;
    exporter.start(QStringLiteral("mdb-export"),
                   {QStringLiteral("-H"), QStringLiteral("-Q"), QStringLiteral("-d"), QStringLiteral("\x1f"), QStringLiteral("-R"),
                    QStringLiteral("\x1e"), QStringLiteral("-0"), kNull, QStringLiteral("-b"), QStringLiteral("hex"),
                    QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"), file, table});
    EXPECT_TRUE(exporter.waitForFinished(60000));
    EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    std::vector<QStringList> rows;
    for (const QString& row : QString::fromUtf8(exporter.readAllStandardOutput()).split(u'\x1e', Qt::SkipEmptyParts))
        rows.push_back(row.split(u'\x1f'));
    return rows;
}

QString WithoutTrailingZeros(QString decimal)
{
    if (decimal.contains(u'.')) {
        while (decimal.endsWith(u'0'))
            decimal.chop(1);
        if (decimal.endsWith(u'.'))
            decimal.chop(1);
    }
    return decimal;
}

void ExpectSame(const QString& exported, const Variant& cell)
{
    if (exported == kNull) {
        EXPECT_TRUE(cell.IsNull());
        return;
    }
    switch (cell.Type()) {
    case runtime::vbString: EXPECT_EQ(cell.Text(), exported); break;
    case runtime::vbCurrency: EXPECT_EQ(cell.ToString(), WithoutTrailingZeros(exported)); break;
    case runtime::vbSingle: EXPECT_EQ(float(cell.ToDouble()), float(exported.toDouble())); break;
    case runtime::vbDouble: EXPECT_DOUBLE_EQ(cell.ToDouble(), exported.toDouble()); break;
    case runtime::vbDate: EXPECT_EQ(runtime::FormatOleDate(cell.DateValue()), exported); break;
    case runtime::vbBoolean: EXPECT_EQ(cell.ToBool(), exported == u"1"); break;
    case runtime::vbByteArray: EXPECT_EQ(QString::fromLatin1(cell.ToBytes().toHex().toUpper()), exported); break;
    default: EXPECT_EQ(cell.ToString(), exported); break;
    }
}

TEST(AccessValues, EveryCellOfNwindIsWhatMdbExportWrites)
{
    const QString file = fixtures::AccessTestFile(QStringLiteral("nwind.mdb"));
    auto cn = std::make_shared<Connection>();
    cn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
    const QStringList tables = fixtures::SchemaNames(cn, QStringLiteral("TABLE"));
    ASSERT_FALSE(tables.isEmpty());
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        const RecordsetPtr rs = fixtures::OpenClient(cn, QStringLiteral("SELECT * FROM [") + table + u']');
        const std::vector<QStringList> exported = ExportedRows(file, table);
        ASSERT_EQ(qint64(exported.size()), rs->RecordCount());
        for (size_t row = 0; row < exported.size(); ++row) {
            ASSERT_EQ(exported[row].size(), rs->Fields().Count()) << row;
            for (qsizetype f = 0; f < rs->Fields().Count(); ++f) {
                SCOPED_TRACE(QStringLiteral("row %1, %2").arg(row).arg(rs->Fields().Item(f).Name()).toStdString());
                ExpectSame(exported[row][f], rs->ValueAt(qint64(row), f));
            }
        }
    }
}

} // namespace

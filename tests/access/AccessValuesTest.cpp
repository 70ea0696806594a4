// Every cell of every table of real Access files, read through the Jet provider, against what
// mdb-export, libmdb's own client, writes for it.
#include "Ado.h"
#include "Fixtures.h"
#include "OleDate.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <mdbtools.h>

using namespace ado;
using runtime::Variant;

namespace {

const QString kNull = QStringLiteral("<NULL>");

// mdb-export's rows of a table, its cells split on unit separators and its rows on record separators.
std::vector<QStringList> ExportedRows(const QString& file, const QString& table)
{
    return fixtures::ClientRows(QStringLiteral("mdb-export"),
                                {QStringLiteral("-H"), QStringLiteral("-Q"), QStringLiteral("-d"), QStringLiteral("\x1f"),
                                 QStringLiteral("-R"), QStringLiteral("\x1e"), QStringLiteral("-0"), kNull, QStringLiteral("-b"),
                                 QStringLiteral("hex"), QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"), file, table},
                                u'\x1e', u'\x1f');
}

// mdb-export writes every date before 1899-12-30 or after about the year 4637 as this, a day that does not exist.
const QString kUnconvertedDate = QStringLiteral("1900-01-00 00:00:00");

// The stored doubles of a table's date cells as libmdb reads them off the pages, by row and column
// (NaN where the cell is no date or Null).
std::vector<std::vector<double>> StoredDates(const QString& file, const QString& table)
{
    std::vector<std::vector<double>> rows;
    MdbHandle* mdb = mdb_open(file.toLocal8Bit().constData(), MDB_NOFLAGS);
    EXPECT_NE(mdb, nullptr);
    if (!mdb)
        return rows;
    QByteArray name = table.toUtf8();
    MdbTableDef* def = mdb_read_table_by_name(mdb, name.data(), MDB_TABLE);
    EXPECT_NE(def, nullptr);
    if (def) {
        mdb_read_columns(def);
        mdb_rewind_table(def);
        while (mdb_fetch_row(def)) {
            std::vector<double>& row = rows.emplace_back();
            for (guint i = 0; i < def->num_cols; ++i) {
                const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
                row.push_back(col->col_type == MDB_DATETIME && col->cur_value_len == 8
                                  ? mdb_get_double(mdb->pg_buf, col->cur_value_start)
                                  : std::nan(""));
            }
        }
        mdb_free_tabledef(def);
    }
    mdb_close(mdb);
    return rows;
}

// A stored date as Access reads it: whole days since 1899-12-30, the fraction the time of day counted
// forward from that day's midnight also for days before the base, to the nearest second.
QString DecodedDate(double stored)
{
    const double day = std::trunc(stored);
    const qint64 seconds = std::llround(std::fabs(stored - day) * 86400.0);
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(day)), QTime(0, 0)).addSecs(seconds)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void ExpectSame(const QString& exported, const Variant& cell, double storedDate)
{
    if (exported == kNull) {
        EXPECT_TRUE(cell.IsNull());
        return;
    }
    switch (cell.Type()) {
    case runtime::vbString: EXPECT_EQ(cell.Text().toStdString(), exported.toStdString()); break;
    case runtime::vbCurrency: EXPECT_EQ(cell.ToString().toStdString(), fixtures::WithoutTrailingZeros(exported).toStdString()); break;
    case runtime::vbSingle: EXPECT_EQ(float(cell.ToDouble()), float(exported.toDouble())); break;
    case runtime::vbDouble: EXPECT_DOUBLE_EQ(cell.ToDouble(), exported.toDouble()); break;
    case runtime::vbDate:
        EXPECT_EQ(cell.DateValue(), storedDate);
        EXPECT_EQ(runtime::FormatOleDate(cell.DateValue()).toStdString(),
                  (exported == kUnconvertedDate ? DecodedDate(storedDate) : exported).toStdString());
        break;
    case runtime::vbBoolean: EXPECT_EQ(cell.ToBool(), exported == u"1"); break;
    case runtime::vbByteArray: EXPECT_EQ(cell.ToBytes().toHex().toUpper().toStdString(), exported.toStdString()); break;
    default: EXPECT_EQ(cell.ToString().toStdString(), exported.toStdString()); break;
    }
}

class AccessValues : public ::testing::TestWithParam<const char*> {};

TEST_P(AccessValues, EveryCellIsWhatMdbExportWrites)
{
    const QString file = fixtures::AccessTestFile(QString::fromUtf8(GetParam()));
    auto cn = std::make_shared<Connection>();
    cn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
    const QStringList tables = fixtures::SchemaNames(cn, QStringLiteral("TABLE"));
    ASSERT_FALSE(tables.isEmpty());
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        const RecordsetPtr rs = fixtures::OpenClient(cn, QStringLiteral("SELECT * FROM [") + table + u']');
        const std::vector<QStringList> exported = ExportedRows(file, table);
        const std::vector<std::vector<double>> dates = StoredDates(file, table);
        ASSERT_EQ(qint64(exported.size()), rs->RecordCount());
        ASSERT_EQ(dates.size(), exported.size());
        for (size_t row = 0; row < exported.size(); ++row) {
            ASSERT_EQ(exported[row].size(), rs->Fields().Count()) << row;
            ASSERT_EQ(qsizetype(dates[row].size()), rs->Fields().Count()) << row;
            for (qsizetype f = 0; f < rs->Fields().Count(); ++f) {
                SCOPED_TRACE(QStringLiteral("row %1, %2").arg(row).arg(rs->Fields().Item(f).Name()).toStdString());
                ExpectSame(exported[row][f], rs->ValueAt(qint64(row), f), dates[row][size_t(f)]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, AccessValues, ::testing::Values("nwind.mdb", "DateTestDatabase.mdb"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace

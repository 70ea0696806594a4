/*
 * Exports tables of real Access files to workbooks and compares each sheet, cell by cell, with the
 * recordset behind it. A parameterised test runs the query in a bar, presses export, and reads the
 * saved file back as JSON keyed by cell address. One helper turns a column number into the letters
 * of such an address; another decides by the value's type what the reader should find there. The
 * path has to be set before the export, and the result is taken from the bar after its query has
 * run.
 */
#include "Application.h"
#include "ExportFixture.h"
#include "Fixtures.h"
#include "OleDate.h"
#include "XlsxReadBack.h"

#include <QJsonArray>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Takes a column counted from 0. The letters have no zero digit, so each round works with n - 1: 0
// gives A, 25 gives Z, and 26 starts with n = 27, takes A, goes on with n = 1 and takes A again,
// giving AA.
QString ColumnLetters(qsizetype column)
{
    QString letters;
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
    return letters;
}

// What the reader should find for a value the recordset delivered.
void ExpectCellHolds(const QJsonObject& cells, const QString& address, const runtime::Variant& value)
{
    SCOPED_TRACE(address.toStdString());
    // An address that is not in the sheet gives an empty object, whose type is an empty string, so
    // a missing cell fails the type checks below.
    const QJsonObject cell = cells[address].toObject();
    switch (value.Type()) {
    case runtime::vbNull:
    case runtime::vbEmpty: EXPECT_FALSE(cells.contains(address)); break;
    case runtime::vbString:
        // An empty text leaves no cell behind, just like a null.
        if (value.Text().isEmpty()) {
            EXPECT_FALSE(cells.contains(address));
            break;
        }
        EXPECT_EQ(cell[u"type"].toString(), QStringLiteral("s"));
        EXPECT_EQ(cell[u"value"].toString(), value.Text());
        break;
    case runtime::vbByteArray: // as hex digits, as many as a cell holds
        EXPECT_EQ(cell[u"type"].toString(), QStringLiteral("s"));
        EXPECT_EQ(cell[u"value"].toString(), value.ToString().left(32767));
        break;
    case runtime::vbBoolean:
        EXPECT_EQ(cell[u"type"].toString(), QStringLiteral("b"));
        EXPECT_EQ(cell[u"value"].toBool(), value.ToBool());
        break;
    case runtime::vbDate: {
        // Before the format's first day, 1900-01-01, a date goes in as its text.
        if (value.DateValue() < 2.0) {
            EXPECT_EQ(cell[u"type"].toString(), QStringLiteral("s"));
            EXPECT_EQ(cell[u"value"].toString(), value.ToString());
            break;
        }
        EXPECT_EQ(cell[u"type"].toString(), QStringLiteral("d"));
        // The reader writes milliseconds, as microseconds, when there are any.
        const double whole = std::floor(value.DateValue());
        // Splits the day from the time and rounds to whole milliseconds: 2.75 is day 2 plus
        // 64800000 ms, which reads 1900-01-01T18:00:00. If the rounding reaches a full day,
        // addMSecs carries it into the next date.
        const qint64 msecs = std::llround((value.DateValue() - whole) * 86400000.0);
        const QDateTime moment = runtime::FromOleDate(whole).addMSecs(msecs);
        EXPECT_EQ(cell[u"value"].toString(),
                  moment.toString(msecs % 1000 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000") : QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        break;
    }
    case runtime::vbSingle: // by its seven significant digits
        EXPECT_EQ(cell[u"type"].toString(), QStringLiteral("n"));
        // Going through the text matters: a single 0.1 widened directly to double is
        // 0.10000000149011612, while its text gives 0.1.
        EXPECT_EQ(cell[u"value"].toDouble(), value.ToString().toDouble());
        break;
    default: // the workbook library writes 16 significant digits
        EXPECT_EQ(cell[u"type"].toString(), QStringLiteral("n"));
        // The expected value loses the same digits as the file: 0.30000000000000004 becomes 0.3 at
        // 16 digits, and comparing the full double would fail.
        EXPECT_EQ(cell[u"value"].toDouble(), QString::number(value.ToDouble(), 'g', 16).toDouble());
        break;
    }
}

struct AccessTable {
    const char* file;
    const char* table;
};

// ExportFixture is already a test fixture, so the parameter comes in through WithParamInterface
// and not through a second fixture base.
class ExportFromAccess : public ExportFixture, public ::testing::WithParamInterface<AccessTable> {};

// Every cell of the sheet against the value the recordset holds at its place.
TEST_P(ExportFromAccess, EveryCellHoldsTheRecordsetValue)
{
    const QString file = fixtures::AccessTestFile(QString::fromUtf8(GetParam().file));
    auto jet = std::make_shared<ado::Connection>();
    jet->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
    Query bar;
    const QString table = QString::fromUtf8(GetParam().table);
    ASSERT_TRUE(bar.Init(QStringLiteral("SELECT * From  [") + table + u']', jet, nullptr, true));
    bar.ExecQuery();
    // File and table are both part of the path, so two tables of one database do not write to the
    // same workbook.
    const QString path = TempPath(QString::fromUtf8(GetParam().file) + u'/' + table + QStringLiteral(".xlsx"));
    bar.SetPath(path);
    PressExport(bar);

    const ado::RecordsetPtr rs = bar.CurrentResult();
    const QJsonObject book = readback::ReadWorkbook(path);
    const QJsonObject cells = book[u"cells"].toObject();
    const qsizetype fields = rs->Fields().Count();
    // One row more than the recordset has, for the headings.
    EXPECT_EQ(book[u"max_row"].toInt(), rs->RecordCount() + 1);
    EXPECT_EQ(book[u"max_column"].toInt(), fields);
    for (qsizetype c = 0; c < fields; ++c) {
        const QJsonObject header = cells[ColumnLetters(c) + u'1'].toObject();
        EXPECT_EQ(header[u"value"].toString(), rs->Fields().Item(c).Name());
        EXPECT_TRUE(header[u"bold"].toBool());
    }
    // Records count from 0 and the sheet from 1 with the headings on top, so record 0 is compared
    // with row 2, starting at A2.
    for (qint64 r = 0; r < rs->RecordCount(); ++r)
        for (qsizetype c = 0; c < fields; ++c)
            ExpectCellHolds(cells, ColumnLetters(c) + QString::number(r + 2), rs->ValueAt(r, c));
}

INSTANTIATE_TEST_SUITE_P(Files, ExportFromAccess,
                         ::testing::Values(AccessTable{"nwind.mdb", "Orders"}, AccessTable{"nwind.mdb", "Products"},
                                           AccessTable{"nwind.mdb", "Employees"},
                                           AccessTable{"calcFieldTestV2010.accdb", "Table1"},
                                           AccessTable{"extDateTestV2019.accdb", "Table1"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants each to be unique, so the part from the first dot
                             // on is cut: nwind.mdb with Orders becomes nwind_Orders.
                             return QString::fromUtf8(info.param.file).section(u'.', 0, 0).toStdString() + '_'
                                  + info.param.table;
                         });

} // namespace

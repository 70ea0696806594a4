/*
 * Checks what an export writes by reading the saved workbook back, and how it treats file names,
 * folders, an old file in its place, the cursor and the messages. Most tests take a control from
 * QueriedBar, press its export button and compare the outcome with the three orders the fixture
 * inserted. Others call ExportToExcel or the array helpers directly, without the control.
 */
#include "Application.h"
#include "ExportFixture.h"
#include "Fixtures.h"
#include "XlsxReadBack.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace querybar;

namespace {

QString Stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm"));
}

// The expected content of one column: its header, the cell type code, the values of the three
// records in insertion order and the number format. A null format means that the loop leaves the
// format unchecked.
struct ColumnKind {
    const char* column;
    const char* type;
    QJsonValue rows[3]; // Null: the cell stays empty
    const char* format;
};

// The message names the folder with its closing slash, not the file, so callers pass the folder in
// that form.
void ExpectSuccessBox(const std::vector<messagebox::Request>& boxes, const QString& folder)
{
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("成功导出到：") + folder);
    EXPECT_EQ(boxes[0].flags, 0);
    EXPECT_EQ(boxes[0].title, QStringLiteral("导出结果"));
    EXPECT_EQ(boxes[0].timeoutMs, 2000);
}

using Export = ExportFixture;

TEST_F(Export, WritesTheResultUnderTheDefaultNameWithEachKindAsItsCellType)
{
    const auto bar = QueriedBar();
    // The file name carries the minute of the export. If the clock turns from 14:07 to 14:08
    // during the export, either stamp may be in the name, so both are accepted.
    const QString before = Stamp();
    PressExport(*bar);
    const QString after = Stamp();

    const QString folder = runtime::AppPath() + QStringLiteral("/Files/");
    const QStringList files = FilesIn(folder);
    ASSERT_EQ(files.size(), 1);
    // The query says [Orders], while the name part is ORDERS: the brackets are gone and the
    // letters are in upper case.
    EXPECT_TRUE(files[0] == before + QStringLiteral("_ORDERS.xlsx") || files[0] == after + QStringLiteral("_ORDERS.xlsx"))
        << files[0].toStdString();
    ExpectSuccessBox(boxes, folder);

    const QJsonObject book = readback::ReadWorkbook(folder + files[0]);
    EXPECT_EQ(book[u"max_row"].toInt(), 4);
    EXPECT_EQ(book[u"max_column"].toInt(), 7);
    const QJsonObject cells = book[u"cells"].toObject();
    // Shipped has no common format because it differs by record, so E2 and E3 are checked after
    // the loop. The last two notes are NULL and an empty string in the database, and both are
    // expected to leave no cell.
    const ColumnKind kinds[] = {
        {"Customer", "s", {QStringLiteral("Alfreds Futterkiste"), QStringLiteral("北京烤鸭店"), QStringLiteral("Ernst Handel")}, "General"},
        {"Quantity", "n", {12, -3, 0}, "General"},
        {"Weight", "n", {2.5, 0.125, -7.75}, "General"},
        {"Price", "n", {19.99, 1234.5678, 0}, "General"},
        {"Shipped", "d", {QStringLiteral("2024-03-15T13:45:30"), QStringLiteral("1999-12-31T00:00:00"),
                          QStringLiteral("2000-02-29T23:59:59")}, nullptr},
        {"Paid", "b", {true, false, true}, "General"},
        {"Note", "s", {QStringLiteral("加急"), QJsonValue::Null, QJsonValue::Null}, "General"},
    };
    // Counts the cells that should exist: 7 headers and 21 values less 2 empty notes make 26.
    // Comparing this with the size of cells at the end catches a stray cell that no address check
    // would look at.
    qsizetype filled = 0;
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(kinds[c].column);
        const QString letter(QChar(u'A' + c));
        const QJsonObject header = cells[letter + u'1'].toObject();
        EXPECT_EQ(header[u"value"].toString(), QString::fromLatin1(kinds[c].column));
        EXPECT_TRUE(header[u"bold"].toBool());
        EXPECT_EQ(header[u"fill"].toString(), QStringLiteral("D9D9D9"));
        ++filled;
        for (int r = 0; r < 3; ++r) {
            // Records start in row 2, below the header. Column c = 4 and record r = 1 give E3, for
            // example.
            const QString address = letter + QString::number(r + 2);
            if (kinds[c].rows[r].isNull()) {
                // The address must be absent altogether; a cell with an empty value would fail
                // here.
                EXPECT_FALSE(cells.contains(address)) << address.toStdString();
                continue;
            }
            ++filled;
            const QJsonObject cell = cells[address].toObject();
            EXPECT_EQ(cell[u"type"].toString(), QString::fromLatin1(kinds[c].type)) << address.toStdString();
            // QJsonValue compares the type along with the value, so a boolean stored as the number
            // 1 would not match true.
            EXPECT_EQ(cell[u"value"], kinds[c].rows[r]) << address.toStdString();
            EXPECT_FALSE(cell[u"bold"].toBool());
            EXPECT_TRUE(cell[u"fill"].isNull());
            if (kinds[c].format) {
                EXPECT_EQ(cell[u"format"].toString(), QString::fromLatin1(kinds[c].format));
            }
        }
    }
    // The format depends on the time of day: 13:45:30 in E2 is shown with its time, while midnight
    // in E3 is shown as a date alone.
    EXPECT_EQ(cells[u"E2"][u"format"].toString(), QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    EXPECT_EQ(cells[u"E3"][u"format"].toString(), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(cells.size(), filled);
}

// A table name of 80 CJK characters is within the 150-character limit but not within the file
// system's 255 bytes: the name part is cut further so that the default export succeeds.
TEST_F(Export, ADefaultFileNameFitsTheFileSystem)
{
    // In UTF-8 each of these characters takes 3 bytes, so the table name alone needs 240.
    const QString table(80, u'订');
    fixtures::RunSql(database, {QStringLiteral("CREATE TABLE [") + table + QStringLiteral("] AS SELECT * FROM Orders")});
    Query bar;
    ASSERT_TRUE(bar.Init(QStringLiteral("SELECT * From  [") + table + u']', connection, nullptr, true));
    bar.ExecQuery();
    PressExport(bar);

    const QString folder = runtime::AppPath() + QStringLiteral("/Files/");
    ExpectSuccessBox(boxes, folder);
    const QStringList files = FilesIn(folder);
    ASSERT_EQ(files.size(), 1);
    // The stamp takes 16 bytes, the underscore 1 and the extension 5, which leaves 233 of 255. 77
    // characters take 231 bytes; a 78th would make 234.
    EXPECT_TRUE(files[0].endsWith(u'_' + QString(77, u'订') + QStringLiteral(".xlsx"))) << files[0].toStdString();
    EXPECT_LE(files[0].toUtf8().size(), 255);
    EXPECT_EQ(readback::ReadWorkbook(folder + files[0])[u"max_row"].toInt(), 4);
}

TEST_F(Export, UsesPathUnchangedAndMakesItsMissingFolders)
{
    const auto bar = QueriedBar();
    // The name has no extension, and the folders contain a blank and a CJK character. The file
    // must appear under just this name, with no .xlsx added.
    const QString path = TempPath(QStringLiteral("out/a b/深/结果"));
    bar->SetPath(path);
    PressExport(*bar);

    EXPECT_EQ(FilesIn(TempPath(QStringLiteral("out/a b/深"))), QStringList{QStringLiteral("结果")});
    EXPECT_EQ(readback::ReadWorkbook(path, true)[u"max_row"].toInt(), 4);
    ExpectSuccessBox(boxes, TempPath(QStringLiteral("out/a b/深/")));
    // With a path set, the default folder is not even created.
    EXPECT_FALSE(QFileInfo::exists(runtime::AppPath() + QStringLiteral("/Files")));
}

TEST_F(Export, ASecondExportInTheSameMinuteSendsTheFirstToTheTrash)
{
    const auto bar = QueriedBar();
    const QString folder = runtime::AppPath() + QStringLiteral("/Files/");
    QString first;
    // The two must fall in one minute; a minute that turns between them starts over.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each attempt starts with an empty export folder and an empty trash, so files of a split
        // attempt cannot be counted in the next.
        QDir(folder).removeRecursively();
        QDir(TempPath(QStringLiteral("data"))).removeRecursively();
        // An earlier attempt leaves the quantity at 99, so it goes back to 12 before the first
        // export.
        fixtures::RunSql(database, {QStringLiteral("UPDATE Orders SET Quantity = 12 WHERE Customer = 'Alfreds Futterkiste'")});
        bar->ExecQuery();
        PressExport(*bar);
        first = FilesIn(folder).value(0);
        fixtures::RunSql(database, {QStringLiteral("UPDATE Orders SET Quantity = 99 WHERE Customer = 'Alfreds Futterkiste'")});
        // The query runs again so that the second workbook holds the changed quantity and can be
        // told from the first.
        bar->ExecQuery();
        PressExport(*bar);
        // One file means that both exports chose the same name. Two files mean that the minute
        // turned between them.
        if (FilesIn(folder).size() == 1)
            break;
    }

    ASSERT_EQ(FilesIn(folder), QStringList{first});
    // B2 is the quantity of the first record. 99 here and 12 in the trash show that the newer
    // workbook took the place and the older one was moved intact.
    EXPECT_EQ(readback::ReadWorkbook(folder + first)[u"cells"][u"B2"][u"value"].toInt(), 99);
    ASSERT_EQ(TrashedFiles(), QStringList{first});
    EXPECT_EQ(TrashInfos(), QStringList{first + QStringLiteral(".trashinfo")});
    EXPECT_EQ(readback::ReadWorkbook(TempPath(QStringLiteral("data/Trash/files/")) + first)[u"cells"][u"B2"][u"value"].toInt(), 12);
}

// An old file the trash refuses is never destroyed: the refusal says why, the file stays as it
// was, and the export ends there without a success message or a file left beside it.
TEST_F(Export, AnOldFileThatCannotGoToTheTrashIsKept)
{
    // WriteFile creates data/Trash and puts a plain file under the name files, so the trash folder
    // of that name cannot be made.
    WriteFile(TempPath(QStringLiteral("data/Trash/files")), "a file where the trash folder belongs");
    const struct {
        const char* label;
        QString path;
        QString reason;
    } cases[] = {
        // A hidden file is no plain file to the trash routine.
        {"hidden file", TempPath(QStringLiteral("out/.hidden.xlsx")), QStringLiteral("文件未找到: ")},
        {"trash folder not writable", TempPath(QStringLiteral("out/old.xlsx")), QStringLiteral("删除文件失败 (错误代码: 5)\r\n")},
    };
    const auto bar = QueriedBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        boxes.clear();
        WriteFile(c.path, "old");
        bar->SetPath(c.path);
        PressExport(*bar);

        // Exactly one box also proves that no success message followed the refusal.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("删除文件时出错:\r\n") + c.reason)) << boxes[0].prompt.toStdString();
        EXPECT_EQ(Contents(c.path), QByteArray("old"));
    }
    // No staged workbook is left beside them.
    EXPECT_EQ(FilesIn(TempPath(QStringLiteral("out"))), (QStringList{QStringLiteral(".hidden.xlsx"), QStringLiteral("old.xlsx")}));
}

// The busy cursor shows while the workbook is written (a message of the trash comes in the midst
// of it) and is gone before the success message and after the export.
TEST_F(Export, ShowsTheBusyCursorWhileItWrites)
{
    const auto bar = QueriedBar();
    QList<int> atBox;
    // The observer is called for each message box and notes the cursor in force at that moment,
    // with -1 for no override cursor.
    messagebox::SetObserver([&](const messagebox::Request&) {
        const QCursor* cursor = QApplication::overrideCursor();
        atBox << (cursor ? int(cursor->shape()) : -1);
        return 1;
    });
    // The trash refuses a hidden file, so the first export raises its message in the middle of
    // writing. The second goes to a free name and raises only the success message. The two entries
    // are therefore the wait cursor and then -1.
    const QString hidden = TempPath(QStringLiteral("out/.hidden.xlsx"));
    WriteFile(hidden, "old");
    bar->SetPath(hidden);
    PressExport(*bar);
    bar->SetPath(TempPath(QStringLiteral("out/new.xlsx")));
    PressExport(*bar);
    EXPECT_EQ(atBox, (QList<int>{Qt::WaitCursor, -1}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Export, ExportsTheResultFromItsFirstRecordWhereverItStands)
{
    const ado::RecordsetPtr rs = Result(QStringLiteral("SELECT Customer FROM Orders ORDER BY Customer"));
    rs->MoveLast();
    const QString path = TempPath(QStringLiteral("again.xlsx"));
    ASSERT_TRUE(ExportToExcel(rs, path));
    // The first export leaves the result at its end, so the second one succeeds only if it moves
    // back to the first record by itself.
    EXPECT_TRUE(rs->Eof());
    ASSERT_TRUE(ExportToExcel(rs, path));
    const QJsonObject cells = readback::ReadWorkbook(path)[u"cells"].toObject();
    EXPECT_EQ(cells[u"A2"][u"value"].toString(), QStringLiteral("Alfreds Futterkiste"));
    // SQLite compares text by bytes unless told otherwise, so the Chinese name sorts after the
    // Latin ones and lands in the last row.
    EXPECT_EQ(cells[u"A4"][u"value"].toString(), QStringLiteral("北京烤鸭店"));
    // Called directly, a successful ExportToExcel shows no box. The success message seen in the
    // other tests comes with the button.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FilesIn(root.path()), (QStringList{QStringLiteral("again.xlsx"), QStringLiteral("orders.db")}));
}

TEST(ExportArrays, CountAndTransposeWithoutCopying)
{
    // Three fields by two records. The 7 at field 2 of record 1 must be found at (1, 2) once the
    // indexes change places.
    ado::Array2D fieldsByRecords(3, 2);
    fieldsByRecords.Set(2, 1, runtime::Variant(qint32(7)));
    const ado::Array2D recordsByFields = TransposeArray(fieldsByRecords);
    EXPECT_EQ(ArrayRowCount(recordsByFields), 2);
    EXPECT_EQ(ArrayColumnCount(recordsByFields), 3);
    EXPECT_EQ(recordsByFields.At(1, 2).ToInt64(), 7);
    EXPECT_EQ(ArrayRowCount(ado::Array2D()), 0);
    EXPECT_EQ(ArrayColumnCount(TransposeArray(ado::Array2D())), 0);
}

} // namespace

/*
 * Drives exports that must be refused or must fail, then checks the message box shown and what is
 * left on disk. A test either calls ExportToExcel on a recordset or presses the button of a
 * queried control, and ExpectOneBox examines the boxes the fixture recorded. SetInstalled(false)
 * makes the spreadsheet program unavailable until the fixture's TearDown turns it on again, and
 * FileSizeLimit makes writes fail for the length of a scope.
 */
#include "ExportFixture.h"
#include "Fixtures.h"
#include "Spreadsheet.h"
#include "XlsxReadBack.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace querybar;

namespace {

// The count is an ASSERT so that boxes[0] is not read from an empty vector. The prompt is compared
// by its start because some messages go on with a path or the system's reason.
void ExpectOneBox(const std::vector<messagebox::Request>& boxes, int flags, const QString& title,
                  const QString& promptStart)
{
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].flags, flags);
    EXPECT_EQ(boxes[0].title, title);
    EXPECT_EQ(boxes[0].timeoutMs, 2000);
    EXPECT_TRUE(boxes[0].prompt.startsWith(promptStart)) << boxes[0].prompt.toStdString();
}

// Every write past the limit fails as on a full disk, even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process when a write passes the limit. Once it is ignored,
        // the write returns EFBIG and the export can report it.
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        // The soft limit alone is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the old handler returns, so no write can meet the small limit
        // while the signal would end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    rlimit saved_{};
    void (*handler_)(int) = nullptr;
};

using ExportFailure = ExportFixture;

TEST_F(ExportFailure, NothingToExportTouchesNoFile)
{
    const QString path = TempPath(QStringLiteral("missing/none.xlsx"));
    // Two forms of nothing: a null recordset, and an open one whose condition 1 = 0 matches no
    // row.
    for (const ado::RecordsetPtr& rs : {ado::RecordsetPtr(), Result(QStringLiteral("SELECT * FROM Orders WHERE 1 = 0"))}) {
        boxes.clear();
        EXPECT_FALSE(ExportToExcel(rs, path));
        ExpectOneBox(boxes, 32, QStringLiteral("错误"), QStringLiteral("请检查数据源，无数据可导出"));
    }
    // The folder is still missing, so the check for data comes before any folder is made.
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("missing"))));
}

TEST_F(ExportFailure, TheStandInMissingLeavesTheOldFileInPlace)
{
    spreadsheet::SetInstalled(false);
    const auto bar = QueriedBar();
    const QString path = TempPath(QStringLiteral("out/old.xlsx"));
    WriteFile(path, "old");
    bar->SetPath(path);
    PressExport(*bar);

    ExpectOneBox(boxes, 32, QStringLiteral("提示"), QStringLiteral("需安装Excel才能使用此功能"));
    EXPECT_EQ(Contents(path), QByteArray("old"));
    EXPECT_EQ(FilesIn(TempPath(QStringLiteral("out"))), QStringList{QStringLiteral("old.xlsx")});
    EXPECT_TRUE(TrashedFiles().isEmpty());
}

// The result moves to its first record and the folder path is made before the spreadsheet
// program is asked for, so both have happened when it cannot be started.
TEST_F(ExportFailure, TheResultAndTheFolderAreReadyBeforeTheStandInIsCreated)
{
    spreadsheet::SetInstalled(false);
    const ado::RecordsetPtr rs = Result(QStringLiteral("SELECT Customer FROM Orders ORDER BY Customer"));
    rs->MoveLast();
    rs->MoveNext();
    // MoveNext from the last record leaves the result at its end, so the first record found below
    // can come only from the export's own move.
    ASSERT_TRUE(rs->Eof());
    EXPECT_FALSE(ExportToExcel(rs, TempPath(QStringLiteral("new/深/book.xlsx"))));
    ExpectOneBox(boxes, 32, QStringLiteral("提示"), QStringLiteral("需安装Excel才能使用此功能"));
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields().Item(0).Value().ToString(), QStringLiteral("Alfreds Futterkiste"));
    EXPECT_TRUE(QFileInfo(TempPath(QStringLiteral("new/深"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("new/深/book.xlsx"))));
}

TEST_F(ExportFailure, AFailedSaveKeepsTheOldFileAndIsReported)
{
    const auto bar = QueriedBar();
    const QString path = TempPath(QStringLiteral("out/old.xlsx"));
    WriteFile(path, "old");
    bar->SetPath(path);
    {
        // The old file and the query are finished before the limit applies, and the inner block
        // lifts it again before the checks run.
        const FileSizeLimit limit(2048);
        PressExport(*bar);
    }

    ExpectOneBox(boxes, 16, QStringLiteral("错误"), QStringLiteral("导出Excel失败：") + path + QStringLiteral("\r\n"));
    // The expected reason is taken from the system's own text for EFBIG, so the test does not
    // depend on its wording.
    EXPECT_TRUE(boxes[0].prompt.contains(qt_error_string(EFBIG))) << boxes[0].prompt.toStdString();
    EXPECT_EQ(Contents(path), QByteArray("old"));
    EXPECT_EQ(FilesIn(TempPath(QStringLiteral("out"))), QStringList{QStringLiteral("old.xlsx")});
    EXPECT_TRUE(TrashedFiles().isEmpty());
}

TEST_F(ExportFailure, ATargetThatCannotBeWrittenIsReported)
{
    WriteFile(TempPath(QStringLiteral("plain.txt")), "a file, not a folder");
    // This makes folder.xlsx itself a folder with something in it, so that replacing or emptying
    // it would be noticed.
    ASSERT_TRUE(root.mkpath(QStringLiteral("folder.xlsx/inside")));
    const auto bar = QueriedBar();
    // The targets are a path whose parent is a plain file, a path that is a folder, and a path
    // that ends in a slash and so names no file.
    for (const QString& relative :
         {QStringLiteral("plain.txt/sub/book.xlsx"), QStringLiteral("folder.xlsx"), QStringLiteral("no name/")}) {
        SCOPED_TRACE(relative.toStdString());
        boxes.clear();
        bar->SetPath(TempPath(relative));
        PressExport(*bar);
        ExpectOneBox(boxes, 16, QStringLiteral("错误"), QStringLiteral("导出Excel失败：") + TempPath(relative));
    }
    EXPECT_EQ(Contents(TempPath(QStringLiteral("plain.txt"))), QByteArray("a file, not a folder"));
    EXPECT_EQ(QDir(TempPath(QStringLiteral("folder.xlsx"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("inside")});
    EXPECT_EQ(FilesIn(root.path()), (QStringList{QStringLiteral("orders.db"), QStringLiteral("plain.txt")}));
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("no name"))));
}

TEST_F(ExportFailure, MoreRecordsThanASheetHoldsAreRefusedUpFront)
{
    // The recursion adds its last row from n = 1048575, which gives 1048576 records. With the
    // header row that is one more than the 1048576 rows of a sheet.
    fixtures::RunSql(database, {
        QStringLiteral("CREATE TABLE Big (N INTEGER)"),
        QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1048576) "
                       "INSERT INTO Big SELECT n FROM c"),
    });
    const QString path = TempPath(QStringLiteral("big/big.xlsx"));
    EXPECT_FALSE(ExportToExcel(Result(QStringLiteral("SELECT N FROM Big")), path));
    ExpectOneBox(boxes, 32, QStringLiteral("错误"), QStringLiteral("共 1048576 条记录"));
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("1048575")));
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("big"))));

    // A full sheet still goes.
    boxes.clear();
    // N < 1048576 leaves 1048575 records, and the header brings the sheet to exactly 1048576 rows.
    EXPECT_TRUE(ExportToExcel(Result(QStringLiteral("SELECT N FROM Big WHERE N < 1048576")), path));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(readback::ReadWorkbook(path, true)[u"max_row"].toInt(), 1048576);
}

} // namespace

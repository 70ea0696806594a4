/*
 * Checks when the spreadsheet program can be created and what a save leaves on disk, above all
 * when it fails. Each test starts with a new workbook holding "new" in A1 and works in its own
 * temporary folder. SaveFailure turns a refused save into its error number, while Contents and
 * Leftovers show whether the old file survived and whether anything else was left beside it.
 */
#include "Spreadsheet.h"
#include "Error.h"
#include "XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using runtime::Variant;

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns 0 when the save went through, so a wrongly accepted path shows up as 0 against the
// expected 1004.
qint32 SaveFailure(spreadsheet::Workbook& book, const QString& path)
{
    try {
        book.SaveAs(path);
    } catch (const runtime::Error& error) {
        return error.Number();
    }
    return 0;
}

struct SpreadsheetProgram : ::testing::Test {
    void SetUp() override
    {
        app = spreadsheet::CreateObject(QStringLiteral("Excel.Application"));
        book = app->Workbooks().Add();
        book->ActiveSheet()->Cells(1, 1).SetValue(Variant(QStringLiteral("new")));
    }
    // The installed flag outlives the test that clears it, so it is set again after each one.
    void TearDown() override { spreadsheet::SetInstalled(true); }

    QString Leftovers() const
    {
        // Hidden entries are listed too, so a temporary file with a leading dot would show up.
        return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u' ');
    }

    QTemporaryDir temp;
    QDir dir{temp.path()};
    std::shared_ptr<spreadsheet::Application> app;
    std::shared_ptr<spreadsheet::Workbook> book;
};

TEST_F(SpreadsheetProgram, IsCreatedByItsProgIdOnly)
{
    // The name is matched without regard to case, but only as a whole: "Excel" alone is refused
    // below.
    EXPECT_NE(spreadsheet::CreateObject(QStringLiteral("excel.application")), nullptr);
    for (const char16_t* progId : {u"Word.Application", u"", u"Excel"}) {
        try {
            spreadsheet::CreateObject(QString::fromUtf16(progId));
            ADD_FAILURE() << "created " << QString::fromUtf16(progId).toStdString();
        } catch (const runtime::Error& error) {
            EXPECT_EQ(error.Number(), 429);
            EXPECT_EQ(error.Description(), QStringLiteral("Can't create object"));
        }
    }
    spreadsheet::SetInstalled(false);
    EXPECT_THROW(spreadsheet::CreateObject(QStringLiteral("Excel.Application")), runtime::Error);
}

TEST_F(SpreadsheetProgram, ReplacesAnOldFileOnlyWithAlertsOff)
{
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    WriteFile(path, "old");
    // Alerts have not been turned off yet, so the save is refused and the old bytes stay.
    EXPECT_EQ(SaveFailure(*book, path), 1004);
    EXPECT_EQ(Contents(path), QByteArray("old"));

    app->SetDisplayAlerts(false);
    book->SaveAs(path);
    EXPECT_EQ(readback::ReadWorkbook(path)[u"cells"][u"A1"][u"value"].toString(), QStringLiteral("new"));
    // The saved file must be readable by group and others too, not just by its owner.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup | QFile::ReadOwner),
              QFile::ReadOther | QFile::ReadGroup | QFile::ReadOwner);
    EXPECT_EQ(Leftovers(), QStringLiteral("book.xlsx"));
}

TEST_F(SpreadsheetProgram, RefusesPathsItCannotWrite)
{
    // With alerts off, an existing file is no reason to refuse, so the failures below come from
    // the paths themselves.
    app->SetDisplayAlerts(false);
    ASSERT_TRUE(dir.mkdir(QStringLiteral("folder.xlsx")));
    EXPECT_EQ(SaveFailure(*book, dir.filePath(QStringLiteral("folder.xlsx"))), 1004);
    EXPECT_EQ(SaveFailure(*book, dir.filePath(QStringLiteral("missing/book.xlsx"))), 1004);
    EXPECT_EQ(SaveFailure(*book, QString()), 1004);
    EXPECT_EQ(Leftovers(), QStringLiteral("folder.xlsx"));

    // The test still holds the workbook after Quit, but the program no longer counts it, and
    // saving fails even to a path that is otherwise fine.
    app->Quit();
    EXPECT_EQ(app->Workbooks().Count(), 0);
    EXPECT_EQ(SaveFailure(*book, dir.filePath(QStringLiteral("book.xlsx"))), 1004);
    EXPECT_EQ(Leftovers(), QStringLiteral("folder.xlsx"));
}

// A file-size limit makes every write past it fail as a full disk does, even for root.
TEST_F(SpreadsheetProgram, AFailedSaveLeavesTheOldFileAndNoTraces)
{
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    WriteFile(path, "old");
    app->SetDisplayAlerts(false);
    // These 10,000 cells have to make the file larger than the 4096-byte limit set below, or no
    // write would fail.
    book->ActiveSheet()->Range(QStringLiteral("A1")).Resize(500, 20).SetValue(Variant(QStringLiteral("filler text")));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with EFBIG instead,
    // and the save can report that.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString reason;
    try {
        book->SaveAs(path);
    } catch (const runtime::Error& error) {
        reason = error.Description();
    }
    // Limit and handler are restored before the checks, because the limit covers every file the
    // process writes, including any output of the test run.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(reason.contains(qt_error_string(EFBIG))) << reason.toStdString();
    EXPECT_EQ(Contents(path), QByteArray("old"));
    EXPECT_EQ(Leftovers(), QStringLiteral("book.xlsx"));
}

} // namespace

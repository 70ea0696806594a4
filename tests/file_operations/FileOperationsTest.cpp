/*
 * Tests the path rules, the making of folders, the check for a file and the move to the trash on
 * real files in a temporary folder. Message boxes go to a recorder, so a test can tell a silent
 * success from a reported refusal. Where a file reaches the trash, or the trash itself refuses it,
 * XDG_DATA_HOME points to a folder of the test's own for as long as the ScopedEnvironment lives.
 */
#include "FileOperations.h"
#include "MessageBoxRecorder.h"
#include "ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace querybar;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The folder must exist already, since opening a file for writing creates no folders. The file is
// closed when the function returns, so its bytes are on disk for the next step.
void WriteFile(const QString& path, const QByteArray& content = QByteArrayLiteral("data"))
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

using PathRule = QString (*)(const QString&);

// The rule is a function pointer, so rows for GetParentFolder and AddTrailingBackslash can share
// one table and one test body.
struct PathCase {
    const char* label;
    PathRule rule;
    QString path;
    QString expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.label; }

class PathRuleCases : public testing::TestWithParam<PathCase> {};

TEST_P(PathRuleCases, GiveThePathExpected)
{
    EXPECT_EQ(GetParam().rule(GetParam().path), GetParam().expected);
}

// A parent keeps its closing separator, so a file name can be appended directly. Two leading
// backslashes mark a network path: only backslashes separate there, and a server or share without
// anything below it comes back whole. AddTrailingBackslash accepts either separator at the end but
// appends a slash, even to a backslash path, and turns empty text into the root.
const PathCase kPathCases[] = {
    // GetParentFolder
    {"parent of empty", GetParentFolder, S(""), S("")},
    {"parent of a file in a folder", GetParentFolder, S("/home/u/Files/a.xlsx"), S("/home/u/Files/")},
    {"parent of a backslash drive path", GetParentFolder, S("C:\\App\\Files\\a.xlsx"), S("C:\\App\\Files\\")},
    {"parent at the last of either separator", GetParentFolder, S("/home/u\\Files/a\\b.xlsx"),
     S("/home/u\\Files/a\\")},
    {"parent of a name alone", GetParentFolder, S("a.xlsx"), S("")},
    {"parent of the root", GetParentFolder, S("/"), S("/")},
    {"parent of a drive root", GetParentFolder, S("C:\\"), S("C:\\")},
    {"parent of a folder with its separator", GetParentFolder, S("/home/u/"), S("/home/u/")},
    {"parent of a network server", GetParentFolder, S("\\\\server"), S("\\\\server")},
    {"parent of a network share", GetParentFolder, S("\\\\server\\share"), S("\\\\server\\share")},
    {"parent of a file on a share", GetParentFolder, S("\\\\server\\share\\a.xlsx"), S("\\\\server\\share\\")},
    {"network rule counts backslashes only", GetParentFolder, S("\\\\server\\share/a.xlsx"),
     S("\\\\server\\share/a.xlsx")},
    {"double slash is no network path", GetParentFolder, S("//server/share"), S("//server/")},
    // AddTrailingBackslash
    {"separator for empty", AddTrailingBackslash, S(""), S("/")},
    {"ends in a slash already", AddTrailingBackslash, S("/home/u/"), S("/home/u/")},
    {"ends in a backslash already", AddTrailingBackslash, S("C:\\App\\"), S("C:\\App\\")},
    {"slash appended", AddTrailingBackslash, S("/home/u"), S("/home/u/")},
    {"slash appended to a backslash path", AddTrailingBackslash, S("C:\\App"), S("C:\\App/")},
};

INSTANTIATE_TEST_SUITE_P(Paths, PathRuleCases, testing::ValuesIn(kPathCases));

class FileOperationsTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    MessageBoxRecorder recorder;
    // This refers into recorder, and members are initialized in the order they are declared, so
    // recorder has to stand above it.
    std::vector<messagebox::Request>& boxes = recorder.boxes;
};

TEST_F(FileOperationsTest, CreateFolderOnAnExistingFolder)
{
    EXPECT_TRUE(CreateFolder(dir.path()));
    // A closing slash on an existing folder must not count as a missing level.
    EXPECT_TRUE(CreateFolder(dir.path() + u'/'));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileOperationsTest, CreateFolderMakesEveryMissingLevel)
{
    // The first level exists and the two below it do not, so creation has to carry on from a path
    // that is partly there.
    ASSERT_TRUE(QDir().mkdir(Path(QStringLiteral("one"))));
    const QString target = Path(S("one/二/three"));
    EXPECT_TRUE(CreateFolder(target));
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST_F(FileOperationsTest, CreateFolderFailsWhereAFileStands)
{
    WriteFile(Path(QStringLiteral("plain")));
    EXPECT_FALSE(CreateFolder(Path(QStringLiteral("plain"))));
    // Here the plain file stands in the middle of the path instead of at its end. Neither call may
    // replace it, as the check below confirms.
    EXPECT_FALSE(CreateFolder(Path(QStringLiteral("plain/below"))));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("plain"))).isFile());
}

TEST_F(FileOperationsTest, FileExistsForFilesOnly)
{
    WriteFile(Path(QStringLiteral("plain.xlsx")));
    WriteFile(Path(QStringLiteral(".hidden")));
    EXPECT_TRUE(FileExists(Path(QStringLiteral("plain.xlsx"))));
    // A hidden file counts as existing here, while DeleteFileEx reports one as not found. A true
    // result is therefore no promise that the file can go to the trash.
    EXPECT_TRUE(FileExists(Path(QStringLiteral(".hidden"))));
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(Path(QStringLiteral("missing.xlsx"))));
    EXPECT_FALSE(FileExists(QString()));
}

TEST_F(FileOperationsTest, DeleteFileExMovesAPlainFileToTheTrash)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    // Declared after dataHome, so it is destroyed first, and the variable is restored before the
    // folder it names is removed.
    const ScopedEnvironment dataHomeElsewhere("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));

    const QString name = S("2024-01-02-03-04_订单.xlsx");
    const QString target = Path(name);
    WriteFile(target, QByteArrayLiteral("workbook"));
    EXPECT_TRUE(DeleteFileEx(target));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(QFileInfo::exists(target));

    QFile trashed(dataHome.filePath(QStringLiteral("Trash/files/")) + name);
    ASSERT_TRUE(trashed.open(QIODevice::ReadOnly));
    EXPECT_EQ(trashed.readAll(), QByteArrayLiteral("workbook"));
    // The trash keeps two entries for a file: the content in files, and a record in info under the
    // same name with .trashinfo added.
    QFile info(dataHome.filePath(QStringLiteral("Trash/info/")) + name + QStringLiteral(".trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QString record = QString::fromUtf8(info.readAll());
    EXPECT_TRUE(record.startsWith(QStringLiteral("[Trash Info]"))) << record.toStdString();
    EXPECT_TRUE(record.contains(QStringLiteral("Path="))) << record.toStdString();
    EXPECT_TRUE(record.contains(QStringLiteral("DeletionDate="))) << record.toStdString();
}

// The record's Path is percent-encoded, so that a file manager restores each file under its own
// name; a second file of the same name gets a name of its own in the trash.
TEST_F(FileOperationsTest, TrashRecordHoldsThePathPercentEncoded)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    const ScopedEnvironment dataHomeElsewhere("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const QString trash = dataHome.filePath(QStringLiteral("Trash/"));
    for (const QString& name : {S("50%OFF.xlsx"), S("订单 2024.xlsx"), S("a#b?c=1.xlsx")}) {
        SCOPED_TRACE(name.toStdString());
        const QString target = Path(name);
        // The slash is left out of the encoding so that the path keeps its levels. 50%OFF.xlsx is
        // recorded as 50%25OFF.xlsx, and a blank becomes %20.
        const QByteArray encoded = QFile::encodeName(QFileInfo(target).absoluteFilePath()).toPercentEncoding("/");
        // The same path is written and trashed twice. The first file keeps its name and the second
        // becomes 50%OFF (2).xlsx, for example. Each file holds its expected trash name as
        // content, so swapped or overwritten files would be noticed.
        for (const QString& inTrash : QStringList{name, QFileInfo(name).completeBaseName() + S(" (2).xlsx")}) {
            WriteFile(target, inTrash.toUtf8());
            ASSERT_TRUE(DeleteFileEx(target));
            QFile trashed(trash + QStringLiteral("files/") + inTrash);
            ASSERT_TRUE(trashed.open(QIODevice::ReadOnly));
            EXPECT_EQ(trashed.readAll(), inTrash.toUtf8());
            QFile info(trash + QStringLiteral("info/") + inTrash + QStringLiteral(".trashinfo"));
            ASSERT_TRUE(info.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = info.readAll().split('\n');
            ASSERT_GE(lines.size(), 3);
            EXPECT_EQ(lines[0], QByteArrayLiteral("[Trash Info]"));
            // Both records must hold the original path; the number (2) belongs to the name in the
            // trash alone.
            EXPECT_EQ(lines[1], QByteArrayLiteral("Path=") + encoded);
            // mid(5) skips the five characters of Path=. Decoding the rest must lead back to the
            // original path, which is what restoring a file depends on.
            EXPECT_EQ(QFile::decodeName(QByteArray::fromPercentEncoding(lines[1].mid(5))), QFileInfo(target).absoluteFilePath());
            EXPECT_TRUE(lines[2].startsWith("DeletionDate=")) << lines[2].toStdString();
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileOperationsTest, DeleteFileExReportsFilesItDoesNotTouch)
{
    WriteFile(Path(QStringLiteral(".hidden")));
    // None of the three is a visible plain file, and all of them must give the same message, which
    // ends with the path as it was passed.
    const struct {
        const char* label;
        QString path;
    } cases[] = {
        {"hidden file", Path(QStringLiteral(".hidden"))},
        {"missing file", Path(QStringLiteral("missing.xlsx"))},
        {"folder", dir.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        boxes.clear();
        EXPECT_FALSE(DeleteFileEx(c.path));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, S("删除文件时出错:\r\n文件未找到: ") + c.path);
        EXPECT_EQ(boxes[0].title, S("错误"));
        EXPECT_EQ(boxes[0].flags, 16);
        EXPECT_EQ(boxes[0].timeoutMs, 2000);
    }
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral(".hidden"))));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST_F(FileOperationsTest, DeleteFileExTouchesNothingThroughAPatternOrAFolderPath)
{
    ASSERT_TRUE(QDir().mkdir(Path(QStringLiteral("Files"))));
    WriteFile(Path(QStringLiteral("Files/a.xlsx")));
    // The pattern would match a.xlsx if it were expanded, so the surviving file shows that it is
    // taken literally. With the empty path the message ends after its colon.
    const QString paths[] = {Path(QStringLiteral("Files/*.xlsx")), Path(QStringLiteral("Files/")), QString()};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        boxes.clear();
        EXPECT_FALSE(DeleteFileEx(path));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, S("删除文件时出错:\r\n文件未找到: ") + path);
    }
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Files/a.xlsx"))));
}

// A trash that refuses the file: the code and the trash's reason, and the file stays where it is
// rather than land in the current folder.
TEST_F(FileOperationsTest, DeleteFileExReportsTheShellCodeAndTheReason)
{
    WriteFile(Path(QStringLiteral("blocker")));
    // The data home itself is usable here, but a plain file takes the place of its Trash/files
    // folder. This refusal comes a step later than the one below blocker, where the data folder
    // cannot be made at all.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("home/Trash"))));
    WriteFile(Path(QStringLiteral("home/Trash/files")));
    const struct {
        const char* label;
        QString dataHome;
        QString reason;
    } cases[] = {
        {"data folder below a plain file", Path(QStringLiteral("blocker/data")), S("无法创建用户数据文件夹：")},
        {"trash folder that is a plain file", Path(QStringLiteral("home")), S("无法创建回收站文件夹：") + Path(QStringLiteral("home/Trash/files"))},
    };
    // One file serves both rounds, so it has to survive the first refusal for the second to test
    // anything.
    const QString target = Path(QStringLiteral("a.xlsx"));
    WriteFile(target);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        boxes.clear();
        // Created inside the loop, so each round's setting is undone before the next one begins.
        const ScopedEnvironment dataHomeElsewhere("XDG_DATA_HOME", QFile::encodeName(c.dataHome));
        EXPECT_FALSE(DeleteFileEx(target));
        ASSERT_EQ(boxes.size(), 1u);
        // The code is 5 in both cases, so only the reason after it tells the two failures apart.
        // The comparison stops there because the message may go on with further detail.
        EXPECT_TRUE(boxes[0].prompt.startsWith(S("删除文件时出错:\r\n删除文件失败 (错误代码: 5)\r\n") + c.reason))
            << boxes[0].prompt.toStdString();
        EXPECT_TRUE(QFileInfo::exists(target));
        // A move to a relative files/a.xlsx would end up at this place.
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("files/a.xlsx"))));
    }
}

} // namespace

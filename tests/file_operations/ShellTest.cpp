/*
 * Runs the shell file functions against real entries in a temporary folder that belongs to one
 * test, covering attribute lookup, pattern listing, creation of nested folders and moving to the
 * trash. The tests lay down their own files first, since listing and folder codes depend on what
 * is already there. A path that does not exist raises an error from the attribute lookup, but
 * comes back as an empty string from the listing and as a code from the trash call.
 */
#include "Error.h"
#include "FileAttributes.h"
#include "ShellFileOperations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ShellTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Opening for writing creates the empty file, and the local QFile closes it on return.
    // EXPECT_TRUE is used because the ASSERT macros return without a value and so cannot stand in
    // a function that returns a QString.
    QString Make(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(ShellTest, GetAttrReportsKindAndHiddenName)
{
    EXPECT_EQ(shell::UnicodeGetAttr(Make(QStringLiteral("plain.txt"))), 0);
    EXPECT_EQ(shell::UnicodeGetAttr(Make(QStringLiteral(".hidden"))), shell::attr::Hidden);
    EXPECT_EQ(shell::UnicodeGetAttr(dir.path()), shell::attr::Directory);
    // The mask keeps the check to the System bit, so other bits set for the device do not matter.
    EXPECT_EQ(shell::UnicodeGetAttr(QStringLiteral("/dev/null")) & shell::attr::System, shell::attr::System);
}

TEST_F(ShellTest, GetAttrReportsReadOnly)
{
    const QString path = Make(QStringLiteral("locked.txt"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    EXPECT_EQ(shell::UnicodeGetAttr(path), shell::attr::ReadOnly);
}

TEST_F(ShellTest, GetAttrRaisesFileNotFound)
{
    try {
        shell::UnicodeGetAttr(dir.filePath(QStringLiteral("missing")));
        // FAIL returns from the test, so a lookup that raises nothing cannot pass unnoticed.
        FAIL() << "no error raised";
    } catch (const runtime::Error& error) {
        EXPECT_EQ(error.Number(), runtime::err::FileNotFound);
    }
}

TEST_F(ShellTest, DirSkipsGuardedEntriesUnlessAsked)
{
    Make(QStringLiteral(".hidden.xlsx"));
    Make(QStringLiteral("b[1].xlsx"));
    Make(QStringLiteral("c.txt"));
    // The folder sorts ahead of b[1].xlsx. With attributes 0 the pattern *.xlsx must therefore
    // pass over a.xlsx to reach the file, while with Directory it stops at a.xlsx.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a.xlsx")));
    const QString prefix = dir.path() + u'/';

    const struct {
        const char* label;
        QString pattern;
        int attributes;
        QString expected;
    } cases[] = {
        {"first plain match in name order", prefix + QStringLiteral("*.xlsx"), 0, QStringLiteral("b[1].xlsx")},
        {"directory when asked", prefix + QStringLiteral("*.xlsx"), shell::attr::Directory, QStringLiteral("a.xlsx")},
        {"hidden when asked", prefix + QStringLiteral(".*"), shell::attr::Hidden, QStringLiteral(".hidden.xlsx")},
        {"hidden skipped", prefix + QStringLiteral(".*"), 0, QString()},
        {"brackets stand for themselves", prefix + QStringLiteral("b[1].xlsx"), 0, QStringLiteral("b[1].xlsx")},
        {"question mark is one character", prefix + QStringLiteral("?.txt"), 0, QStringLiteral("c.txt")},
        {"star dot star matches every name", prefix + QStringLiteral("*.*"), 0, QStringLiteral("b[1].xlsx")},
        {"folder with its separator lists its files", prefix, 0, QStringLiteral("b[1].xlsx")},
        {"literal folder is skipped", prefix + QStringLiteral("a.xlsx"), 0, QString()},
        {"literal folder when asked", prefix + QStringLiteral("a.xlsx"), shell::attr::Directory, QStringLiteral("a.xlsx")},
        {"no match", prefix + QStringLiteral("*.csv"), 0, QString()},
        {"missing folder", prefix + QStringLiteral("none/*"), 0, QString()},
        {"empty pattern", QString(), 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(shell::UnicodeDir(c.pattern, c.attributes), c.expected);
    }
}

TEST_F(ShellTest, CreateDirectoryPathCodes)
{
    const QString deep = dir.filePath(QStringLiteral("a/b/c"));
    EXPECT_EQ(shell::ShellCreateDirectoryPath(deep), shell::code::Success);
    // The call before this one made a, a/b and a/b/c in one go, so the same path now exists as a
    // folder.
    EXPECT_EQ(shell::ShellCreateDirectoryPath(deep), shell::code::AlreadyExists);
    EXPECT_EQ(shell::ShellCreateDirectoryPath(Make(QStringLiteral("file"))), shell::code::FileExists);
    // This relies on the line above having created "file": a plain file stands where a parent
    // folder would be needed.
    EXPECT_EQ(shell::ShellCreateDirectoryPath(dir.filePath(QStringLiteral("file/below"))), shell::code::AccessDenied);
    EXPECT_EQ(shell::ShellCreateDirectoryPath(QString()), shell::code::BadPathName);
}

TEST_F(ShellTest, DeleteToTrashOfAMissingPath)
{
    EXPECT_EQ(shell::ShellDeleteToTrash(dir.filePath(QStringLiteral("missing"))), shell::code::FileNotFound);
    EXPECT_EQ(shell::ShellDeleteToTrash(QString()), shell::code::FileNotFound);
}

} // namespace

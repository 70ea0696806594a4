#include "FileOperations.h"

#include "Error.h"
#include "FileAttributes.h"
#include "MsgBoxTimeout.h"
#include "ShellFileOperations.h"

#include <QFileInfo>

namespace querybar {

namespace {

bool IsSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

qsizetype LastSeparator(const QString& path)
{
    // The scan runs from the back and ends at -1 when there is no separator, also for an empty
    // path.
    qsizetype at = path.size() - 1;
    while (at >= 0 && !IsSeparator(path[at]))
        --at;
    return at;
}

} // namespace

bool FileExists(const QString& path)
{
    try {
        // Either bit rules the path out as a file. An attribute lookup that throws counts as no
        // file.
        return (shell::UnicodeGetAttr(path) & (shell::attr::Directory | shell::attr::VolumeLabel)) == 0;
    } catch (...) {
        return false;
    }
}

QString GetParentFolder(const QString& path)
{
    if (path.isEmpty())
        return {};
    // "\\server" and "\\server\share" have no parent to cut back to.
    if (path.startsWith(QStringLiteral("\\\\")) && path.count(u'\\') <= 3)
        return path;
    const qsizetype separator = LastSeparator(path);
    // The separator stays on, so /a/b.xlsx gives /a/, and a path that already ends in one comes
    // back unchanged.
    return separator < 0 ? QString() : path.left(separator + 1);
}

QString AddTrailingBackslash(const QString& path)
{
    if (!path.isEmpty() && IsSeparator(path.back()))
        return path;
    return path + u'/';
}

bool CreateFolder(const QString& path)
{
    try {
        const int result = shell::ShellCreateDirectoryPath(AddTrailingBackslash(path));
        // A folder that is already there counts as success, so callers need not check first.
        return result == shell::code::Success || result == shell::code::AlreadyExists;
    } catch (...) {
        return false;
    }
}

bool DeleteFileEx(const QString& path)
{
    static const QString source = QStringLiteral("DeleteFileEx");
    QString description;
    try {
        // Only a plain file of exactly this name counts: a folder, a hidden or a special file, a
        // wildcard pattern or a path ending in a separator never reaches the shell.
        const QFileInfo file(path);
        if (!file.isFile() || shell::UnicodeDir(path, 0) != file.fileName())
            throw runtime::Error(runtime::err::FileNotFound, QStringLiteral("文件未找到: ") + path, source);
        QString reason;
        const int result = shell::ShellDeleteToTrash(path, &reason);
        // The code alone tells the user nothing: the trash's reason follows it.
        if (result != shell::code::Success)
            throw runtime::Error(result, QStringLiteral("删除文件失败 (错误代码: ") + QString::number(result)
                                             + QStringLiteral(")") + (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason),
                                 source);
        return true;
    } catch (const runtime::Error& error) {
        description = error.Description();
    } catch (const std::exception& error) {
        description = QString::fromUtf8(error.what());
    }
    MsgBoxTimeout(QStringLiteral("删除文件时出错:") + QStringLiteral("\r\n") + description, 16,
                  QStringLiteral("错误"), 2000);
    return false;
}

} // namespace querybar

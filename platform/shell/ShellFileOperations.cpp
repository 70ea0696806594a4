#include "ShellFileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {
namespace {

// QFile::moveToTrash puts the file into the current folder when the home trash cannot be made,
// so the trash is made first, private to the user, and a failure stops the move.
bool HomeTrashReady()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome) || !QDir().mkpath(dataHome))
        return false;
    const QString trash = dataHome + QStringLiteral("/Trash");
    for (const QString& folder : QStringList{trash, trash + QStringLiteral("/files"), trash + QStringLiteral("/info")}) {
        if (!QFileInfo(folder).isDir()
            && !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    }
    return true;
}

} // namespace

int ShellDeleteToTrash(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return code::FileNotFound;
    if (!HomeTrashReady())
        return code::AccessDenied;
    return QFile::moveToTrash(path) ? code::Success : code::AccessDenied;
}

int ShellCreateDirectoryPath(const QString& path)
{
    if (path.isEmpty())
        return code::BadPathName;
    const QFileInfo info(path);
    if (info.isDir())
        return code::AlreadyExists;
    if (info.exists())
        return code::FileExists;
    return QDir().mkpath(path) ? code::Success : code::AccessDenied;
}

} // namespace shell

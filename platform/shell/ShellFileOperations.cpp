#include "ShellFileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {

int ShellDeleteToTrash(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return code::FileNotFound;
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

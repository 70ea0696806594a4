#include "ShellFileOperations.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A trash folder with its files/ and info/ folders, made private to the user where missing.
// Gives the reason when it cannot be made.
QString MakeTrash(const QString& trash)
{
    for (const QString& folder : QStringList{trash, trash + QStringLiteral("/files"), trash + QStringLiteral("/info")}) {
        if (QFileInfo(folder).isDir())
            continue;
        if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0)
            return QStringLiteral("无法创建回收站文件夹：") + folder + QStringLiteral("（") + SystemReason(errno)
                 + QStringLiteral("）");
    }
    return {};
}

// The home trash. The data folder must be absolute: a relative one would put the trash into the
// current folder.
QString HomeTrash(QString& reason)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome)) {
        reason = QStringLiteral("没有用户数据文件夹，无法使用回收站");
        return {};
    }
    if (!QDir().mkpath(dataHome)) {
        reason = QStringLiteral("无法创建用户数据文件夹：") + dataHome;
        return {};
    }
    const QString trash = dataHome + QStringLiteral("/Trash");
    reason = MakeTrash(trash);
    return reason.isEmpty() ? trash : QString();
}

// The top folder of the file system that holds path: the last folder upwards on the same device.
QString TopFolder(const QString& path)
{
    struct stat own {};
    if (::stat(QFile::encodeName(path).constData(), &own) != 0)
        return {};
    QDir folder = QFileInfo(path).absoluteDir();
    for (;;) {
        QDir up = folder;
        struct stat above {};
        if (!up.cdUp() || ::stat(QFile::encodeName(up.absolutePath()).constData(), &above) != 0
            || above.st_dev != own.st_dev || up.absolutePath() == folder.absolutePath())
            return folder.absolutePath();
        folder = up;
    }
}

// The record of a trashed file: where it came from, percent-encoded, and when it left.
QByteArray TrashInfo(const QByteArray& originalPath)
{
    return QByteArrayLiteral("[Trash Info]\nPath=") + originalPath.toPercentEncoding("/")
         + QByteArrayLiteral("\nDeletionDate=")
         + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() + '\n';
}

// Moves the file into one trash folder. The name in the trash is reserved by creating its
// .trashinfo record exclusively; the record goes again when the move fails. Gives errno of the
// move (0 on success) and sets reason on any failure.
int MoveIntoTrash(const QString& path, const QString& trash, const QByteArray& recordedPath, QString& reason)
{
    const QFileInfo source(path);
    const QString stem = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : u'.' + source.suffix();
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? source.fileName() : stem + QStringLiteral(" (%1)").arg(n) + suffix;
        const QString target = trash + QStringLiteral("/files/") + name;
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        QFile info(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
        if (!info.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (info.exists())
                continue;
            reason = QStringLiteral("回收站不可写：") + trash + QStringLiteral("（") + info.errorString() + QStringLiteral("）");
            return EACCES;
        }
        const QByteArray record = TrashInfo(recordedPath);
        const bool written = info.write(record) == record.size() && info.flush();
        info.close();
        if (written && std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) == 0)
            return 0;
        const int error = written ? errno : EIO;
        info.remove();
        reason = QStringLiteral("无法移入回收站：") + trash + QStringLiteral("（") + SystemReason(error) + QStringLiteral("）");
        return error;
    }
}

} // namespace

int ShellDeleteToTrash(const QString& path, QString* reason)
{
    QString why;
    const auto refuse = [&](int code) {
        if (reason)
            *reason = why;
        return code;
    };
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink())) {
        why = QStringLiteral("文件不存在：") + path;
        return refuse(code::FileNotFound);
    }
    const QString absolute = info.absoluteFilePath();
    const QString home = HomeTrash(why);
    if (home.isEmpty())
        return refuse(code::AccessDenied);
    int error = MoveIntoTrash(absolute, home, QFile::encodeName(absolute), why);
    if (error == EXDEV) {
        // The home trash is on another file system: the file goes to the trash at the top of its
        // own, whose record holds the path relative to that top.
        const QString top = TopFolder(absolute);
        const QString topTrash = top + QStringLiteral("/.Trash-") + QString::number(::getuid());
        why = MakeTrash(topTrash);
        if (why.isEmpty())
            error = MoveIntoTrash(absolute, topTrash, QFile::encodeName(QDir(top).relativeFilePath(absolute)), why);
    }
    return error == 0 ? code::Success : refuse(code::AccessDenied);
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

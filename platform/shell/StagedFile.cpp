/*
 * Stages a temporary file beside its target, then renames it over the target, so the target's name
 * goes from old content to new in one step. Create must succeed before RenameOverTarget; both
 * leave the reason in error_ on failure.
 */
#include "StagedFile.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <sys/stat.h>

namespace shell {
namespace {

// The target's own folder keeps the rename within one folder.
QString StagedPattern(const QFileInfo& target)
{
    const QString suffix = target.suffix();
    return target.absolutePath() + QStringLiteral("/.~XXXXXX") + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// A temporary file is private to its owner; the finished file gets the mode any new file gets.
void GiveUsualPermissions(const QByteArray& path)
{
    // umask can only be read by setting it, hence the second call; 022 gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(path.constData(), 0666 & ~mask);
}

} // namespace

StagedFile::StagedFile(const QString& target)
    : target_(QFileInfo(target).absoluteFilePath()), staged_(StagedPattern(QFileInfo(target)))
{
}

bool StagedFile::Create()
{
    if (!staged_.open()) {
        error_ = staged_.errorString();
        return false;
    }
    staged_.close();
    return true;
}

bool StagedFile::RenameOverTarget()
{
    const QByteArray from = QFile::encodeName(staged_.fileName());
    GiveUsualPermissions(from);
    std::error_code failure;
    std::filesystem::rename(from.constData(), QFile::encodeName(target_).constData(), failure);
    if (failure) {
        error_ = QString::fromLocal8Bit(failure.message());
        return false;
    }
    // The staged name is gone now, so automatic removal must not act on it.
    staged_.setAutoRemove(false);
    return true;
}

} // namespace shell

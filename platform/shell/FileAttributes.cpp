#include "FileAttributes.h"

#include "Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace shell {
namespace {

int AttributesOf(const QFileInfo& info)
{
    int bits = 0;
    if (info.isDir())
        bits |= attr::Directory;
    else if (!info.isFile())
        bits |= attr::System;
    const QString name = info.fileName();
    if (name.startsWith(u'.') && name != QStringLiteral(".") && name != QStringLiteral(".."))
        bits |= attr::Hidden;
    // A file with no write bit bears the attribute whoever asks: root may still write it.
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!info.isWritable() || !(info.permissions() & anyWrite))
        bits |= attr::ReadOnly;
    return bits;
}

// Hidden, System and Directory entries only match when asked for; ReadOnly never stands in the way.
bool AttributesAllowed(int bits, int requested)
{
    constexpr int guarded = attr::Hidden | attr::System | attr::Directory;
    // Leaves the guarded bits that were not requested, and any such bit rejects the entry. A
    // hidden folder has 18, so asking for Directory (16) alone leaves 2 and it is skipped.
    return (bits & guarded & ~requested) == 0;
}

// Only "*" and "?" are wildcards; every other character, brackets included, stands for itself.
QRegularExpression WildcardExpression(const QString& wildcard)
{
    QString expression;
    for (const QChar c : wildcard) {
        if (c == u'*')
            expression += QStringLiteral(".*");
        else if (c == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    // Anchoring makes the pattern cover the whole name, and the option lets wildcards match a line
    // break within a name.
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

int UnicodeGetAttr(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw runtime::Error(runtime::err::FileNotFound, QStringLiteral("File not found: ") + path,
                             QStringLiteral("UnicodeGetAttr"));
    return AttributesOf(info);
}

QString UnicodeDir(const QString& pattern, int attributes)
{
    if (pattern.isEmpty())
        return {};
    const qsizetype slash = pattern.lastIndexOf(u'/');
    // The slash is kept so that "/a*" searches the root folder; without a slash the current folder
    // is searched.
    const QString folder = slash < 0 ? QStringLiteral(".") : pattern.left(slash + 1);
    QString namePattern = pattern.mid(slash + 1);

    // A name without wildcards is looked up directly, with no folder listing, but its attributes
    // must still be allowed.
    if (!namePattern.isEmpty() && !namePattern.contains(u'*') && !namePattern.contains(u'?')) {
        const QFileInfo info(pattern);
        return info.exists() && AttributesAllowed(AttributesOf(info), attributes) ? info.fileName() : QString();
    }
    // As in the shell, "*.*" also matches names without a dot.
    if (namePattern.isEmpty() || namePattern == QStringLiteral("*.*"))
        namePattern = QStringLiteral("*");

    const QRegularExpression matcher = WildcardExpression(namePattern);
    // The listing takes in hidden and system entries so that AttributesAllowed alone decides about
    // them.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (matcher.match(entry.fileName()).hasMatch() && AttributesAllowed(AttributesOf(entry), attributes))
            return entry.fileName();
    }
    return {};
}

} // namespace shell

/*
 * Splits file names and turns text into usable ones, working on strings alone without touching the
 * disk. Both public cleaners run one shared in-place routine and differ only in what they return;
 * it uses the splitter to measure the base name without folder or extension. The byte fitting
 * stands apart and leaves its arguments unchanged.
 */
#include "FileNames.h"

namespace querybar {

namespace {

constexpr qint16 kDefaultMaxNameLen = 150;

bool IsFolderSeparator(QChar c)
{
    return c == u':' || c == u'\\' || c == u'/';
}

// Characters a file name cannot hold; NUL is left alone.
bool IsInvalidFileNameChar(QChar c)
{
    static const QString reserved = QStringLiteral("[]\\/:*?<>|\"");
    return (c.unicode() >= 1 && c.unicode() <= 31) || reserved.contains(c);
}

// Cleans the name in place; True when the cut, the removal or the fall-back changed it.
bool CleanFileName(QString& sFileName, qint16 iMaxNameLen)
{
    if (iMaxNameLen < 1)
        iMaxNameLen = kDefaultMaxNameLen;

    bool changed = false;
    QString extension;
    const QString baseName = TrimFilename(sFileName, true, true, nullptr, &extension);
    // A name within the limit skips the cut and keeps its folder text, so only the separators go
    // below: "a/b.txt" becomes "ab.txt".
    if (baseName.size() > iMaxNameLen) {
        // The cut drops any folder part; the extension does not count towards the limit. It never
        // splits a character outside the basic plane, whose halves alone would name no file.
        const bool splitsPair = baseName[iMaxNameLen - 1].isHighSurrogate() && baseName[iMaxNameLen].isLowSurrogate();
        sFileName = baseName.left(splitsPair ? iMaxNameLen - 1 : iMaxNameLen);
        if (!extension.isEmpty())
            sFileName += u'.' + extension;
        changed = true;
    }

    const qsizetype before = sFileName.size();
    sFileName.removeIf(IsInvalidFileNameChar);
    // Removal can only shorten the name, so comparing sizes detects it.
    changed = changed || sFileName.size() != before;

    if (sFileName.isEmpty()) {
        sFileName = QStringLiteral("无名称");
        changed = true;
    }
    return changed;
}

} // namespace

QString TrimFilename(const QString& sFileName, bool bRemovePath, bool bRemoveExp, QString* retPath, QString* retExp)
{
    // Cleared before sFileName is copied, so neither output may be the input string itself.
    if (retPath)
        retPath->clear();
    if (retExp)
        retExp->clear();

    QString name = sFileName;
    if (bRemovePath) {
        qsizetype separator = name.size() - 1;
        while (separator >= 0 && !IsFolderSeparator(name[separator]))
            --separator;
        if (separator >= 0) {
            if (retPath)
                *retPath = name.left(separator + 1);
            name.remove(0, separator + 1);
        }
    }
    if (bRemoveExp) {
        // Searched after the folder cut, so with bRemovePath the dot in "a.b/c" starts no
        // extension.
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0) {
            if (retExp)
                *retExp = name.mid(dot + 1);
            name.truncate(dot);
        }
    }
    return name;
}

QString FitFileNameBytes(const QString& prefix, const QString& namePart, const QString& suffix)
{
    constexpr qsizetype kMaxNameBytes = 255;
    // Negative when prefix and suffix alone exceed the limit; the result is then empty. If they
    // take 8 bytes, 247 remain: 82 three-byte characters use 246 and the next no longer fits.
    qsizetype budget = kMaxNameBytes - prefix.toUtf8().size() - suffix.toUtf8().size();
    qsizetype end = 0;
    while (end < namePart.size()) {
        const bool pair = namePart[end].isHighSurrogate() && end + 1 < namePart.size() && namePart[end + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const qsizetype bytes = namePart.mid(end, units).toUtf8().size();
        if (bytes > budget)
            break;
        budget -= bytes;
        end += units;
    }
    return namePart.left(end);
}

QString GetRightFileName(QString& sFileName, qint16 iMaxNameLen)
{
    CleanFileName(sFileName, iMaxNameLen);
    return sFileName;
}

bool RightFileName(QString& sFileName, qint16 iMaxNameLen)
{
    return CleanFileName(sFileName, iMaxNameLen);
}

} // namespace querybar

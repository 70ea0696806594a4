#pragma once

#include <QString>

namespace querybar {

// Splits a file name into folder part, base name and extension. ":", "\" and "/" end the folder
// part; the last "." of what remains starts the extension. retPath and retExp are always written.
QString TrimFilename(const QString& sFileName, bool bRemovePath = true, bool bRemoveExp = false,
                     QString* retPath = nullptr, QString* retExp = nullptr);

// Cleans sFileName in place into a name a file can bear: the base name cut to iMaxNameLen (below 1
// means 150), every invalid character removed, "无名称" when nothing is left. Returns the new name.
QString GetRightFileName(QString& sFileName, qint16 iMaxNameLen = 150);

// The same cleaning; True when it changed the name.
bool RightFileName(QString& sFileName, qint16 iMaxNameLen = 150);

// The longest start of namePart, cut between whole characters, with which the file name
// prefix + namePart + suffix takes at most 255 bytes of UTF-8, the most a file system's name holds.
QString FitFileNameBytes(const QString& prefix, const QString& namePart, const QString& suffix);

} // namespace querybar

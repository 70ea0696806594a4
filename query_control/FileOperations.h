#pragma once

#include <QString>

namespace querybar {

// File and folder routines that prepare the target of an export. Both "/" and "\" separate
// folders; a path beginning with two backslashes is a network path.

// True when path names an existing file (not a folder); any failure gives False.
bool FileExists(const QString& path);

// The path up to and including its last separator; "" without one. A network server name, or a
// server and a share, comes back whole.
QString GetParentFolder(const QString& path);

// Creates every missing level of the folder path; True when the folder exists afterwards.
bool CreateFolder(const QString& path);

// The path with "/" appended unless it already ends in "/" or "\"; "" gives "/".
QString AddTrailingBackslash(const QString& path);

// Moves a plain file (not hidden, not a folder) to the trash. A failure is shown in a timed box
// and gives False.
bool DeleteFileEx(const QString& path);

} // namespace querybar

#pragma once

#include <QString>

namespace shell {

// Attribute bits as the shell reports them; a plain file has none.
namespace attr {
inline constexpr int ReadOnly = 1;
inline constexpr int Hidden = 2;
inline constexpr int System = 4;
inline constexpr int VolumeLabel = 8;
inline constexpr int Directory = 16;
} // namespace attr

// The attribute bits of path: Directory for a folder, Hidden for a name beginning with ".",
// ReadOnly when it cannot be written, System for a device, pipe or socket; 0 for a plain file.
// Raises runtime::Error 53 when the path does not exist.
int UnicodeGetAttr(const QString& path);

// The name of the first entry, in name order, that matches pattern: a path whose last part may
// hold the wildcards "*" and "?" (an empty last part, or "*.*", matches every name). Entries with the Hidden,
// System or Directory bit are skipped unless that bit is among attributes. "" when none matches.
QString UnicodeDir(const QString& pattern, int attributes);

} // namespace shell

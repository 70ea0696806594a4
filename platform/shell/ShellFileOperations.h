#pragma once

#include <QString>

namespace shell {

// Return codes of the shell's file operations.
namespace code {
inline constexpr int Success = 0;
inline constexpr int FileNotFound = 2;
inline constexpr int AccessDenied = 5;
inline constexpr int FileExists = 80;
inline constexpr int BadPathName = 161;
inline constexpr int AlreadyExists = 183;
} // namespace code

// Moves the file or folder at path to the user's trash (the freedesktop.org trash: the home trash,
// or the one at the top of the file's own file system), with its .trashinfo record, without any
// dialog. The path is taken literally: no wildcard expansion. Success, FileNotFound when nothing
// is there, AccessDenied when the trash refuses it; on failure reason, when given, says why.
int ShellDeleteToTrash(const QString& path, QString* reason = nullptr);

// Creates every missing level of the folder path. Success, AlreadyExists when the folder is there
// already, FileExists when something that is not a folder stands at the path, BadPathName for an
// empty path, AccessDenied when a level cannot be made.
int ShellCreateDirectoryPath(const QString& path);

} // namespace shell

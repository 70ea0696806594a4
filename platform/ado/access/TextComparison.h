#pragma once

struct sqlite3;

namespace ado::access {

// The collation the text columns of a loaded file carry. The engine compares text without regard
// to case, for every letter that has one, in every script; accents still count.
inline constexpr char kTextCollation[] = "access_text";

// Registers on db that collation and a LIKE that folds case the same way (SQLite's own folds only
// ASCII letters).
void RegisterTextComparison(sqlite3* db);

} // namespace ado::access

#pragma once

#include <QString>

namespace ado::sqlite {

// SQLite reads "[name]" but has no escape for a "]" inside it; the standard form doubles it, as
// "[a]]b]". Each bracketed name that holds "]]" becomes the double-quoted name it stands for;
// strings, quoted names and comments stay as they are.
QString RewriteBracketedNames(const QString& statement);

} // namespace ado::sqlite

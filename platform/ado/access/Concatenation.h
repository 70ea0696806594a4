#pragma once

#include <QString>

namespace ado::access {

// The engine's "&" in SQLite text rewritten as calls of acc_concat, which reads a Null operand as ""
// and gives Null only when every operand is Null. "&" binds looser than arithmetic and tighter than
// comparisons and logic, as in the engine; text without "&" comes back as it is.
QString RewriteConcatenation(const QString& sql);

} // namespace ado::access

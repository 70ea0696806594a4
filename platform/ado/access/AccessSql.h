#pragma once

#include <QString>

namespace ado::access {

// The SQLite form of a statement in the engine's own dialect: "..." strings, #date# literals, "&"
// joins, "/" that always divides in floating point, True/False/Yes/No, Mod, DISTINCTROW, TOP n, "*" and "?" wildcards of Like, and the
// functions that AccessFunctions registers. Returns "" and says why in problem when the statement
// uses what SQLite cannot express (form references, unknown forms).
QString ToSqlite(const QString& accessSql, QString& problem);

} // namespace ado::access

#pragma once

struct sqlite3;

namespace ado::access {

// Registers on db the engine's functions that saved queries use and SQLite lacks: IIf is SQLite's
// own iif; Nz, CCur, CDbl, CInt, CLng, CSng, CStr, CDate, Year, Month, Day, Hour, Minute, Second,
// Weekday, DatePart, DateSerial, Val, Fix, Sgn, the renamed acc_* forms (see AccessSql), acc_concat
// for "&" (see Concatenation), and the engine's text comparison (see TextComparison).
void RegisterAccessFunctions(sqlite3* db);

} // namespace ado::access

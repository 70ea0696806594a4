#pragma once

struct sqlite3;

namespace ado::access {

// Registers on db the engine's functions that saved queries use and SQLite lacks: IIf is SQLite's
// own iif; Nz, CCur, CDbl, CInt, CLng, CSng, CStr, CDate, Year, Month, Day, Hour, Minute, Second,
// Weekday, DatePart, DateSerial, Val, Fix, Sgn and the renamed acc_* forms (see AccessSql).
void RegisterAccessFunctions(sqlite3* db);

} // namespace ado::access

#pragma once

#include "Variant.h"

#include <sqlite3.h>

namespace fixtures {

// The cell holds the value that SQLite's C interface returns for column of stmt's current row, in
// the kind of the ADO type that its field reports.
void ExpectSameValue(sqlite3_stmt* stmt, int column, const runtime::Variant& cell, int reported);

} // namespace fixtures

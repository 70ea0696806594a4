#pragma once

#include "Ado.h"
#include "Checksum.h"

namespace bench {

// Adds one value the way the references do: booleans as 0 or 1, dates as "yyyy-mm-dd hh:mm:ss".
void AddValue(Checksum& sum, const runtime::Variant& value);

// On a verifying run, prints the checksum of every value of the recordset, row by row.
void PrintChecksumIfVerifying(const ado::Recordset& rs);

} // namespace bench

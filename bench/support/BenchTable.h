#pragma once

#include "Ado.h"

#include <QString>

namespace bench {

// The whole table "t" of an SQLite file as a client-side result.
ado::RecordsetPtr OpenBenchTable(const QString& path);

} // namespace bench

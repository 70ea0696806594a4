#pragma once

#include "Ado.h"

#include <QString>

namespace bench {

// The benchmarks' table "t": rows of 10 columns (integers, reals, texts with CJK, dates, booleans,
// one nullable text), in an SQLite file. Made once per path and row count, then reused.
QString EnsureBenchTable(const QString& path, int rows);

// The whole table "t" of an SQLite file as a client-side result.
ado::RecordsetPtr OpenBenchTable(const QString& path);

// The five criteria that the benchmarks bind, in the control's own form.
QString FiveCriteriaStatement();

} // namespace bench

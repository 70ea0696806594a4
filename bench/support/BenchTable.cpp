/*
 * Opens an SQLite file through the ado layer and reads table "t" with a static client-side cursor
 * under batch optimistic locking.
 */
#include "BenchTable.h"

namespace bench {

ado::RecordsetPtr OpenBenchTable(const QString& path)
{
    auto cn = std::make_shared<ado::Connection>();
    cn->Open(QStringLiteral("Provider=SQLite;Data Source=") + path);
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    rs->Open(QStringLiteral("SELECT * From  [t]"), cn, ado::adOpenStatic, ado::adLockBatchOptimistic);
    return rs;
}

} // namespace bench

/*
 * Builds the SQLite file the benchmarks read and opens it as a recordset. Every value is computed
 * from the row number, so the same row count gives the same content on each build. An empty
 * companion file, named after the path and the row count, records a finished build.
 * EnsureBenchTable has to run for a path before OpenBenchTable reads it.
 */
#include "BenchTable.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <stdexcept>

namespace bench {
namespace {

// The message is copied before sqlite3_free releases it, and only then thrown.
void Exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

} // namespace

QString EnsureBenchTable(const QString& path, int rows)
{
    // For 2,000 rows the marker ends in ".rows-2000", so asking for another count does not match
    // it and rebuilds the table.
    const QString marker = path + QStringLiteral(".rows-") + QString::number(rows);
    if (QFileInfo::exists(path) && QFileInfo::exists(marker))
        return path;
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create the benchmark table");
    // Gives up crash protection for speed, which suits a file that can be generated again.
    Exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    Exec(db, "CREATE TABLE t (id INTEGER, qty SMALLINT, price DOUBLE, weight REAL, name VARCHAR(50), "
             "city TEXT, born DATETIME, active YESNO, score INTEGER, note TEXT)");
    // For i = 15 this gives qty 15, price 18.75, city 北京, active 1 and a NULL note.
    const QByteArray insert = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO t SELECT i, i % 1000, (i % 10007) * 1.25, (i % 97) / 7.0, "
        "'客户' || (i % 5003) || ' name ' || i, "
        "CASE i % 5 WHEN 0 THEN '北京' WHEN 1 THEN '上海' WHEN 2 THEN 'Shenzhen' WHEN 3 THEN '广州' ELSE 'Hangzhou' END, "
        "strftime('%Y-%m-%d %H:%M:%S', '2000-01-01', '+' || (i % 9000) || ' days', '+' || (i % 86400) || ' seconds'), "
        "i % 2, (i * 7919) % 100000, CASE WHEN i % 3 = 0 THEN NULL ELSE '备注 ' || i END FROM n")
                                 .arg(rows).toUtf8();
    Exec(db, "BEGIN");
    Exec(db, insert.constData());
    Exec(db, "COMMIT");
    sqlite3_close(db);
    // Created last, after the commit and the close, so a build that throws adds no marker.
    QFile markerFile(marker);
    markerFile.open(QIODevice::WriteOnly);
    return path;
}

ado::RecordsetPtr OpenBenchTable(const QString& path)
{
    auto cn = std::make_shared<ado::Connection>();
    cn->Open(QStringLiteral("Provider=SQLite;Data Source=") + path);
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    rs->Open(QStringLiteral("SELECT * From  [t]"), cn, ado::adOpenStatic, ado::adLockBatchOptimistic);
    return rs;
}

QString FiveCriteriaStatement()
{
    return QStringLiteral(
        "SELECT * From  [t] WHERE [city] LIKE @p_city AND ([born] >= @dFrom_born) AND ([born] < @dTo_born) "
        "AND [price] BETWEEN @nFrom_price AND @nTo_price AND [active] <> @b_active AND [score] > @nFrom_score");
}

} // namespace bench

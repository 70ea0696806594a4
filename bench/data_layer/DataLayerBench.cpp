// GetRsByName on the 1,000,000-row table, without criteria and with five bound criteria, against a
// plain sqlite3 prepare/step loop that copies every value into memory.
#include "BenchTable.h"
#include "Measure.h"
#include "NamedParameters.h"
#include "PlainFetch.h"
#include "OleDate.h"

#include <QCoreApplication>
#include <QDir>
#include <sqlite3.h>

namespace {

// The keys are the parameter names of FiveCriteriaStatement without their "@". Five criteria need
// seven values, because born and price each take a lower and an upper bound.
runtime::OrderedDictionary FiveCriteria()
{
    runtime::OrderedDictionary values;
    values.Add(QStringLiteral("p_city"), runtime::Variant(QStringLiteral("%海%")));
    values.Add(QStringLiteral("dFrom_born"), runtime::Variant::Date(runtime::ToOleDate(QDate(2001, 1, 1))));
    values.Add(QStringLiteral("dTo_born"), runtime::Variant::Date(runtime::ToOleDate(QDate(2020, 1, 1))));
    values.Add(QStringLiteral("nFrom_price"), runtime::Variant(10.0));
    values.Add(QStringLiteral("nTo_price"), runtime::Variant(9000.0));
    // The statement compares with "<>", so binding 0 keeps the rows whose active is 1.
    values.Add(QStringLiteral("b_active"), runtime::Variant(qint16(0)));
    values.Add(QStringLiteral("nFrom_score"), runtime::Variant(100.0));
    return values;
}

// Without criteria the statement has no parameters, and the dictionary passed along is empty.
void Ours(const QString& path, bool criteria)
{
    auto cn = std::make_shared<ado::Connection>();
    cn->Open(QStringLiteral("Provider=SQLite;Data Source=") + path);
    runtime::OrderedDictionary values = criteria ? FiveCriteria() : runtime::OrderedDictionary();
    const ado::RecordsetPtr rs = GetRsByName(
        cn, criteria ? bench::FiveCriteriaStatement() : QStringLiteral("SELECT * From  [t]"), &values);
    std::fprintf(stderr, "ours: %lld records\n", static_cast<long long>(rs->RecordCount()));
}

void Reference(const QString& path, bool criteria)
{
    // The same conditions as FiveCriteriaStatement, with positional placeholders. Their order has
    // to match the bind indexes 1 to 7 below, so a condition that is moved or added shifts the
    // numbers after it.
    const QByteArray sql = criteria
        ? QByteArrayLiteral("SELECT * FROM t WHERE city LIKE ? AND (born >= ?) AND (born < ?) AND price BETWEEN ? AND ? "
                            "AND active <> ? AND score > ?")
        : QByteArrayLiteral("SELECT * FROM t");
    const size_t cells = bench::PlainFetch(path, sql, [&](sqlite3_stmt* stmt) {
        // The plain statement has no placeholders to bind.
        if (!criteria)
            return;
        // SQLITE_STATIC tells SQLite not to copy the text, which holds here because string
        // literals outlive the statement.
        sqlite3_bind_text(stmt, 1, "%海%", -1, SQLITE_STATIC);
        // The table stores born as text in this same year-to-second form, so comparing text gives
        // date order. A bound in another form would compare wrongly. The upper bound itself is
        // excluded: 2019-12-31 23:59:59 passes, 2020-01-01 00:00:00 does not.
        sqlite3_bind_text(stmt, 2, "2001-01-01 00:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, "2020-01-01 00:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 4, 10.0);
        sqlite3_bind_double(stmt, 5, 9000.0);
        sqlite3_bind_int(stmt, 6, 0);
        sqlite3_bind_double(stmt, 7, 100.0);
    });
    std::fprintf(stderr, "reference: %zu cells\n", cells);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString path = QDir::tempPath() + QStringLiteral("/querybar-bench.db");
    // Two arguments, side and kind, mark a measured child; the parent passes exactly these below.
    if (args.size() == 2) {
        const bool criteria = args[1] == u"criteria";
        return bench::RunChild([&] { args[0] == u"ours" ? Ours(path, criteria) : Reference(path, criteria); });
    }
    // The table is made before any child starts, so building it is in no measured time.
    bench::EnsureBenchTable(path, 1000000);
    // Each side of each kind runs in a process of its own, so the peak memory of one cannot show
    // up in another.
    for (const char16_t* kind : {u"plain", u"criteria"}) {
        const QString k = QString::fromUtf16(kind);
        const bench::Sample ours = bench::Measure(app.applicationFilePath(), {QStringLiteral("ours"), k});
        const bench::Sample reference = bench::Measure(app.applicationFilePath(), {QStringLiteral("reference"), k});
        bench::Report(QStringLiteral("GetRsByName ") + k, ours, reference);
    }
    return 0;
}

// Fetching the 1,000,000-row mixed table into a client-side recordset (Recordset.Open, and
// GetRsByName without and with five bound criteria), against the plain sqlite3 floor (read every
// cell, keep nothing) and the plain compact store (copy every cell into 16-byte slots and one byte
// buffer). Each side is a whole process; see Pairs.h for how the runs alternate.
#include "BenchTable.h"
#include "MixedTable.h"
#include "NamedParameters.h"
#include "OleDate.h"
#include "Pairs.h"
#include "RecordsetChecksum.h"

#include <QCoreApplication>
#include <QDir>

using namespace querybar;

namespace {

// Compares ways of loading a big table into a recordset with a plain sqlite3 program, one process
// per run. The parent makes sure the table exists, then hands pairs of command lines to
// bench::ComparePairs; a child, recognised by its single argument, lets Fetch load the table in
// the way that argument names and reports the record count. FiveCriteria supplies the named values
// for the filtered case, taken from the same bench::MixedCriteria that the reference program
// binds, so both sides filter by the same values.
runtime::OrderedDictionary FiveCriteria()
{
    const bench::MixedCriteria c;
    runtime::OrderedDictionary values;
    // Each key must equal a parameter name in the criteria statement in Fetch without its @, for
    // example p_name for @p_name; renaming one means changing both places.
    values.Add(QStringLiteral("p_name"), runtime::Variant(QString::fromUtf8(c.nameLike)));
    // The parsed date is dereferenced unchecked, so bornFrom and bornTo have to stay texts that
    // ParseDateText accepts.
    values.Add(QStringLiteral("dFrom_born"), runtime::Variant::Date(*runtime::ParseDateText(QString::fromUtf8(c.bornFrom))));
    values.Add(QStringLiteral("dTo_born"), runtime::Variant::Date(*runtime::ParseDateText(QString::fromUtf8(c.bornTo))));
    values.Add(QStringLiteral("nFrom_price"), runtime::Variant(c.priceFrom));
    values.Add(QStringLiteral("nTo_price"), runtime::Variant(c.priceTo));
    values.Add(QStringLiteral("b_active"), runtime::Variant(qint16(c.active)));
    values.Add(QStringLiteral("nFrom_qty"), runtime::Variant(double(c.qtyAbove)));
    return values;
}

// "open" goes through the shared OpenBenchTable and "criteria" through the filtered statement;
// every other word falls through to the unfiltered GetRsByName, so a mistyped mode still fetches
// all rows.
ado::RecordsetPtr Fetch(const QString& how, const QString& path)
{
    if (how == u"open")
        return bench::OpenBenchTable(path);
    auto cn = std::make_shared<ado::Connection>();
    cn->Open(QStringLiteral("Provider=SQLite;Data Source=") + path);
    if (how == u"criteria") {
        runtime::OrderedDictionary values = FiveCriteria();
        return GetRsByName(cn,
                           QStringLiteral("SELECT * From  [t] WHERE [name] LIKE @p_name AND ([born] >= @dFrom_born) "
                                          "AND ([born] < @dTo_born) AND [price] BETWEEN @nFrom_price AND @nTo_price "
                                          "AND [active] <> @b_active AND [qty] > @nFrom_qty"),
                           &values);
    }
    // GetRsByName takes a pointer to the values; the unfiltered run passes an empty dictionary, so
    // it uses the same entry point as the filtered one.
    runtime::OrderedDictionary none;
    return GetRsByName(cn, QStringLiteral("SELECT * From  [t]"), &none);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Parent and child both build this path themselves, which is why the child's command line
    // carries only the mode.
    const std::string path = QDir::tempPath().toStdString() + "/querybar-bench-mixed.db";
    // The child branch comes before EnsureMixedTable, so creating the table is not part of the
    // measured process; a child started by hand needs a table left by an earlier parent run.
    if (args.size() == 1) {
        const ado::RecordsetPtr rs = Fetch(args[0], QString::fromStdString(path));
        std::fprintf(stderr, "ours %s: %lld records\n", qPrintable(args[0]), static_cast<long long>(rs->RecordCount()));
        bench::PrintChecksumIfVerifying(*rs);
        return 0;
    }
    bench::EnsureMixedTable(path);
    const std::string self = app.applicationFilePath().toStdString();
    const std::string reference = bench::ProgramFolder() + "/../reference/bench_reference_sqlite";
    // One row per comparison: label, mode of this program, mode of the reference, and whether the
    // reference must filter too. The flag has to agree with the "criteria" mode, or the two sides
    // would fetch different rows.
    const struct {
        const char* name;
        const char* ours;
        const char* reference;
        bool criteria;
    } lines[] = {
        {"Recordset.Open, all rows / compact store", "open", "compact", false},
        {"Recordset.Open, all rows / floor", "open", "floor", false},
        {"GetRsByName, all rows / compact store", "all", "compact", false},
        {"GetRsByName, all rows / floor", "all", "floor", false},
        {"GetRsByName, five criteria / compact store", "criteria", "compact", true},
        {"GetRsByName, five criteria / floor", "criteria", "floor", true},
    };
    for (const auto& line : lines) {
        bench::Side referenceSide{{reference, line.reference, path}};
        // Has to come last: the reference reads its mode, the database path and then this optional
        // word by position, as in "compact <path> criteria".
        if (line.criteria)
            referenceSide.command.push_back("criteria");
        bench::ComparePairs(line.name, {{self, line.ours}}, referenceSide);
    }
    return 0;
}

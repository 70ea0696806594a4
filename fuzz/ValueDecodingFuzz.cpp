// The SQLite provider's reading of stored values: a date text of any bytes is read without a byte
// outside it, and whatever a row holds (a text in date, yes/no and untyped columns, a blob, any
// integer or double) comes back as the same value, in a column whose type holds it.
#include "FuzzText.h"
#include "OleDate.h"
#include "Variant.h"
#include "sqlite/SqliteProvider.h"

#include <cmath>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <memory>
#include <sqlite3.h>

using runtime::Variant;

namespace {

void Run(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fuzz::Fail(sql, QString::fromUtf8(sqlite3_errmsg(db)));
}

bool SameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const qint64 integer = input.ConsumeIntegral<qint64>();
    const double real = input.ConsumeFloatingPoint<double>();
    const std::string text = input.ConsumeRandomLengthString(64);
    const std::string blob = input.ConsumeRemainingBytesAsString();
    const QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));

    // Exactly as long as the text, so that a read past its end is caught.
    const auto exact = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(exact.get(), text.data(), text.size());
    const std::optional<double> date = runtime::ParseDateText(exact.get(), qsizetype(text.size()));
    FUZZ_CHECK(!date || std::isfinite(*date), shown);

    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    Run(db, "CREATE TABLE t (d DATETIME, y YESNO, x, i INTEGER, m MONEY, b BLOB, s TEXT)");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?1, ?1, ?2, ?3, ?2, ?4, ?1)", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 2, real);
    sqlite3_bind_int64(insert, 3, integer);
    sqlite3_bind_blob(insert, 4, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    // A second row of other kinds, so that the columns are mixed.
    Run(db, "INSERT INTO t VALUES (x'00ff', 2, 'text', 1.5, 'text', 7, x'01')");

    const auto provider = ado::sqlite::Adopt(db, true, QStringLiteral("fuzz"), ado::sqlite::DateNumbers::SqliteFunctions);
    const ado::ResultData result = provider->Execute(QStringLiteral("SELECT d, y, x, i, m, b, s FROM t ORDER BY rowid"), {});
    const ado::RecordStore& rows = *result.rows;
    FUZZ_CHECK(rows.RowCount() == 2, shown);

    // A text stays that text in every column whose cells are not all dates or yes/no values.
    for (int column : {0, 1, 6}) {
        const Variant cell = rows.At(0, column);
        if (cell.Type() == runtime::vbString)
            FUZZ_CHECK(cell.Text() == shown, shown);
    }
    FUZZ_CHECK(rows.At(0, 6).Type() == runtime::vbString, shown);
    // A text that the column's affinity kept as text is a date exactly when the parser reads one.
    const Variant d = rows.At(0, 0);
    const ado::ResultData kinds = provider->Execute(QStringLiteral("SELECT typeof(d) FROM t ORDER BY rowid"), {});
    if (kinds.rows->At(0, 0).ToString() == u"text")
        FUZZ_CHECK(d.Type() != runtime::vbDate || (date && d.DateValue() == *date), shown);
    FUZZ_CHECK(rows.At(1, 0).Type() == runtime::vbByteArray && rows.At(1, 6).Type() == runtime::vbByteArray, shown);

    // A double beside a text is written so that it reads back the same; NaN is stored as Null.
    const Variant x = rows.At(0, 2);
    if (std::isnan(real))
        FUZZ_CHECK(x.IsNull(), shown);
    else
        FUZZ_CHECK(x.Type() == runtime::vbString && x.Text() == runtime::FormatDoubleExact(real), x.ToString());

    // An integer beside a real stays whole: a double where it is one exactly, else its digits.
    const Variant i = rows.At(0, 3);
    if (i.Type() == runtime::vbString)
        FUZZ_CHECK(i.Text() == QString::number(integer), i.Text());
    else
        FUZZ_CHECK(i.Type() == runtime::vbDouble && qint64(i.ToDouble()) == integer, QString::number(integer));

    // Money beside a text is text; the double in it reads back the same.
    const Variant m = rows.At(0, 4);
    if (std::isfinite(real))
        FUZZ_CHECK(m.Type() == runtime::vbString && SameDouble(m.Text().toDouble(), real), m.ToString());

    // A blob stays its bytes; the number beside it stays a number.
    FUZZ_CHECK(rows.At(0, 5) == Variant(QByteArray(blob.data(), qsizetype(blob.size()))), shown);
    FUZZ_CHECK(rows.At(1, 5).ToInt64() == 7, shown);
    return 0;
}

/*
 * Generates pseudo-random rows and writes them to an SQLite file or to a tab-separated COPY file.
 * A row depends on nothing but its number: MakeMixedRow hashes it with Mix and derives the fields
 * from further hashes, so both files hold the same data. The two writers return at once when the
 * target and a marker named after the row count exist. The marker does not reflect the generator,
 * so after a change to it the old files must be deleted by hand.
 */
#include "MixedTable.h"

#include <cstdio>
#include <fstream>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>

namespace bench {
namespace {

// The COPY file is written without escaping, so a word added here must hold no tab, line break or
// backslash. Adding or moving a word also changes the texts of existing rows.
const char* const kWords[] = {
    "café", "crème", "brûlée", "naïve", "façade", "Zürich", "São", "Paulo", "Kraków", "Ålesund", "Málaga",
    "Genève", "Łódź", "über", "Straße", "déjà", "piñata", "garçon", "résumé", "Ærøskøbing", "order", "data",
    "北京", "上海", "客户", "备注", "数据库", "查询", "东京", "深圳", "广州", "订单", "产品", "名称",
    "서울", "부산", "한국어", "데이터", "검색", "고객", "주문", "제품"};
constexpr size_t kWordCount = sizeof kWords / sizeof kWords[0];

// The SplitMix64 step: multiplications that wrap modulo 2^64 and xor-shifts turn neighbouring
// inputs, such as rows 1 and 2, into unrelated values.
uint64_t Mix(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Words drawn from the seed until the text reaches 10 to 40 code points, cut at a code point.
std::string Words(uint64_t seed)
{
    const size_t target = 10 + seed % 31;
    std::string text;
    size_t codePoints = 0;
    for (uint64_t k = 1; codePoints < target; ++k) {
        if (!text.empty()) {
            text += ' ';
            ++codePoints;
        }
        for (const char* c = kWords[Mix(seed + k) % kWordCount]; *c; ++c) {
            // The cut falls before a new character, so the last one keeps all its bytes: with a
            // target of 10, "data" and "brûlée" give "data brûlé".
            if (!ContinuationByte(*c) && codePoints == target)
                return text;
            text += *c;
            codePoints += ContinuationByte(*c) ? 0 : 1;
        }
    }
    return text;
}

// A real of up to 9 significant digits: a 9-digit integer scaled down by 0 to 6 places.
double Real(uint64_t seed)
{
    static const double scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // 123456789 with scale index 2 becomes 1234567.89.
    return double(seed % 1000000000) / scales[(seed >> 40) % 7];
}

std::string DateTime(uint64_t seed)
{
    // Days from 2000-01-01 to a civil date (the usual era arithmetic).
    int64_t z = 10957 + int64_t(seed % 9000) + 719468;
    // An era is 400 years, or 146097 days, counted from 1 March so that a leap day comes last in
    // its year. For seed % 9000 = 59, z is 730484, era 4, yoe 399, doy 365 and mp 11, which gives
    // 2000-02-29.
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const int year = int(yoe + era * 400 + (month <= 2));
    const int seconds = int((seed >> 20) % 86400);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

bool Exists(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0;
}

void Exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

void BindText(sqlite3_stmt* stmt, int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the text need not outlive this call.
    sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

// Seven placeholders in the order of the fields of MixedCriteria; change both together. Dates
// compare as text, which works because they are zero-padded and run from year to second.
const char* const kMixedCriteriaSql =
    "SELECT * FROM t WHERE name LIKE ? AND (born >= ?) AND (born < ?) AND price BETWEEN ? AND ? "
    "AND active <> ? AND qty > ?";

MixedRow MakeMixedRow(int64_t i)
{
    const uint64_t h = Mix(uint64_t(i));
    MixedRow row;
    row.id = i;
    row.qty = int(h % 1000);
    row.price = Real(Mix(h + 1));
    row.weight = Real(Mix(h + 2));
    row.name = Words(Mix(h + 3));
    row.city = Words(Mix(h + 4));
    row.street = Words(Mix(h + 5));
    row.born = DateTime(Mix(h + 6));
    row.active = (h >> 12) % 2 == 1;
    // Remainders 0 to 2 of ten leave the note Null.
    if ((h >> 16) % 10 >= 3)
        row.note = Words(Mix(h + 7));
    return row;
}

std::string EnsureMixedTable(const std::string& path, int rows)
{
    const std::string marker = path + ".rows-" + std::to_string(rows);
    if (Exists(path) && Exists(marker))
        return path;
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create the mixed table");
    // Without journal and sync a crash can spoil the file. The marker is written after the close,
    // so a first build that breaks off leaves none and is redone.
    Exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    Exec(db, "CREATE TABLE t (id INTEGER PRIMARY KEY, qty SMALLINT, price REAL, weight REAL, name VARCHAR(60), "
             "city TEXT, street NVARCHAR(60), born DATETIME, active BOOLEAN, note TEXT)");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
    Exec(db, "BEGIN");
    for (int i = 1; i <= rows; ++i) {
        const MixedRow row = MakeMixedRow(i);
        sqlite3_bind_int64(insert, 1, row.id);
        sqlite3_bind_int(insert, 2, row.qty);
        sqlite3_bind_double(insert, 3, row.price);
        sqlite3_bind_double(insert, 4, row.weight);
        BindText(insert, 5, row.name);
        BindText(insert, 6, row.city);
        BindText(insert, 7, row.street);
        BindText(insert, 8, row.born);
        sqlite3_bind_int(insert, 9, row.active ? 1 : 0);
        // Bindings survive sqlite3_reset, so without the explicit null a row would repeat the note
        // of an earlier row.
        if (row.note)
            BindText(insert, 10, *row.note);
        else
            sqlite3_bind_null(insert, 10);
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(insert);
    }
    Exec(db, "COMMIT");
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::ofstream(marker).put('\n');
    return path;
}

std::string EnsureMixedCopyFile(const std::string& path, int rows)
{
    const std::string marker = path + ".rows-" + std::to_string(rows);
    if (Exists(path) && Exists(marker))
        return path;
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        throw std::runtime_error("cannot write " + path);
    for (int i = 1; i <= rows; ++i) {
        const MixedRow row = MakeMixedRow(i);
        // Seventeen significant digits are enough to read back exactly the same double.
        std::fprintf(out, "%lld\t%d\t%.17g\t%.17g\t%s\t%s\t%s\t%s\t%s\t%s\n", static_cast<long long>(row.id), row.qty,
                     row.price, row.weight, row.name.c_str(), row.city.c_str(), row.street.c_str(), row.born.c_str(),
                     row.active ? "t" : "f", row.note ? row.note->c_str() : "\\N");
    }
    std::fclose(out);
    std::ofstream(marker).put('\n');
    return path;
}

} // namespace bench

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bench {

constexpr int kMixedRows = 1000000;

// One row of the mixed table: what users' tables hold. Texts are UTF-8 of 10 to 40 code points that
// mix Latin words with accents, CJK and Hangul; reals have up to 9 significant digits; the date is
// text "yyyy-mm-dd hh:mm:ss"; about 30% of notes are Null.
struct MixedRow {
    int64_t id = 0;
    int qty = 0;
    double price = 0;
    double weight = 0;
    std::string name, city, street, born;
    bool active = false;
    std::optional<std::string> note;
};

// Row i (from 1), the same on every run.
MixedRow MakeMixedRow(int64_t i);

// The mixed table "t" of `rows` rows in an SQLite file, made once per path and reused. Returns path.
std::string EnsureMixedTable(const std::string& path, int rows = kMixedRows);

// The same rows as PostgreSQL COPY text (tab-separated, \N for Null), made once and reused.
std::string EnsureMixedCopyFile(const std::string& path, int rows = kMixedRows);

// The five criteria (about 22% of rows kept), as SQL with "?" placeholders and as their values.
extern const char* const kMixedCriteriaSql;
struct MixedCriteria {
    const char* nameLike = "%a%";
    const char* bornFrom = "2002-01-01 00:00:00";
    const char* bornTo = "2023-01-01 00:00:00";
    double priceFrom = 100;
    double priceTo = 50000000;
    int active = 0; // kept: active <> this
    int qtyAbove = 100;
};

} // namespace bench

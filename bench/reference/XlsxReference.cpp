// The plain export: a libxlsxwriter program in constant-memory mode that writes every row of table
// "t" straight from sqlite3 (the header bold on a grey fill, numbers, dates with a date format,
// booleans, texts). Usage: bench_reference_xlsx <database> <target.xlsx>
#include "Checksum.h"

#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

// Chosen once per column from its declared type. SQLite has no storage class for dates or
// booleans, so a stored value alone cannot tell them from texts and numbers.
enum class Kind { Plain, Date, Boolean };

lxw_datetime DateTime(const unsigned char* text)
{
    // Zero-filled first, because sscanf stops at the first part that does not match: "2024-05-01"
    // sets the date and leaves the time at 00:00:00.
    lxw_datetime d{};
    std::sscanf(reinterpret_cast<const char*>(text), "%d-%d-%d %d:%d:%lf", &d.year, &d.month, &d.day, &d.hour, &d.min, &d.sec);
    return d;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    sqlite3* db = nullptr;
    // Read-only mode makes a missing database an error, where the default mode would create an
    // empty file.
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM t", -1, &stmt, nullptr) != SQLITE_OK)
        return 1;
    const std::string target = argv[2];
    std::string folder = target.substr(0, target.rfind('/'));
    lxw_workbook_options options{};
    // The library then holds one row in memory and flushes it when a later row starts, so cells
    // must be written in ascending row order: the header in row 0, then the data from row 1.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    lxw_workbook* book = workbook_new_opt(target.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_bg_color(header, 0xD9D9D9);
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "yyyy-mm-dd hh:mm:ss");

    const int columns = sqlite3_column_count(stmt);
    std::vector<Kind> kinds;
    for (int c = 0; c < columns; ++c) {
        // Null for a column that is an expression, as a view can have; it counts as Plain. The
        // comparison below is case-sensitive, so "datetime" is Plain too.
        const char* declared = sqlite3_column_decltype(stmt, c);
        kinds.push_back(!declared ? Kind::Plain
                        : std::strcmp(declared, "DATETIME") == 0 ? Kind::Date
                        : std::strcmp(declared, "BOOLEAN") == 0 ? Kind::Boolean : Kind::Plain);
        worksheet_write_string(sheet, 0, lxw_col_t(c), sqlite3_column_name(stmt, c), header);
    }
    lxw_row_t row = 1;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const lxw_col_t col = lxw_col_t(c);
            // The type is asked for each value, since SQLite lets the rows of one column differ. A
            // NULL writes no cell.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                if (kinds[size_t(c)] == Kind::Boolean)
                    worksheet_write_boolean(sheet, row, col, sqlite3_column_int(stmt, c) != 0, nullptr);
                else
                    worksheet_write_number(sheet, row, col, sqlite3_column_double(stmt, c), nullptr);
                break;
            default:
                if (kinds[size_t(c)] == Kind::Date) {
                    lxw_datetime date = DateTime(sqlite3_column_text(stmt, c));
                    worksheet_write_datetime(sheet, row, col, &date, dateFormat);
                } else {
                    worksheet_write_string(sheet, row, col, reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)), nullptr);
                }
            }
        }
        ++row;
    }
    // SQLite refuses to close a connection that still has an open statement, so this comes first.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // The xlsx file is put together here, so a target that cannot be written shows up in this
    // result.
    if (workbook_close(book) != LXW_NO_ERROR)
        return 1;
    if (bench::Verifying())
        return std::system(("python3 " BENCH_SHEET_DIGEST " " + target).c_str()) == 0 ? 0 : 1;
    return 0;
}

/*
 * Checks a cell read through the data layer against the same cell read through SQLite's C
 * interface. The storage class of the value in the current row decides first, for nulls and blobs,
 * and after that the ADO type reported for the field selects the expected variant kind and the way
 * to compare. Dates are worked out by SQLite itself in a second statement on the same connection,
 * so the caller's statement stays on its row.
 */
#include "SqliteCells.h"

#include "Ado.h"
#include "OleDate.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace ado;
using runtime::Variant;

namespace fixtures {

namespace {

// The Julian day that SQLite's own date functions give a date cell's stored value.
double SqliteJulianDay(sqlite3_stmt* cellStmt, int column)
{
    sqlite3_value* value = sqlite3_column_value(cellStmt, column);
    // Integers are taken as seconds since 1970, so 0 gives 2440587.5; SQLite reads a real as a
    // Julian day already and parses text as a date.
    const char* sql = sqlite3_value_type(value) == SQLITE_INTEGER ? "SELECT julianday(?1, 'unixepoch')" : "SELECT julianday(?1)";
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(sqlite3_db_handle(cellStmt), sql, -1, &stmt, nullptr), SQLITE_OK);
    sqlite3_bind_value(stmt, 1, value);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const double day = sqlite3_column_double(stmt, 0);
    sqlite3_finalize(stmt);
    return day;
}

QString ColumnText(sqlite3_stmt* stmt, int column)
{
    // The explicit byte count keeps text with an embedded zero whole.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)), sqlite3_column_bytes(stmt, column));
}

} // namespace

// A failed ASSERT leaves only this function; the caller carries on with its next cell.
void ExpectSameValue(sqlite3_stmt* stmt, int column, const Variant& cell, int reported)
{
    // Has to be read before the text accessor, which may convert the value and leave its type
    // undefined.
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL) {
        EXPECT_TRUE(cell.IsNull());
        return;
    }
    if (storage == SQLITE_BLOB) {
        ASSERT_EQ(cell.Type(), runtime::vbByteArray);
        EXPECT_EQ(cell.ToBytes(), QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                             sqlite3_column_bytes(stmt, column)));
        return;
    }
    if (reported == adVarWChar) {
        ASSERT_EQ(cell.Type(), runtime::vbString);
        // The same real can be written with different digits, so it is compared as a number; other
        // values must match as text.
        if (storage == SQLITE_FLOAT) {
            bool ok = false;
            EXPECT_EQ(cell.Text().toDouble(&ok), sqlite3_column_double(stmt, column));
            EXPECT_TRUE(ok);
        } else {
            EXPECT_EQ(cell.Text(), ColumnText(stmt, column));
        }
        return;
    }
    switch (reported) {
    case adDate: case adDBTime: {
        ASSERT_EQ(cell.Type(), runtime::vbDate);
        // SQLite puts a time of day alone on 2000-01-01; the runtime's dates count from 1899-12-30.
        const double base = reported == adDBTime && storage == SQLITE_TEXT ? 2451544.5 : 2415018.5;
        // A text time of 12:00 is day 2451545.0, less 2451544.5 gives 0.5; the date 2000-01-01
        // gives 2451544.5 - 2415018.5 = 36526. The tolerance of 1e-8 days is just under a
        // millisecond and allows for rounding in numbers of this size.
        EXPECT_NEAR(runtime::DaysFromOleDate(cell.DateValue()), SqliteJulianDay(stmt, column) - base, 1e-8);
        return;
    }
    case adBoolean:
        ASSERT_EQ(cell.Type(), runtime::vbBoolean);
        if (storage == SQLITE_TEXT) {
            // Only the exact lower-case text "true" counts as true.
            EXPECT_EQ(cell.ToBool(), ColumnText(stmt, column) == u"true");
        } else {
            EXPECT_EQ(cell.ToBool(), sqlite3_column_int64(stmt, column) != 0);
        }
        return;
    case adCurrency:
        ASSERT_EQ(cell.Type(), runtime::vbCurrency);
        if (storage == SQLITE_INTEGER) {
            // Currency is held in ten-thousandths, so a stored 5 must appear as 50000.
            EXPECT_EQ(cell.CurrencyScaled(), sqlite3_column_int64(stmt, column) * 10000);
        } else {
            // Exact equality holds only for stored values with at most four decimals, such as
            // 12.34 from 123400.
            EXPECT_EQ(double(cell.CurrencyScaled()) / 10000.0, sqlite3_column_double(stmt, column));
        }
        return;
    case adNumeric:
        // A real arrives as a double; anything else must be a decimal whose text keeps the stored
        // digits, including those a double would lose.
        if (storage == SQLITE_FLOAT) {
            ASSERT_EQ(cell.Type(), runtime::vbDouble);
            EXPECT_EQ(cell.ToDouble(), sqlite3_column_double(stmt, column));
        } else {
            ASSERT_EQ(cell.Type(), runtime::vbDecimal);
            EXPECT_EQ(cell.Text(), ColumnText(stmt, column));
        }
        return;
    case adSingle: case adDouble: {
        ASSERT_EQ(cell.Type(), reported == adSingle ? runtime::vbSingle : runtime::vbDouble);
        const double expected = sqlite3_column_double(stmt, column);
        // Equality treats -0.0 and 0.0 as the same, so the sign is compared separately.
        EXPECT_EQ(std::signbit(cell.ToDouble()), std::signbit(expected));
        EXPECT_EQ(cell.ToDouble(), expected);
        if (storage == SQLITE_INTEGER) {
            // Converting back exposes integers a double cannot hold: 9007199254740993 would return
            // as 9007199254740992, although the comparison above would pass.
            EXPECT_EQ(qint64(cell.ToDouble()), sqlite3_column_int64(stmt, column));
        }
        return;
    }
    default: {
        const int varTypes[][2] = {{adUnsignedTinyInt, runtime::vbByte}, {adSmallInt, runtime::vbInteger},
                                   {adInteger, runtime::vbLong}, {adBigInt, runtime::vbLongLong}};
        // A reported type that is not in the table gets no check of its kind, only of its integer
        // value.
        for (const auto& [adoType, varType] : varTypes) {
            if (adoType == reported) {
                EXPECT_EQ(cell.Type(), varType);
            }
        }
        EXPECT_EQ(cell.ToInt64(), sqlite3_column_int64(stmt, column));
        return;
    }
    }
}

} // namespace fixtures

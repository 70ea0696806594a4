#pragma once

#include "Handles.h"
#include "Provider.h"

namespace ado::odbc {

// What a driver allows of SQLGetData besides the portable minimum.
struct GetDataSupport {
    // SQLGetData after SQLSetPos within a block of rows, on bound and unbound columns in any order.
    bool inBlocks = false;
};

// What the reader knows of the driver behind a connection.
struct DriverTraits {
    GetDataSupport getData;
    // psqlODBC: dates, times and money arrive whole only as PostgreSQL's own texts.
    bool postgres = false;
    // SQLite's driver writes a bound timestamp with milliseconds, and SQLite compares stored dates as
    // texts, so a bound date would never equal a stored one: dates go as the texts SQLite writes.
    bool datesAsText = false;
};

DriverTraits QueryDriverTraits(const Handle& connection);

// The name the connection's driver gives itself, e.g. "psqlodbcw.so".
QString DriverName(const Handle& connection);

// True when the connection's driver is psqlODBC.
bool IsPostgresDriver(const Handle& connection);

// The ADO type that ADO's ODBC provider reports for a driver's SQL type; unknown types read as text.
int AdoTypeOf(SQLSMALLINT sqlType);

// Reads the current result of an executed statement, its columns and all its rows, in blocks of rows.
// A statement without a result gives no fields and no rows.
// Integers wider than the column's type and reals that are no floats widen the type it reports.
ResultData ReadResult(const Handle& statement, const DriverTraits& driver, const FailureContext& context);

} // namespace ado::odbc

#pragma once

#include "Handles.h"
#include "Provider.h"

namespace ado::odbc {

// What a driver allows of SQLGetData besides the portable minimum.
struct GetDataSupport {
    // SQLGetData after SQLSetPos within a block of rows, on bound and unbound columns in any order.
    bool inBlocks = false;
};

GetDataSupport QueryGetDataSupport(const Handle& connection);

// The ADO type that ADO's ODBC provider reports for a driver's SQL type; unknown types read as text.
int AdoTypeOf(SQLSMALLINT sqlType);

// Reads the current result of an executed statement, its columns and all its rows, in blocks of rows.
// A statement without a result gives no fields and no rows.
ResultData ReadResult(const Handle& statement, GetDataSupport support, const FailureContext& context);

} // namespace ado::odbc

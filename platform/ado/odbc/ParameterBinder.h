#pragma once

#include "Handles.h"
#include "Provider.h"
#include "ResultReader.h"

#include <vector>

namespace ado::odbc {

// The parameters of one statement, bound by their ADO type; the values live here until the
// statement has run.
class ParameterBinder {
public:
    // Binds the first count parameters to the statement's placeholders, in order.
    void Bind(const Handle& statement, const std::vector<BoundParameter>& parameters, qsizetype count,
              const DriverTraits& driver, const FailureContext& context);

private:
    struct Slot {
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLSMALLINT sqlType = SQL_VARCHAR;
        SQLULEN columnSize = 1;
        SQLSMALLINT digits = 0;
        std::vector<char> data;
        SQLLEN indicator = SQL_NULL_DATA;
    };

    static Slot SlotFor(const BoundParameter& parameter, const DriverTraits& driver);

    std::vector<Slot> slots_;
};

} // namespace ado::odbc

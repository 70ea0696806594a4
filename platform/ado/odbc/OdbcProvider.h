#pragma once

#include "ConnectionString.h"
#include "Provider.h"

#include <memory>

namespace ado::odbc {

// Opens an ODBC data source: the SQL Server providers through FreeTDS, MSDASQL, Driver= and DSN= strings.
std::unique_ptr<Provider> Open(const ConnectionString& connectionString, const QString& user,
                               const QString& password);

} // namespace ado::odbc

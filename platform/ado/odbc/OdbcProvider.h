#pragma once

#include "ConnectionString.h"
#include "Provider.h"

#include <memory>

namespace ado::odbc {

// Opens an ODBC data source: the SQL Server providers through FreeTDS, MSDASQL, Driver= and DSN= strings.
std::unique_ptr<Provider> Open(const ConnectionString& connectionString, const QString& user,
                               const QString& password);

// The FreeTDS driver as the driver manager knows it: its registered name, or else its library's path.
QString FreeTdsDriver();

} // namespace ado::odbc

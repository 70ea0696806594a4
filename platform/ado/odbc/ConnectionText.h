#pragma once

#include "ConnectionString.h"

#include <QString>

namespace ado::odbc {

// True for the OLE DB provider names that mean SQL Server.
bool IsSqlServerProvider(const QString& provider);

// A value quoted for an ODBC connection string: in braces, a "}" doubled, so it can never add attributes.
QString QuoteOdbcValue(const QString& value);

// What the driver manager receives for a connection string that Open accepts. SQL Server providers
// become a string for the FreeTDS driver named freeTdsDriver (a registered name or a library path);
// any other string goes on as it stands, less Provider=. user and password (Open's arguments) fill in
// the login when the string names none.
QString OdbcConnectionText(const ConnectionString& connectionString, const QString& user,
                           const QString& password, const QString& freeTdsDriver);

// The password that OdbcConnectionText passes on, so that no error text can show it.
QString ConnectionSecret(const ConnectionString& connectionString, const QString& password);

} // namespace ado::odbc

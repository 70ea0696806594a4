#include "OdbcProvider.h"

#include "Error.h"

namespace ado::odbc {

std::unique_ptr<Provider> Open(const ConnectionString& connectionString, const QString& user,
                               const QString& password)
{
    throw runtime::Error(runtime::err::ProviderNotFound,
                         QStringLiteral("Provider cannot be found. It may not be properly installed."),
                         QStringLiteral("ADODB.Connection"));
}

} // namespace ado::odbc

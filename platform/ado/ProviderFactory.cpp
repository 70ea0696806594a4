/*
 * Turns a connection string into an open provider by testing its Provider value against one family
 * after another; the first match wins. For the Access engine names the file's own content decides,
 * since they may point at an SQLite database. User and password are handed only to the ODBC
 * branch, and a string that fits no branch raises an error.
 */
#include "Connection.h"

#include "ConnectionString.h"
#include "EngineSchemaOrder.h"
#include "Error.h"
#include "access/AccessProvider.h"
#include "odbc/ConnectionText.h"
#include "odbc/OdbcProvider.h"
#include "sqlite/SqliteProvider.h"

#include <QFile>
#include <QFileInfo>

using runtime::Error;

namespace ado {
namespace {

// True when the file begins with the 16-byte SQLite header. The length is given because the header
// ends in a zero byte, which a plain C string would drop. An unreadable or shorter file gives
// false.
bool IsSqliteFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool IsOneOf(const QString& name, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* candidate : names)
        if (name.compare(QString::fromUtf16(candidate), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

std::unique_ptr<Provider> CreateProvider(const QString& text, const QString& user, const QString& password)
{
    const ConnectionString cs(text);
    const QString provider = cs.Value(QStringLiteral("Provider"));
    const QString dataSource = cs.Value(QStringLiteral("Data Source"));

    if (provider.compare(u"SQLite", Qt::CaseInsensitive) == 0)
        return sqlite::Open(dataSource);

    // Only the start is compared, so a version at the end of the name does not matter.
    if (provider.startsWith(u"Microsoft.Jet.OLEDB", Qt::CaseInsensitive)
        || provider.startsWith(u"Microsoft.ACE.OLEDB", Qt::CaseInsensitive)) {
        // Checked first, because IsSqliteFile gives the same false for a missing file as for one
        // of another format.
        if (!QFileInfo(dataSource).isFile())
            throw Error(runtime::err::ProviderFailure,
                        QStringLiteral("Could not find file '") + dataSource + QStringLiteral("'."),
                        QStringLiteral("Microsoft JET Database Engine"));
        if (IsSqliteFile(dataSource))
            return WithEngineSchemaOrder(sqlite::Open(dataSource));
        return WithEngineSchemaOrder(access::Open(dataSource));
    }

    // Without a Provider value, a Driver or DSN key is enough to choose ODBC.
    if (odbc::IsSqlServerProvider(provider) || IsOneOf(provider, {u"MSDASQL", u"MSDASQL.1"})
        || (provider.isEmpty() && (cs.Has(QStringLiteral("Driver")) || cs.Has(QStringLiteral("DSN")))))
        return odbc::Open(cs, user, password);

    throw Error(runtime::err::ProviderNotFound,
                QStringLiteral("Provider cannot be found. It may not be properly installed.")
                    + (provider.isEmpty() ? QString() : QStringLiteral(" (") + provider + u')'),
                QStringLiteral("ADODB.Connection"));
}

} // namespace ado

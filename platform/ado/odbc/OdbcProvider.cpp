/*
 * Connects to an ODBC data source and runs statements and table listings on it. Open builds the
 * connection text, connects, and passes the environment and connection handles to an OdbcProvider,
 * which owns them from then on. Each call uses a statement handle of its own, which is gone when
 * the call returns, so results are read in full through ReadResult first. The connection's secret
 * goes into every failure context made after the text is built, to keep it out of error texts.
 */
#include "OdbcProvider.h"

#include "ConnectionText.h"
#include "Error.h"
#include "Handles.h"
#include "ParameterBinder.h"
#include "ResultReader.h"

#include <QFileInfo>

using runtime::Error;
namespace err = runtime::err;

namespace ado::odbc {
namespace {

// An unreachable server fails within this many seconds.
constexpr SQLULEN kLoginTimeoutSeconds = 15;

std::unique_ptr<Handle> NewEnvironment()
{
    // The version must be set before the environment can list drivers or carry a connection.
    auto environment = std::make_unique<Handle>(SQL_HANDLE_ENV, nullptr);
    Check(SQLSetEnvAttr(environment->Get(), SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0), *environment,
          {err::ProviderFailure, {}});
    return environment;
}

bool IsDriverRegistered(const Handle& environment, const QString& name)
{
    SQLWCHAR description[256];
    SQLWCHAR attributes[1024];
    SQLSMALLINT descriptionLength = 0, attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // The loop ends both at the end of the list and on an error; either way the driver counts as
    // not registered.
    while (SQL_SUCCEEDED(SQLDriversW(environment.Get(), direction, description, SQLSMALLINT(std::size(description)),
                                     &descriptionLength, attributes, SQLSMALLINT(std::size(attributes)),
                                     &attributesLength))) {
        direction = SQL_FETCH_NEXT;
        if (QString::fromUtf16(reinterpret_cast<const char16_t*>(description)).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

class OdbcProvider final : public Provider {
public:
    // The connection must already be open, because the driver is queried here. Members are
    // initialized in the order of their declaration, so driver_ has to stay declared after
    // connection_; the query reads the member, as the argument has been moved from.
    OdbcProvider(std::unique_ptr<Handle> environment, std::unique_ptr<Handle> connection, QString secret)
        : environment_(std::move(environment)), connection_(std::move(connection)), secret_(std::move(secret)),
          driver_(QueryDriverTraits(*connection_))
    {
    }

    // ODBC requires the disconnect before the connection handle is freed, and members are
    // destroyed after this body.
    ~OdbcProvider() override { SQLDisconnect(connection_->Get()); }

    ResultData Execute(const QString& statement, const std::vector<BoundParameter>& parameters) override
    {
        const FailureContext context{err::CommandError, secret_};
        Handle stmt(SQL_HANDLE_STMT, connection_->Get());
        // Prepared rather than executed directly, because the number of placeholders can be asked
        // for only after that.
        Check(SQLPrepareW(stmt.Get(), const_cast<SQLWCHAR*>(Wide(statement)), SQL_NTS), stmt, context);
        SQLSMALLINT placeholders = 0;
        Check(SQLNumParams(stmt.Get(), &placeholders), stmt, context);
        // Too few values raise an error, while surplus ones are ignored: with two placeholders and
        // three parameters, the first two are bound.
        if (placeholders > SQLSMALLINT(parameters.size()))
            throw Error(err::MissingParameterValue, QStringLiteral("No value given for one or more required parameters."),
                        QStringLiteral("ODBC"), QStringLiteral("07002"));
        // The driver reads the bound buffers during SQLExecute, so the binder must live at least
        // that long.
        ParameterBinder binder;
        binder.Bind(stmt, parameters, placeholders, driver_, context);
        Check(SQLExecute(stmt.Get()), stmt, context);
        return ReadResult(stmt, driver_, context);
    }

    std::vector<SchemaTable> Tables() override
    {
        const FailureContext context{err::ProviderFailure, secret_};
        Handle stmt(SQL_HANDLE_STMT, connection_->Get());
        const QString types = QStringLiteral("TABLE,VIEW");
        // The null names leave catalog, schema and table open; the type list is the one filter.
        Check(SQLTablesW(stmt.Get(), nullptr, 0, nullptr, 0, nullptr, 0, const_cast<SQLWCHAR*>(Wide(types)), SQL_NTS),
              stmt, context);
        const ResultData data = ReadResult(stmt, driver_, context);
        // Stays empty when the result has fewer than four columns. The types are trimmed and put
        // in upper case, so that callers can compare them directly.
        std::vector<SchemaTable> tables;
        // Columns 3 and 4 of SQLTables: TABLE_NAME and TABLE_TYPE.
        for (qsizetype r = 0; data.rows->ColumnCount() >= 4 && r < data.rows->RowCount(); ++r)
            tables.push_back({data.rows->At(r, 2).ToString(), data.rows->At(r, 3).ToString().trimmed().toUpper()});
        return tables;
    }

private:
    // Declared before the connection so that it is destroyed after it: an environment cannot be
    // freed while a connection exists under it.
    std::unique_ptr<Handle> environment_;
    std::unique_ptr<Handle> connection_;
    QString secret_;
    DriverTraits driver_;
};

} // namespace

// Prefers the registered name, then the first library file that exists. With neither, it still
// returns the name, so a missing driver shows up when connecting and not here.
QString FreeTdsDriver()
{
    const auto environment = NewEnvironment();
    if (IsDriverRegistered(*environment, QStringLiteral("FreeTDS")))
        return QStringLiteral("FreeTDS");
    for (const char16_t* path : {u"/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so", u"/usr/lib/aarch64-linux-gnu/odbc/libtdsodbc.so",
                                 u"/usr/lib/odbc/libtdsodbc.so", u"/usr/local/lib/libtdsodbc.so"}) {
        const QString file = QString::fromUtf16(path);
        if (QFileInfo(file).isFile())
            return file;
    }
    return QStringLiteral("FreeTDS");
}

std::unique_ptr<Provider> Open(const ConnectionString& connectionString, const QString& user,
                               const QString& password)
{
    // The search for the FreeTDS driver runs for SQL Server providers alone; other strings get an
    // empty driver name.
    const bool sqlServer = IsSqlServerProvider(connectionString.Value(QStringLiteral("Provider")));
    const QString text = OdbcConnectionText(connectionString, user, password, sqlServer ? FreeTdsDriver() : QString());
    const FailureContext context{err::ProviderFailure, ConnectionSecret(connectionString, password)};

    auto environment = NewEnvironment();
    auto connection = std::make_unique<Handle>(SQL_HANDLE_DBC, environment->Get());
    // The login timeout has effect only if it is set before connecting.
    Check(SQLSetConnectAttr(connection->Get(), SQL_ATTR_LOGIN_TIMEOUT, SQLPOINTER(kLoginTimeoutSeconds), 0),
          *connection, context);
    SQLWCHAR completed[1024];
    SQLSMALLINT completedLength = 0;
    // With SQL_DRIVER_NOPROMPT missing login details end in an error, not in a dialog.
    Check(SQLDriverConnectW(connection->Get(), nullptr, const_cast<SQLWCHAR*>(Wide(text)), SQL_NTS, completed,
                            SQLSMALLINT(std::size(completed)), &completedLength, SQL_DRIVER_NOPROMPT),
          *connection, context);
    // psqlODBC sends booleans as the texts "1" and "0" unless asked for real ones.
    if (IsPostgresDriver(*connection) && !connectionString.Has(QStringLiteral("BoolsAsChar"))) {
        // The driver is known only once connected, so the connection is closed and opened again
        // with the setting added: "DSN=x" becomes "DSN=x;BoolsAsChar=0;". A string that sets
        // BoolsAsChar itself is left alone.
        SQLDisconnect(connection->Get());
        const QString booleans = text + (text.endsWith(u';') ? QString() : QStringLiteral(";")) + QStringLiteral("BoolsAsChar=0;");
        Check(SQLDriverConnectW(connection->Get(), nullptr, const_cast<SQLWCHAR*>(Wide(booleans)), SQL_NTS, completed,
                                SQLSMALLINT(std::size(completed)), &completedLength, SQL_DRIVER_NOPROMPT),
              *connection, context);
    }
    // Until this point an error frees both handles through their unique_ptrs; from here on the
    // provider also disconnects.
    return std::make_unique<OdbcProvider>(std::move(environment), std::move(connection), context.secret);
}

} // namespace ado::odbc

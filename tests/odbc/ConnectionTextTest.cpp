/*
 * Checks how connection details become ODBC connection text and how ODBC column types map to ADO
 * types, both without any server, then opens a real connection to a loopback port where nothing
 * answers. The text cases are a table: each row's connection string, user and password go through
 * OdbcConnectionText, and the result must match the expected string exactly, attribute order and
 * final semicolon included. The last test goes through Connection.Open and looks at the error it
 * throws and at the state the connection is left in.
 */
#include "Ado.h"
#include "ConnectionString.h"
#include "odbc/ConnectionText.h"
#include "odbc/OdbcProvider.h"
#include "odbc/ResultReader.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace ado;

namespace {

// The user and password stand for the separate arguments of an open call. They stay empty in the
// cases where the login is inside the connection string itself or where there is none.
struct TextCase {
    const char* name;
    QString connectionString;
    QString user;
    QString password;
    QString expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name and not as a dump of bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class OdbcText : public ::testing::TestWithParam<TextCase> {};

TEST_P(OdbcText, IsWhatTheDriverReceives)
{
    const TextCase& c = GetParam();
    // The driver name given here appears only in the results for the SQL Server providers. Strings
    // that already name a Driver or a DSN keep their own.
    EXPECT_EQ(odbc::OdbcConnectionText(ConnectionString(c.connectionString), c.user, c.password,
                                       QStringLiteral("FreeTDS")),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OdbcText,
    ::testing::Values(
        TextCase{"DemoServer",
                 QStringLiteral("Provider='sqloledb';Data Source='127.0.0.1,32022';Initial Catalog='Northwind';"
                                "Integrated Security='SSPI';"),
                 {}, {},
                 QStringLiteral("Driver={FreeTDS};Server={127.0.0.1};Port={32022};Database={Northwind};"
                                "Trusted_Connection=Yes;")},
        TextCase{"NamedInstanceAndLogin",
                 QStringLiteral("Provider=SQLOLEDB.1;Data Source=db.example\\SALES;Initial Catalog=Shop;"
                                "User ID=clerk;Password=s3cret"),
                 {}, {},
                 QStringLiteral("Driver={FreeTDS};Server={db.example\\SALES};Database={Shop};UID={clerk};PWD={s3cret};")},
        TextCase{"LoginFromOpenArguments",
                 QStringLiteral("Provider=MSOLEDBSQL;Server=(local);Database=Shop"), QStringLiteral("clerk"),
                 QStringLiteral("pw"),
                 QStringLiteral("Driver={FreeTDS};Server={127.0.0.1};Database={Shop};UID={clerk};PWD={pw};")},
        TextCase{"ValuesCannotAddAttributes",
                 QStringLiteral("Provider=SQLNCLI11;Data Source='h;Port=1';Initial Catalog='a};Driver={evil';"
                                "User ID=u;Password='p}}w;x'"),
                 {}, {},
                 QStringLiteral("Driver={FreeTDS};Server={h;Port=1};Database={a}};Driver={evil};UID={u};PWD={p}}}}w;x};")},
        TextCase{"DriverStringPassesOn",
                 QStringLiteral("Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=5432;Database=d;Uid=u;Pwd=p"), {}, {},
                 QStringLiteral("Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=5432;Database=d;Uid=u;Pwd=p;")},
        TextCase{"MsdasqlLosesOnlyItsProvider",
                 QStringLiteral("Provider=MSDASQL;DSN=Sales;Extended Properties='Trace=No;Flag=1'"),
                 QStringLiteral("u"), QStringLiteral("p;q"),
                 QStringLiteral("DSN=Sales;Trace=No;Flag=1;UID={u};PWD={p;q};")},
        TextCase{"OleDbQuotedValueIsBracedAgain",
                 QStringLiteral("DSN=x;Pwd='a;b'"), {}, {}, QStringLiteral("DSN=x;Pwd={a;b};")}));

TEST(OdbcTypes, FollowAdosOdbcProvider)
{
    // Several SQL types share one ADO type: FLOAT and DOUBLE both give adDouble, DECIMAL and
    // NUMERIC both give adNumeric. REAL stays apart as adSingle.
    const struct {
        SQLSMALLINT sqlType;
        int adoType;
    } cases[] = {
        {SQL_CHAR, adChar}, {SQL_VARCHAR, adVarChar}, {SQL_LONGVARCHAR, adLongVarChar}, {SQL_WCHAR, adWChar},
        {SQL_WVARCHAR, adVarWChar}, {SQL_WLONGVARCHAR, adLongVarWChar}, {SQL_BIT, adBoolean},
        {SQL_TINYINT, adUnsignedTinyInt}, {SQL_SMALLINT, adSmallInt}, {SQL_INTEGER, adInteger},
        {SQL_BIGINT, adBigInt}, {SQL_REAL, adSingle}, {SQL_FLOAT, adDouble}, {SQL_DOUBLE, adDouble},
        {SQL_DECIMAL, adNumeric}, {SQL_NUMERIC, adNumeric}, {SQL_TYPE_DATE, adDBDate}, {SQL_TYPE_TIME, adDBTime},
        {SQL_TYPE_TIMESTAMP, adDBTimeStamp}, {SQL_GUID, adGUID}, {SQL_BINARY, adBinary},
        {SQL_VARBINARY, adVarBinary}, {SQL_LONGVARBINARY, adLongVarBinary},
        {-154, adVarWChar}, // a driver's own type reads as text
    };
    for (const auto& c : cases)
        EXPECT_EQ(odbc::AdoTypeOf(c.sqlType), c.adoType) << "SQL type " << c.sqlType;
}

bool SomethingListensOn(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address both have to be in network byte order, or connect would try another port
    // and host.
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

TEST(SqlServerOpen, RefusedPortFailsAsAConnectionErrorUnderEveryProviderName)
{
    // The test needs the port to refuse. With a listener there, the open could succeed or fail in
    // some other way, so the test is skipped and not failed.
    if (SomethingListensOn(32022))
        GTEST_SKIP() << "something listens on 127.0.0.1:32022";
    for (const char* provider : {"sqloledb", "SQLOLEDB.1", "SQLNCLI", "SQLNCLI10", "SQLNCLI11", "MSOLEDBSQL", "MSOLEDBSQL.1"}) {
        SCOPED_TRACE(provider);
        // A new connection for each provider name keeps one failed open from influencing the next.
        Connection cn;
        try {
            cn.Open(QStringLiteral("Provider='%1';Data Source='127.0.0.1,32022';Initial Catalog='Northwind';"
                                   "Integrated Security='SSPI';").arg(QString::fromUtf8(provider)));
            // FAIL returns from the test function, so one unexpected success also ends the loop
            // over the remaining names.
            FAIL() << "opened a server that does not exist";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.Number(), runtime::err::ProviderFailure);
            // A connection failure (class 08), not the login time-out running out (HYT00).
            EXPECT_TRUE(e.SqlState().startsWith(u"08")) << e.what();
            EXPECT_FALSE(e.Description().isEmpty());
        }
        // A failed open must leave the connection closed, not half open.
        EXPECT_EQ(cn.State(), adStateClosed);
    }
}

} // namespace

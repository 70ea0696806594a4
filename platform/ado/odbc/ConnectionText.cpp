/*
 * Translates a parsed OLE DB style connection string into the text that an ODBC driver manager
 * takes. The Provider value picks one of two paths: SQL Server providers get a string built anew
 * from known keys for FreeTDS, while other strings are passed on pair by pair. On both paths a
 * login in the string goes before the separate user and password arguments. The functions keep no
 * state and check neither servers nor drivers.
 */
#include "ConnectionText.h"

#include <QStringList>

namespace ado::odbc {
namespace {

bool NameIs(const QString& name, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* candidate : names)
        if (name.compare(QStringView(candidate), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The value of the first of the keys that the string holds, or "".
QString FirstValue(const ConnectionString& cs, std::initializer_list<const char16_t*> keys)
{
    // The order of the keys is their priority. A key that is present with an empty value still
    // ends the search, so a later synonym is not consulted.
    for (const char16_t* key : keys) {
        const QString name = QString::fromUtf16(key);
        if (cs.Has(name))
            return cs.Value(name);
    }
    return {};
}

QString LoginUser(const ConnectionString& cs, const QString& user)
{
    const QString inString = FirstValue(cs, {u"User ID", u"UID", u"User"});
    // An empty user in the string counts as none, and the argument fills in.
    return inString.isEmpty() ? user : inString;
}

QString LoginPassword(const ConnectionString& cs, const QString& password)
{
    const QString inString = FirstValue(cs, {u"Password", u"PWD"});
    return inString.isEmpty() ? password : inString;
}

QString Attribute(const QString& key, const QString& value)
{
    return key + u'=' + QuoteOdbcValue(value);
}

// An absent key arrives here as "" and so counts as false.
bool IsTrue(const QString& value)
{
    return NameIs(value, {u"SSPI", u"true", u"yes"});
}

// "host,port", "host\instance", "tcp:host,port" or "(local)" as FreeTDS's Server and Port.
QStringList ServerAttributes(QString dataSource)
{
    dataSource = dataSource.trimmed();
    if (dataSource.startsWith(u"tcp:", Qt::CaseInsensitive))
        dataSource = dataSource.mid(4);
    QString port;
    // The port is cut off before the instance is looked for, so the instance name does not swallow
    // it. "tcp:db1,1433" gives Server={db1} and Port={1433}.
    const qsizetype comma = dataSource.indexOf(u',');
    if (comma >= 0) {
        port = dataSource.mid(comma + 1).trimmed();
        dataSource = dataSource.left(comma).trimmed();
    }
    const qsizetype slash = dataSource.indexOf(u'\\');
    const QString host = slash >= 0 ? dataSource.left(slash) : dataSource;
    const QString instance = slash >= 0 ? dataSource.mid(slash) : QString();
    // An empty host also means the local machine, so a string that names no server connects to
    // 127.0.0.1.
    const QString address = NameIs(host, {u"(local)", u".", u""}) ? QStringLiteral("127.0.0.1") : host;
    QStringList attributes{Attribute(QStringLiteral("Server"), address + instance)};
    if (!port.isEmpty())
        attributes.append(Attribute(QStringLiteral("Port"), port));
    return attributes;
}

QString SqlServerText(const ConnectionString& cs, const QString& user, const QString& password,
                      const QString& freeTdsDriver)
{
    QStringList attributes{Attribute(QStringLiteral("Driver"), freeTdsDriver)};
    // The synonyms are tried from left to right, so Data Source wins over Server when both are
    // given.
    attributes += ServerAttributes(FirstValue(cs, {u"Data Source", u"Server", u"Address", u"Addr", u"Network Address"}));
    const QString database = FirstValue(cs, {u"Initial Catalog", u"Database"});
    if (!database.isEmpty())
        attributes.append(Attribute(QStringLiteral("Database"), database));
    const QString login = LoginUser(cs, user);
    const bool trusted = IsTrue(FirstValue(cs, {u"Integrated Security", u"Trusted_Connection"}));
    // Integrated security takes effect only when neither the string nor the arguments name a user;
    // a named user wins. With neither of them, no login attribute is written at all.
    if (trusted && login.isEmpty()) {
        attributes.append(QStringLiteral("Trusted_Connection=Yes"));
    } else if (!login.isEmpty()) {
        attributes.append(Attribute(QStringLiteral("UID"), login));
        attributes.append(Attribute(QStringLiteral("PWD"), LoginPassword(cs, password)));
    }
    const QString application = cs.Value(QStringLiteral("Application Name"));
    if (!application.isEmpty())
        attributes.append(Attribute(QStringLiteral("APP"), application));
    return attributes.join(u';') + u';';
}

// A value that the OLE DB parser unquoted goes back in braces when it needs them; one already in
// braces is the driver's own syntax and stays.
QString PassOnValue(const QString& value)
{
    // This test must come first, or a value already in braces would be quoted a second time.
    if (value.startsWith(u'{') && value.endsWith(u'}'))
        return value;
    // Left bare, a semicolon would end the value early and outer spaces could be dropped. "a;b"
    // becomes "{a;b}", while "abc" stays as it is.
    if (value.contains(u';') || value.contains(u'{') || value.contains(u'}') || value != value.trimmed())
        return QuoteOdbcValue(value);
    return value;
}

QString PassOnText(const ConnectionString& cs, const QString& user, const QString& password)
{
    QStringList attributes;
    for (const auto& [key, value] : cs.Pairs()) {
        // Provider names the OLE DB layer and means nothing to an ODBC driver.
        if (NameIs(key, {u"Provider"}))
            continue;
        if (NameIs(key, {u"Extended Properties"})) {
            // The driver's own attributes, written in its syntax.
            const QString inner = value.trimmed();
            // One trailing semicolon is removed because the join below adds the separators. The
            // text is otherwise not quoted, since it may hold several attributes.
            if (!inner.isEmpty())
                attributes.append(inner.endsWith(u';') ? inner.chopped(1) : inner);
            continue;
        }
        attributes.append(key + u'=' + PassOnValue(value));
    }
    // User and password are filled in independently, so a string with only a UID still receives
    // the password argument.
    if (!user.isEmpty() && FirstValue(cs, {u"UID", u"User ID", u"User"}).isEmpty())
        attributes.append(Attribute(QStringLiteral("UID"), user));
    if (!password.isEmpty() && FirstValue(cs, {u"PWD", u"Password"}).isEmpty())
        attributes.append(Attribute(QStringLiteral("PWD"), password));
    return attributes.join(u';') + u';';
}

} // namespace

// Whole names are compared without regard to case: "SQLOLEDB" matches, a longer name that merely
// starts with it does not.
bool IsSqlServerProvider(const QString& provider)
{
    return NameIs(provider, {u"sqloledb", u"sqloledb.1", u"SQLNCLI11", u"MSOLEDBSQL", u"MSOLEDBSQL.1",
                             u"SQLNCLI", u"SQLNCLI10"});
}

QString QuoteOdbcValue(const QString& value)
{
    QString doubled = value;
    // Within braces only "}" needs escaping: "p}w;x" becomes "{p}}w;x}".
    doubled.replace(u'}', QStringLiteral("}}"));
    return u'{' + doubled + u'}';
}

QString OdbcConnectionText(const ConnectionString& connectionString, const QString& user,
                           const QString& password, const QString& freeTdsDriver)
{
    if (IsSqlServerProvider(connectionString.Value(QStringLiteral("Provider"))))
        return SqlServerText(connectionString, user, password, freeTdsDriver);
    return PassOnText(connectionString, user, password);
}

// Uses the same lookup as SqlServerText, so the text to be masked is the password that was sent.
// Change the two together.
QString ConnectionSecret(const ConnectionString& connectionString, const QString& password)
{
    return LoginPassword(connectionString, password);
}

} // namespace ado::odbc

/*
 * Keeps one data source open through a provider, and answers schema queries with a recordset built
 * in memory. The provider pointer is the whole open state: Open fills it, Close empties it, and
 * State and OpenProvider go by it. The connection string outlives Close, so the object can be
 * opened again without giving one.
 */
#include "Connection.h"

#include "ConnectionString.h"
#include "DataTypes.h"
#include "Error.h"
#include "Recordset.h"

using runtime::Error;
using runtime::Variant;
namespace err = runtime::err;

namespace ado {

void Connection::Open(const QString& connectionString, const QString& user, const QString& password, int options)
{
    if (provider_)
        throw Error(err::ObjectOpen, QStringLiteral("Operation is not allowed when the object is open."),
                    QStringLiteral("ADODB.Connection"));
    // An empty argument takes the string of the last successful Open.
    const QString text = connectionString.isEmpty() ? connectionString_ : connectionString;
    // The string is stored only once the provider exists: when CreateProvider throws, the
    // connection stays closed and keeps its earlier string.
    provider_ = CreateProvider(text, user, password);
    connectionString_ = text;
}

void Connection::Close()
{
    if (!provider_)
        throw Error(err::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."),
                    QStringLiteral("ADODB.Connection"));
    provider_.reset();
}

int Connection::State() const
{
    return provider_ ? adStateOpen : adStateClosed;
}

QString Connection::ConnectionString() const
{
    // The word class is needed because the method of the same name hides the type here.
    const class ConnectionString parsed(connectionString_);
    const QString persist = parsed.Value(QStringLiteral("Persist Security Info"));
    if (persist.compare(u"true", Qt::CaseInsensitive) == 0 || persist.compare(u"yes", Qt::CaseInsensitive) == 0)
        return connectionString_;
    // Parsing took the quotes off, so a value that holds a semicolon or a quote is quoted again.
    // Provider=SQLite;Pwd=x;Data Source=a.db reads back as Provider=SQLite;Data Source=a.db; with
    // the password pair left out.
    QStringList kept;
    for (const auto& [key, value] : parsed.Pairs()) {
        if (key.compare(u"password", Qt::CaseInsensitive) == 0 || key.compare(u"pwd", Qt::CaseInsensitive) == 0)
            continue;
        kept.append(key + u'=' + (value.contains(u';') || value.contains(u'\'') || value.contains(u'"')
                                      ? ConnectionString::Quote(value) : value));
    }
    return kept.join(u';') + (kept.isEmpty() ? QString() : QStringLiteral(";"));
}

Provider& Connection::OpenProvider() const
{
    if (!provider_)
        throw Error(err::InvalidConnection,
                    QStringLiteral("The connection cannot be used to perform this operation. It is either closed or invalid in this context."),
                    QStringLiteral("ADODB.Connection"));
    return *provider_;
}

RecordsetPtr Connection::OpenSchema(int schema, const std::vector<Variant>& restrictions)
{
    if (schema != adSchemaTables)
        throw Error(err::InvalidArgument,
                    QStringLiteral("Object or provider is not capable of performing requested operation."),
                    QStringLiteral("ADODB.Connection"));
    // A restriction that is absent, Empty or Null becomes an empty string, which filters nothing.
    const auto restriction = [&](size_t i) {
        return i < restrictions.size() && !restrictions[i].IsEmpty() && !restrictions[i].IsNull()
                   ? restrictions[i].ToString() : QString();
    };
    const QString wantedName = restriction(2);
    const QString wantedType = restriction(3);

    auto rs = std::make_shared<Recordset>();
    rs->SetCursorLocation(adUseClient);
    for (const char16_t* name : {u"TABLE_CATALOG", u"TABLE_SCHEMA", u"TABLE_NAME", u"TABLE_TYPE"})
        rs->Fields().Append(QString::fromUtf16(name), adVarWChar, 128);
    // Fields can be appended only before this call, and rows added only after it.
    rs->Open();
    for (const SchemaTable& table : OpenProvider().Tables()) {
        if (!wantedType.isEmpty() && table.type != wantedType)
            continue;
        if (!wantedName.isEmpty() && table.name != wantedName)
            continue;
        rs->AddNew();
        rs->Fields().Item(2).SetValue(table.name);
        rs->Fields().Item(3).SetValue(table.type);
        rs->Update();
    }
    // AddNew leaves the last row current, so go back to the first; with no rows, BOF and EOF are
    // both true.
    rs->MoveFirst();
    return rs;
}

} // namespace ado

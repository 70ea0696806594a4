/*
 * Owns ODBC handles and turns a handle's diagnostic records into a runtime::Error. The records
 * belong to the handle of the failed call and are replaced by the next call on it, so they must be
 * read right after the failure.
 */
#include "Handles.h"

#include "Error.h"

#include <QStringList>

namespace ado::odbc {
namespace {

const QString kSource = QStringLiteral("ODBC");

QString WithoutSecret(QString text, const QString& secret)
{
    // A very short secret would blank out ordinary words; drivers do not echo passwords anyway.
    if (secret.size() >= 4)
        text.replace(secret, QStringLiteral("****"));
    return text;
}

} // namespace

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) {
        // The destructor does not run when the constructor throws. With no handle there are no
        // diagnostics to read either, hence the fixed message.
        handle_ = SQL_NULL_HANDLE;
        throw runtime::Error(runtime::err::ProviderFailure,
                             QStringLiteral("The ODBC driver manager could not allocate a handle."), kSource);
    }
}

Handle::~Handle()
{
    // ODBC wants children freed before their parent, so owners must destroy a connection before
    // its environment.
    if (handle_ != SQL_NULL_HANDLE)
        SQLFreeHandle(type_, handle_);
}

void RaiseDiagnostics(const Handle& handle, const FailureContext& context)
{
    QStringList messages;
    QString firstState;
    qint32 firstNative = 0;
    // Records are numbered from 1; the first call that does not succeed marks the end.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handle.Type(), handle.Get(), record, state, &native, message,
                                            SQL_MAX_MESSAGE_LENGTH, &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        if (record == 1) {
            firstState = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
            firstNative = native;
        }
        // For a truncated message the driver reports the full length, so it is capped to stay
        // inside the buffer.
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(message),
                                                qMin<qsizetype>(length, SQL_MAX_MESSAGE_LENGTH));
        if (!messages.contains(text))
            messages.append(text);
    }
    // The error then carries an empty state and native code 0.
    if (messages.isEmpty())
        messages.append(QStringLiteral("The ODBC call failed without a message."));
    throw runtime::Error(context.number, WithoutSecret(messages.join(u'\n'), context.secret), kSource,
                         firstState, firstNative);
}

} // namespace ado::odbc

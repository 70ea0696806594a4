#pragma once

#include <QString>
#include <sql.h>
#include <sqlext.h>

namespace ado::odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use UTF-16 for wide text");

inline const SQLWCHAR* Wide(const QString& text)
{
    return reinterpret_cast<const SQLWCHAR*>(text.utf16());
}

// One ODBC handle, freed with its owner; nothing leaks when a call in between raises.
class Handle {
public:
    // Allocates a handle of the given type under parent (none for an environment).
    Handle(SQLSMALLINT type, SQLHANDLE parent);
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    SQLHANDLE Get() const { return handle_; }
    SQLSMALLINT Type() const { return type_; }

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// Where a failure is reported: the error number to raise, and a secret that must never appear in its text.
struct FailureContext {
    qint32 number;
    QString secret;
};

// Raises runtime::Error with the handle's diagnostics: every message, the first SQLSTATE and native code.
[[noreturn]] void RaiseDiagnostics(const Handle& handle, const FailureContext& context);

// Raises when rc is no success; SQL_SUCCESS_WITH_INFO and SQL_NO_DATA pass.
inline void Check(SQLRETURN rc, const Handle& handle, const FailureContext& context)
{
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO && rc != SQL_NO_DATA)
        RaiseDiagnostics(handle, context);
}

} // namespace ado::odbc

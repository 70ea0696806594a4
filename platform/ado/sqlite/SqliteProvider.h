#pragma once

#include "ColumnValues.h"
#include "Provider.h"

#include <QString>
#include <memory>

struct sqlite3;

namespace ado::sqlite {

// Opens an existing SQLite database file; never creates one.
std::unique_ptr<Provider> Open(const QString& path);

// A provider over a database handle that the caller has filled; the provider takes ownership.
// With readOnly set, statements that would change the database are refused; dates says how the
// caller wrote numbers into date columns.
std::unique_ptr<Provider> Adopt(sqlite3* db, bool readOnly, QString sourceName, DateNumbers dates);

// The ADO type and defined size that a column of this declared type reports.
FieldInfo FieldFromDeclaredType(const QString& name, const QString& declaredType);

} // namespace ado::sqlite

#pragma once

#include "MdbDatabase.h"

#include <QString>

struct sqlite3;

namespace ado::access {

// The SQLite declared type that reads back as the ADO type of this Access column.
QString DeclaredType(const ColumnDef& column, bool jet3);

// Quotes a name for SQLite ("a""b").
QString QuoteName(const QString& name);

// Creates target (a quoted, possibly schema-qualified name) in db and copies every row of the table into it.
void CopyTable(MdbDatabase& database, const CatalogObject& table, sqlite3* db, const QString& target);

// "yyyy-mm-dd hh:mm:ss" of a stored date, rounded to the second; false when the year leaves 1 to 9999.
bool FormatJetDate(double value, char (&text)[20]);

} // namespace ado::access

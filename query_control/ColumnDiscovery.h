#pragma once

#include "Ado.h"

#include <QString>

namespace querybar {

// The kind of a column, by which it lands in one of the four field lists.
enum FieldKind : qint32 {
    FieldKindNone = 0,
    FieldKindText = 1,
    FieldKindNumber = 2,
    FieldKindDate = 3,
    FieldKindBoolean = 4,
    FieldKindOther = 5,
};

FieldKind GetFieldKind(qint32 adoType);

// "ACCESS", "SQLSERVER" or "UNKNOWN", from markers in the connection string.
QString GetDatabaseType(const QString& connectionString);

// Whether a column that the statement reports as variable-length Unicode text is a date column of
// its table: declared as a date, or, on SQL Server, named so by the catalogue.
bool IsDateField(const ado::ConnectionPtr& cnn, const QString& tableName, const QString& columnName);

// The column's declared type name from SQL Server's catalogue, or "".
QString GetSQLServerDataType(const ado::ConnectionPtr& cnn, const QString& tableName, const QString& columnName);

} // namespace querybar

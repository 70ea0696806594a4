/*
 * Sorts columns into field kinds and finds out whether a column reported as text is really a date
 * in its table. The kind follows from the ADO type alone, while the date check opens a query
 * without rows on the table and, on SQL Server, may ask the catalogue for the declared type name.
 * Which database is in use is read from markers in the connection string.
 */
#include "ColumnDiscovery.h"

#include "NamedParameters.h"

namespace querybar {

using namespace ado;

namespace {

// Raises the runtime's object-not-set error for a null connection instead of dereferencing it.
QString ConnectionStringOf(const ConnectionPtr& cnn)
{
    if (!cnn)
        throw runtime::Error(runtime::err::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    return cnn->ConnectionString();
}

} // namespace

FieldKind GetFieldKind(qint32 adoType)
{
    switch (adoType) {
    case adBSTR: case adGUID: case adChar: case adWChar: case adVarChar: case adLongVarChar: case adVarWChar:
    case adLongVarWChar:
        return FieldKindText;
    case adSmallInt: case adInteger: case adSingle: case adDouble: case adCurrency: case adError: case adDecimal:
    case adTinyInt: case adUnsignedTinyInt: case adUnsignedSmallInt: case adUnsignedInt: case adBigInt:
    case adUnsignedBigInt: case adFileTime: case adNumeric: case adVarNumeric:
        return FieldKindNumber;
    case adDate: case adDBDate: case adDBTime: case adDBTimeStamp:
        return FieldKindDate;
    case adBoolean:
        return FieldKindBoolean;
    case adIDispatch: case adVariant: case adIUnknown: case adBinary: case adUserDefined: case adChapter:
    case adPropVariant: case adVarBinary: case adLongVarBinary:
        return FieldKindOther;
    default:
        return FieldKindNone;
    }
}

QString GetDatabaseType(const QString& connectionString)
{
    const QString text = connectionString.toLower();
    // The Access markers go first, so a string holding both ".mdb" and "server=" counts as ACCESS.
    for (const char16_t* marker : {u".accdb", u".mdb", u"microsoft.jet", u"microsoft.ace"})
        if (text.contains(QStringView(marker)))
            return QStringLiteral("ACCESS");
    for (const char16_t* marker : {u"server=", u"sql server", u"sqloledb", u"initial catalog"})
        if (text.contains(QStringView(marker)))
            return QStringLiteral("SQLSERVER");
    return QStringLiteral("UNKNOWN");
}

bool IsDateField(const ConnectionPtr& cnn, const QString& tableName, const QString& columnName)
{
    // Read outside the try, so a null connection raises here instead of being answered with false
    // by the catch below.
    const QString kind = GetDatabaseType(ConnectionStringOf(cnn));
    int type = adEmpty;
    auto probe = std::make_shared<Recordset>();
    try {
        // The condition is never true, so no rows come back, yet the fields still carry their
        // types.
        probe->Open(QStringLiteral("SELECT * FROM ") + tableName + QStringLiteral(" WHERE 1 =0"), cnn, adOpenKeyset,
                    adLockOptimistic, adCmdUnspecified);
        type = probe->Fields().Item(columnName).Type();
    } catch (const runtime::Error&) {
        // A column the table cannot place (a join's other table, an alias, an expression, or a
        // statement whose first name is no table) keeps the kind the statement reports.
        CloseIfOpen(probe);
        return false;
    }
    CloseIfOpen(probe);

    const bool declaredDate = type == adDate || type == adDBDate || type == adDBTime || type == adDBTimeStamp;
    if (kind == u"SQLSERVER") {
        if (declaredDate)
            return true;
        // Older SQL Server providers report date, time and datetime2 columns as Unicode text, so
        // this one type is worth a catalogue query; an nvarchar column comes through here too and
        // matches no name below.
        if (type != adVarWChar)
            return false;
        const QString dataType = GetSQLServerDataType(cnn, tableName, columnName);
        for (const char16_t* name : {u"time", u"date", u"datetime2", u"datetimeoffset", u"datetime", u"smalldatetime"})
            if (dataType == QStringView(name))
                return true;
        return false;
    }
    if (kind == u"ACCESS")
        return declaredDate;
    return false;
}

QString GetSQLServerDataType(const ConnectionPtr& cnn, const QString& tableName, const QString& columnName)
{
    if (GetDatabaseType(ConnectionStringOf(cnn)) != u"SQLSERVER")
        return {};
    runtime::OrderedDictionary names;
    names.Add(QStringLiteral("TableName"), runtime::Variant(tableName));
    names.Add(QStringLiteral("ColumnName"), runtime::Variant(columnName));
    const RecordsetPtr rs = GetRsByName(
        cnn,
        QStringLiteral("SELECT DATA_TYPE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = @TableName AND COLUMN_NAME = @ColumnName"),
        &names);
    QString dataType;
    // Without a row the name stays empty, which IsDateField matches to no date type.
    if (!rs->Eof())
        dataType = rs->Fields().Item(QStringLiteral("DATA_TYPE")).Value().ToString();
    CloseIfOpen(rs);
    return dataType;
}

} // namespace querybar

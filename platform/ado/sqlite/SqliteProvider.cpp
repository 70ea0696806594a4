#include "SqliteProvider.h"

#include "DataTypes.h"
#include "Error.h"
#include "OleDate.h"
#include "SqliteCalls.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

using runtime::Error;
using runtime::Variant;
namespace err = runtime::err;

namespace ado::sqlite {
namespace {

const QString kSource = QStringLiteral("SQLite");

QString Utf16(const void* text)
{
    return text ? QString::fromUtf16(static_cast<const char16_t*>(text)) : QString();
}

[[noreturn]] void RaiseFrom(sqlite3* db, qint32 number)
{
    const int code = sqlite3_extended_errcode(db);
    throw Error(number, Utf16(sqlite3_errmsg16(db)), kSource, QString(), code);
}

// How the cells of a column are read, chosen once per column from its ADO type.
enum class Reader { Text, Integer, Real, Currency, Decimal, Date, Boolean, Bytes, Untyped };

Reader ReaderFor(int adoType)
{
    switch (adoType) {
    case adSmallInt: case adInteger: case adBigInt: case adTinyInt: case adUnsignedTinyInt:
    case adUnsignedSmallInt: case adUnsignedInt: case adUnsignedBigInt:
        return Reader::Integer;
    case adSingle: case adDouble: return Reader::Real;
    case adCurrency: return Reader::Currency;
    case adDecimal: case adNumeric: case adVarNumeric: return Reader::Decimal;
    case adDate: case adDBDate: case adDBTime: case adDBTimeStamp: return Reader::Date;
    case adBoolean: return Reader::Boolean;
    case adBinary: case adVarBinary: case adLongVarBinary: return Reader::Bytes;
    default: return Reader::Text;
    }
}

int IntegerVarType(int adoType)
{
    switch (adoType) {
    case adSmallInt: case adTinyInt: return runtime::vbInteger;
    case adInteger: case adUnsignedSmallInt: return runtime::vbLong;
    case adUnsignedTinyInt: return runtime::vbByte;
    default: return runtime::vbLongLong;
    }
}

struct ColumnPlan {
    Reader reader;
    int varType;
};

void AppendText(ColumnCells& cells, sqlite3_stmt* stmt, int column, int varType = runtime::vbString)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    cells.AppendUtf8(varType, text, sqlite3_column_bytes(stmt, column));
}

void AppendCell(ColumnCells& cells, sqlite3_stmt* stmt, int column, const ColumnPlan& plan)
{
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL) {
        cells.AppendNull();
        return;
    }
    switch (plan.reader) {
    case Reader::Text:
        AppendText(cells, stmt, column);
        return;
    case Reader::Integer:
        if (storage == SQLITE_INTEGER)
            cells.AppendInteger(plan.varType, sqlite3_column_int64(stmt, column));
        else if (storage == SQLITE_FLOAT)
            cells.AppendReal(runtime::vbDouble, sqlite3_column_double(stmt, column));
        else
            AppendText(cells, stmt, column);
        return;
    case Reader::Real:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            cells.AppendReal(plan.varType, sqlite3_column_double(stmt, column));
        else
            AppendText(cells, stmt, column);
        return;
    case Reader::Currency:
        if (storage == SQLITE_INTEGER)
            cells.AppendInteger(runtime::vbCurrency, sqlite3_column_int64(stmt, column) * 10000);
        else if (storage == SQLITE_FLOAT)
            cells.AppendInteger(runtime::vbCurrency, std::llround(sqlite3_column_double(stmt, column) * 10000.0));
        else
            AppendText(cells, stmt, column);
        return;
    case Reader::Decimal:
        AppendText(cells, stmt, column, storage == SQLITE_TEXT ? runtime::vbString : runtime::vbDecimal);
        return;
    case Reader::Date:
        if (storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            const int length = sqlite3_column_bytes(stmt, column);
            if (const auto date = runtime::ParseDateText(text, length))
                cells.AppendReal(runtime::vbDate, *date);
            else
                cells.AppendUtf8(runtime::vbString, text, length);
        } else if (storage == SQLITE_BLOB) {
            cells.AppendNull();
        } else {
            cells.AppendReal(runtime::vbDate, sqlite3_column_double(stmt, column));
        }
        return;
    case Reader::Boolean:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            cells.AppendInteger(runtime::vbBoolean, sqlite3_column_double(stmt, column) != 0.0);
        else {
            const QString text = Utf16(sqlite3_column_text16(stmt, column)).trimmed();
            if (text.compare(u"true", Qt::CaseInsensitive) == 0 || text.compare(u"yes", Qt::CaseInsensitive) == 0)
                cells.AppendInteger(runtime::vbBoolean, 1);
            else if (text.compare(u"false", Qt::CaseInsensitive) == 0 || text.compare(u"no", Qt::CaseInsensitive) == 0)
                cells.AppendInteger(runtime::vbBoolean, 0);
            else
                cells.AppendText(runtime::vbString, reinterpret_cast<const char16_t*>(text.utf16()), text.size());
        }
        return;
    case Reader::Bytes:
        cells.AppendBytes(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                     sqlite3_column_bytes(stmt, column)));
        return;
    case Reader::Untyped:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER: cells.AppendInteger(runtime::vbLongLong, sqlite3_column_int64(stmt, column)); return;
    case SQLITE_FLOAT: cells.AppendReal(runtime::vbDouble, sqlite3_column_double(stmt, column)); return;
    case SQLITE_BLOB:
        cells.AppendBytes(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                     sqlite3_column_bytes(stmt, column)));
        return;
    default: AppendText(cells, stmt, column); return;
    }
}

// A column without a declared type (an expression) takes the type of its values.
FieldInfo FieldFromValues(const QString& name, const ColumnCells& cells)
{
    int type = adVarWChar;
    bool fitsInt32 = true;
    bool seen = false;
    for (qsizetype row = 0; row < cells.Size(); ++row) {
        if (cells.IsNullAt(row))
            continue;
        const Variant value = cells.At(row);
        int valueType;
        switch (value.Type()) {
        case runtime::vbLongLong:
            valueType = adInteger;
            fitsInt32 = fitsInt32 && value.ToInt64() >= INT32_MIN && value.ToInt64() <= INT32_MAX;
            break;
        case runtime::vbDouble: valueType = adDouble; break;
        case runtime::vbByteArray: valueType = adLongVarBinary; break;
        default: valueType = adVarWChar; break;
        }
        if (!seen)
            type = valueType;
        else if (type != valueType)
            type = (type == adInteger && valueType == adDouble) || (type == adDouble && valueType == adInteger)
                       ? adDouble : adVarWChar;
        seen = true;
    }
    if (type == adInteger && !fitsInt32)
        type = adBigInt;
    static const QHash<int, qint64> sizes{{adInteger, 4}, {adBigInt, 8}, {adDouble, 8}, {adVarWChar, 255},
                                          {adLongVarBinary, 2147483647}};
    return {name, type, sizes.value(type)};
}

// Values of an expression column were read untyped; give them the type the column now reports.
void RetypeUntyped(ColumnCells& cells, int adoType)
{
    ColumnCells retyped;
    retyped.Reserve(cells.Size());
    for (qsizetype row = 0; row < cells.Size(); ++row) {
        const Variant value = cells.At(row);
        if (value.IsNull())
            retyped.AppendNull();
        else if (adoType == adInteger && value.Type() == runtime::vbLongLong)
            retyped.AppendInteger(runtime::vbLong, value.ToInt64());
        else if (adoType == adDouble && value.Type() == runtime::vbLongLong)
            retyped.AppendReal(runtime::vbDouble, value.ToDouble());
        else if (adoType == adVarWChar && value.Type() != runtime::vbString)
            retyped.Append(Variant(value.ToString()));
        else
            retyped.Append(value);
    }
    cells = std::move(retyped);
}

void Bind(sqlite3* db, sqlite3_stmt* stmt, int index, const BoundParameter& p)
{
    const Variant& v = p.value;
    int rc = SQLITE_OK;
    if (v.IsNull() || v.IsEmpty() || p.type == adEmpty || p.type == runtime::vbNull) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (p.type) {
        case adSmallInt: case adInteger: case adBigInt: case adTinyInt: case adUnsignedTinyInt:
        case adUnsignedSmallInt: case adUnsignedInt: case adUnsignedBigInt:
            rc = sqlite3_bind_int64(stmt, index, v.ToInt64());
            break;
        case adBoolean:
            rc = sqlite3_bind_int(stmt, index, v.ToBool() ? 1 : 0);
            break;
        case adSingle: case adDouble: case adDecimal: case adNumeric: case adVarNumeric:
            rc = sqlite3_bind_double(stmt, index, v.ToDouble());
            break;
        case adCurrency:
            rc = v.Type() == runtime::vbCurrency ? sqlite3_bind_double(stmt, index, double(v.CurrencyScaled()) / 10000.0)
                                                 : sqlite3_bind_double(stmt, index, v.ToDouble());
            break;
        case adDate: case adDBDate: case adDBTime: case adDBTimeStamp: {
            const QString text = v.Type() == runtime::vbDate ? runtime::FormatOleDate(v.DateValue()) : v.ToString();
            rc = sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        case adBinary: case adVarBinary: case adLongVarBinary: case runtime::vbByteArray: {
            const QByteArray bytes = v.ToBytes();
            rc = sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case adBSTR: case adChar: case adWChar: case adVarChar: case adLongVarChar: case adVarWChar:
        case adLongVarWChar: case adGUID: {
            const QString text = v.ToString();
            rc = sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        default:
            throw Error(err::ImproperParameter, QStringLiteral("Parameter object is improperly defined. Inconsistent or incomplete information was provided."),
                        QStringLiteral("ADODB.Parameter"));
        }
    }
    if (rc != SQLITE_OK)
        RaiseFrom(db, err::CommandError);
}

class SqliteProvider final : public Provider {
public:
    SqliteProvider(sqlite3* db, bool readOnly, QString sourceName)
        : db_(db), readOnly_(readOnly), sourceName_(std::move(sourceName)) {}
    ~SqliteProvider() override { sqlite3_close_v2(db_); }

    ResultData Execute(const QString& statement, const std::vector<BoundParameter>& parameters) override
    {
        sqlite3_stmt* raw = nullptr;
        const void* tail = nullptr;
        if (sqlite3_prepare16_v2(db_, statement.utf16(), int(statement.size() * 2), &raw, &tail) != SQLITE_OK)
            RaiseFrom(db_, err::CommandError);
        Statement stmt(raw);
        if (!stmt)
            throw Error(err::CommandError, QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."), kSource);
        const QString rest = Utf16(tail).trimmed();
        if (!rest.isEmpty() && rest != u";")
            throw Error(err::CommandError, QStringLiteral("Characters found after end of SQL statement."), kSource);
        if (readOnly_ && !sqlite3_stmt_readonly(stmt.get()))
            throw Error(err::ReadOnlyDatabase,
                        QStringLiteral("Cannot update. Database or object is read-only: ") + sourceName_, kSource);

        const int placeholders = sqlite3_bind_parameter_count(stmt.get());
        if (placeholders > int(parameters.size()))
            throw Error(err::MissingParameterValue, QStringLiteral("No value given for one or more required parameters."), kSource);
        for (int i = 0; i < placeholders; ++i)
            Bind(db_, stmt.get(), i + 1, parameters[size_t(i)]);

        const int columns = sqlite3_column_count(stmt.get());
        ResultData result;
        result.rows = std::make_shared<RecordStore>(columns);
        std::vector<ColumnPlan> plans;
        for (int c = 0; c < columns; ++c) {
            const QString name = Utf16(sqlite3_column_name16(stmt.get(), c));
            const void* declared = sqlite3_column_decltype16(stmt.get(), c);
            if (declared) {
                FieldInfo field = FieldFromDeclaredType(name, Utf16(declared));
                plans.push_back({ReaderFor(field.type), IntegerVarType(field.type)});
                if (field.type == adSingle)
                    plans.back().varType = runtime::vbSingle;
                else if (ReaderFor(field.type) == Reader::Real)
                    plans.back().varType = runtime::vbDouble;
                result.fields.push_back(std::move(field));
            } else {
                plans.push_back({Reader::Untyped, runtime::vbEmpty});
                result.fields.push_back({name, adEmpty, 0});
            }
        }

        RecordStore& store = *result.rows;
        for (;;) {
            const int rc = sqlite3_step(stmt.get());
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                RaiseFrom(db_, rc == SQLITE_READONLY ? err::ReadOnlyDatabase : err::ProviderFailure);
            for (int c = 0; c < columns; ++c)
                AppendCell(store.Column(c), stmt.get(), c, plans[size_t(c)]);
            store.CommitRow();
        }
        for (int c = 0; c < columns; ++c) {
            if (plans[size_t(c)].reader != Reader::Untyped)
                continue;
            FieldInfo field = FieldFromValues(result.fields[size_t(c)].name, store.Column(c));
            RetypeUntyped(store.Column(c), field.type);
            result.fields[size_t(c)] = std::move(field);
        }
        return result;
    }

    std::vector<SchemaTable> Tables() override
    {
        const ResultData data = Execute(QStringLiteral(
            "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') "
            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"), {});
        std::vector<SchemaTable> tables;
        for (qsizetype r = 0; r < data.rows->RowCount(); ++r)
            tables.push_back({data.rows->At(r, 0).ToString(),
                              data.rows->At(r, 1).ToString() == u"view" ? QStringLiteral("VIEW") : QStringLiteral("TABLE")});
        return tables;
    }

private:
    sqlite3* db_;
    bool readOnly_;
    QString sourceName_;
};

} // namespace

FieldInfo FieldFromDeclaredType(const QString& name, const QString& declaredType)
{
    static const QRegularExpression shape(QStringLiteral("^\\s*([A-Za-z_ ]*?)\\s*(?:\\(\\s*(\\d+)[^)]*\\))?\\s*$"));
    const auto m = shape.match(declaredType);
    const QString base = (m.hasMatch() ? m.captured(1) : declaredType).simplified().toUpper();
    const qint64 size = m.hasMatch() && m.capturedLength(2) > 0 ? m.captured(2).toLongLong() : 0;
    const auto is = [&](std::initializer_list<const char16_t*> names) {
        for (const char16_t* n : names)
            if (base == QStringView(n))
                return true;
        return false;
    };

    if (is({u"TEXT", u"VARCHAR", u"NVARCHAR", u"STRING", u"CHARACTER VARYING", u"NATIONAL VARCHAR",
            u"VARYING CHARACTER", u"NATIONAL CHARACTER VARYING", u"ALPHANUMERIC"}))
        return {name, adVarWChar, size > 0 ? size : 255};
    if (is({u"MEMO", u"LONGTEXT", u"NTEXT", u"LONGCHAR", u"CLOB", u"MEDIUMTEXT", u"NOTE", u"HYPERLINK"}))
        return {name, adLongVarWChar, 536870910};
    if (is({u"CHAR", u"NCHAR", u"CHARACTER", u"NATIONAL CHARACTER", u"NATIONAL CHAR"}))
        return {name, adWChar, size > 0 ? size : 1};
    if (is({u"DATETIME", u"DATE", u"TIMESTAMP", u"SMALLDATETIME", u"DATETIME2"}))
        return {name, adDate, 8};
    if (is({u"TIME"}))
        return {name, adDBTime, 6};
    if (is({u"BOOLEAN", u"BOOL", u"BIT", u"YESNO", u"LOGICAL"}))
        return {name, adBoolean, 2};
    if (is({u"BYTE", u"TINYINT", u"INTEGER1"}))
        return {name, adUnsignedTinyInt, 1};
    if (is({u"SMALLINT", u"SHORT", u"INT2", u"INTEGER2"}))
        return {name, adSmallInt, 2};
    if (is({u"INTEGER", u"INT", u"LONG", u"MEDIUMINT", u"INT4", u"INTEGER4", u"COUNTER", u"AUTOINCREMENT"}))
        return {name, adInteger, 4};
    if (is({u"BIGINT", u"INT8", u"UNSIGNED BIG INT"}))
        return {name, adBigInt, 8};
    if (is({u"REAL", u"SINGLE", u"FLOAT4", u"IEEESINGLE"}))
        return {name, adSingle, 4};
    if (is({u"DOUBLE", u"FLOAT", u"DOUBLE PRECISION", u"FLOAT8", u"IEEEDOUBLE", u"NUMBER"}))
        return {name, adDouble, 8};
    if (is({u"CURRENCY", u"MONEY", u"SMALLMONEY"}))
        return {name, adCurrency, 8};
    if (is({u"DECIMAL", u"NUMERIC", u"DEC"}))
        return {name, adNumeric, 19};
    if (is({u"GUID", u"UNIQUEIDENTIFIER", u"UUID"}))
        return {name, adGUID, 16};
    if (is({u"BLOB", u"IMAGE", u"LONGBINARY", u"OLEOBJECT", u"GENERAL"}))
        return {name, adLongVarBinary, 2147483647};
    if (is({u"VARBINARY", u"BINARY"}))
        return {name, adVarBinary, size > 0 ? size : 510};

    // Anything else follows SQLite's own affinity rules.
    if (base.contains(u"INT"))
        return {name, adInteger, 4};
    if (base.contains(u"CHAR") || base.contains(u"CLOB") || base.contains(u"TEXT"))
        return {name, adVarWChar, size > 0 ? size : 255};
    if (base.contains(u"BLOB"))
        return {name, adLongVarBinary, 2147483647};
    if (base.contains(u"REAL") || base.contains(u"FLOA") || base.contains(u"DOUB"))
        return {name, adDouble, 8};
    return {name, adVarWChar, 255};
}

std::unique_ptr<Provider> Adopt(sqlite3* db, bool readOnly, QString sourceName)
{
    return std::make_unique<SqliteProvider>(db, readOnly, std::move(sourceName));
}

std::unique_ptr<Provider> Open(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw Error(err::ProviderFailure, QStringLiteral("Could not find file '") + path + QStringLiteral("'."), kSource);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? Utf16(sqlite3_errmsg16(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        throw Error(err::ProviderFailure, message + QStringLiteral(": ") + path, kSource, QString(), rc);
    }
    sqlite3_busy_timeout(db, 5000);
    auto provider = Adopt(db, false, path);
    // Reading the schema proves the file is a database.
    try {
        provider->Tables();
    } catch (const Error& e) {
        throw Error(err::ProviderFailure, e.Description() + QStringLiteral(": ") + path, kSource, QString(), e.NativeError());
    }
    return provider;
}

} // namespace ado::sqlite

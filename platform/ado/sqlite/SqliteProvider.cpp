/*
 * Runs SQL on one SQLite connection and returns results as typed fields with a store of rows, read
 * whole before the call returns. Execute rewrites bracketed names, then Run prepares, checks,
 * binds and steps the statement, with a ColumnReader per column converting cells and settling its
 * type. Columns that still have no type go to TypeFromViews, which runs the views that the
 * statement names and borrows the types of columns with the same name; what is left becomes text.
 * Open and Adopt build the provider, which owns the connection from then on.
 */
#include "SqliteProvider.h"

#include "BracketNames.h"
#include "ColumnValues.h"
#include "DataTypes.h"
#include "Error.h"
#include "OleDate.h"
#include "SqliteCalls.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <QRegularExpression>
#include <sqlite3.h>

using runtime::Error;
using runtime::Variant;
namespace err = runtime::err;

namespace ado::sqlite {
namespace {

const QString kSource = QStringLiteral("SQLite");

// SQLite hands out null where it has no text; that becomes an empty string.
QString Utf16(const void* text)
{
    return text ? QString::fromUtf16(static_cast<const char16_t*>(text)) : QString();
}

// Must follow the failing call directly: SQLite keeps the code and message of the latest call on
// the connection, and another call would replace them.
[[noreturn]] void RaiseFrom(sqlite3* db, qint32 number)
{
    const int code = sqlite3_extended_errcode(db);
    throw Error(number, Utf16(sqlite3_errmsg16(db)), kSource, QString(), code);
}

// The parameter's type, not the variant's, decides how the value is bound; the variant is
// converted to suit. A null or empty value is bound as NULL whatever the type.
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
            // A currency variant holds its amount times 10,000, so 123400 is bound as 12.34.
            rc = v.Type() == runtime::vbCurrency ? sqlite3_bind_double(stmt, index, double(v.CurrencyScaled()) / 10000.0)
                                                 : sqlite3_bind_double(stmt, index, v.ToDouble());
            break;
        case adDate: case adDBDate: case adDBTime: case adDBTimeStamp: {
            // Dates are bound as text, so SQLite compares them with stored date texts character by
            // character.
            const QString text = v.Type() == runtime::vbDate ? runtime::FormatOleDate(v.DateValue()) : v.ToString();
            // The length is in bytes. SQLITE_TRANSIENT makes SQLite take its own copy, which it
            // needs because this string is gone before the statement is stepped.
            rc = sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        case adBinary: case adVarBinary: case adLongVarBinary: case runtime::vbByteArray: {
            const QByteArray bytes = v.ToBytes();
            // The local array ends with this block, so SQLite has to copy it as well.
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

// Makes any name usable as an identifier in SQL: a"b becomes "a""b".
QString QuotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// True when the statement holds the name as an identifier: bracketed, quoted or standing alone.
bool NamesIdentifier(const QString& statement, const QString& name)
{
    // Looks at the characters on both sides of every occurrence, without regard to case. For the
    // name Sales, "FROM Sales s" and "[Sales]" match, "SalesOld" does not. A place before the
    // start or past the end counts as a space.
    for (qsizetype at = statement.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
         at = statement.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const QChar before = at > 0 ? statement[at - 1] : QChar(u' ');
        const qsizetype end = at + name.size();
        const QChar after = end < statement.size() ? statement[end] : QChar(u' ');
        const bool enclosed = (before == u'[' && after == u']') || (before == u'"' && after == u'"')
                           || (before == u'`' && after == u'`');
        if (enclosed || (!IsNameCharacter(before) && !IsNameCharacter(after)))
            return true;
    }
    return false;
}

// Holds the connection for its whole life and closes it at the end. Between statements it also
// keeps the view types learned so far, with the two counters that tell whether they still hold.
class SqliteProvider final : public Provider {
public:
    SqliteProvider(sqlite3* db, bool readOnly, QString sourceName, DateNumbers dates)
        : db_(db), readOnly_(readOnly), sourceName_(std::move(sourceName)), dates_(dates) {}
    ~SqliteProvider() override { sqlite3_close_v2(db_); }

    ResultData Execute(const QString& given, const std::vector<BoundParameter>& parameters) override
    {
        const QString statement = RewriteBracketedNames(given);
        ResultData result = Run(statement, parameters);
        // Has to come before the loop below, since it recognises a column to fill by adEmpty,
        // which the loop replaces with text.
        TypeFromViews(statement, result.fields);
        for (FieldInfo& field : result.fields)
            if (field.type == adEmpty)
                field = {field.name, adVarWChar, 255};
        return result;
    }

    std::vector<SchemaTable> Tables() override
    {
        // An underscore in LIKE matches any character, so it is escaped to hide just the names
        // that start with "sqlite_". The doubled backslashes are C++ escapes; SQLite sees single
        // ones.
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
    // Runs a statement; an expression column without values keeps the type adEmpty.
    ResultData Run(const QString& statement, const std::vector<BoundParameter>& parameters)
    {
        // SQLite compiles the first statement and points tail at what follows it, inside the
        // caller's string.
        sqlite3_stmt* raw = nullptr;
        const void* tail = nullptr;
        if (sqlite3_prepare16_v2(db_, statement.utf16(), int(statement.size() * 2), &raw, &tail) != SQLITE_OK)
            RaiseFrom(db_, err::CommandError);
        Statement stmt(raw);
        // Empty text or a lone comment compiles without an error but gives no statement.
        if (!stmt)
            throw Error(err::CommandError, QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."), kSource);
        // "SELECT 1;" leaves nothing and "SELECT 1;;" leaves ";", which both pass. "SELECT 1;
        // SELECT 2" is refused rather than run in part.
        const QString rest = Utf16(tail).trimmed();
        if (!rest.isEmpty() && rest != u";")
            throw Error(err::CommandError, QStringLiteral("Characters found after end of SQL statement."), kSource);
        // Asked before the first step, so a refused statement has changed nothing.
        if (readOnly_ && !sqlite3_stmt_readonly(stmt.get()))
            throw Error(err::ReadOnlyDatabase,
                        QStringLiteral("Cannot update. Database or object is read-only: ") + sourceName_, kSource);

        // Too few values raise an error, while surplus ones are ignored. SQLite counts parameters
        // from 1, the vector from 0.
        const int placeholders = sqlite3_bind_parameter_count(stmt.get());
        if (placeholders > int(parameters.size()))
            throw Error(err::MissingParameterValue, QStringLiteral("No value given for one or more required parameters."), kSource);
        for (int i = 0; i < placeholders; ++i)
            Bind(db_, stmt.get(), i + 1, parameters[size_t(i)]);

        const int columns = sqlite3_column_count(stmt.get());
        ResultData result;
        result.rows = std::make_shared<RecordStore>(columns);
        std::vector<ColumnReader> readers;
        readers.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            const QString name = Utf16(sqlite3_column_name16(stmt.get(), c));
            // Null for a column that is not taken straight from a table's column, such as a sum.
            // It starts as adEmpty, which gives it an untyped reader.
            const void* declared = sqlite3_column_decltype16(stmt.get(), c);
            result.fields.push_back(declared ? FieldFromDeclaredType(name, Utf16(declared)) : FieldInfo{name, adEmpty, 0});
            readers.emplace_back(result.fields.back().type, dates_);
        }

        RecordStore& store = *result.rows;
        while (Step(stmt.get())) {
            // Every column must get its cell before the row is committed, nulls included, so that
            // the columns stay equally long.
            for (int c = 0; c < columns; ++c)
                readers[size_t(c)].Append(store.Column(c), stmt.get(), c);
            store.CommitRow();
        }
        // A column read as dates or yes/no values that also holds other values is read again as it
        // is stored, so that each cell keeps what the database holds (a statement that writes runs once).
        std::vector<int> again;
        // A date column holding "2024-01-01" and "unknown" ends here: its cells are dropped and a
        // fresh untyped reader takes over, so both come out as the stored texts. The test for a
        // read-only statement keeps an INSERT or UPDATE from being carried out twice.
        for (int c = 0; c < columns && sqlite3_stmt_readonly(stmt.get()); ++c)
            if (readers[size_t(c)].NeedsRereading()) {
                again.push_back(c);
                readers[size_t(c)] = ColumnReader(adEmpty, dates_);
                store.Column(c) = ColumnCells();
            }
        if (!again.empty()) {
            // A reset keeps the bound parameters, so the second run selects with the same values.
            // Its rows were committed in the first run, so just the cells of the emptied columns
            // are refilled.
            sqlite3_reset(stmt.get());
            while (Step(stmt.get()))
                for (int c : again)
                    readers[size_t(c)].Append(store.Column(c), stmt.get(), c);
        }
        // Comes after any second reading, because the type depends on all the cells a reader has
        // seen.
        for (int c = 0; c < columns; ++c)
            readers[size_t(c)].Finish(result.fields[size_t(c)], store.Column(c));
        return result;
    }

    // An expression column without values has no type of its own. A computed column reports the
    // same type whether the result has rows or not, so it takes the type that the column of that
    // name has in the rows of a view that the statement names, where such views agree on one.
    void TypeFromViews(const QString& statement, std::vector<FieldInfo>& fields)
    {
        const auto unknown = [](const FieldInfo& field) { return field.type == adEmpty; };
        // Most of the cost below, running whole views, is spared when each column already has a
        // type.
        if (std::none_of(fields.begin(), fields.end(), unknown))
            return;
        // A view's types hold while the database is unchanged: neither this connection nor another
        // has written since they were read.
        const qint64 version = Run(QStringLiteral("PRAGMA data_version"), {}).rows->At(0, 0).ToInt64();
        // Both numbers are needed: data_version moves when another connection commits, the change
        // count when this one changes rows.
        const qint64 changes = sqlite3_total_changes64(db_);
        if (version != typesVersion_ || changes != typesChanges_) {
            viewTypes_.clear();
            typesVersion_ = version;
            typesChanges_ = changes;
        }
        // These lookups use Run and not Execute, which would lead back into this method.
        const ResultData views = Run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"), {});
        std::vector<FieldInfo> found;
        for (qsizetype r = 0; r < views.rows->RowCount(); ++r) {
            const QString view = views.rows->At(r, 0).ToString();
            // Typing a view runs a SELECT that names the same view, and the nested call below
            // would find it again without end; the set of views in progress stops that.
            if (!NamesIdentifier(statement, view) || viewsBeingTyped_.contains(view))
                continue;
            if (!viewTypes_.contains(view)) {
                viewsBeingTyped_.insert(view);
                std::vector<FieldInfo> typed;
                try {
                    const QString select = QStringLiteral("SELECT * FROM ") + QuotedName(view);
                    // The whole view is read, since the types of its computed columns follow from
                    // their cells.
                    ResultData rows = Run(select, {});
                    TypeFromViews(select, rows.fields);
                    // Columns that have no type in the view either are left out, so they neither
                    // supply a type nor cause a conflict.
                    std::copy_if(rows.fields.begin(), rows.fields.end(), std::back_inserter(typed),
                                 [&](const FieldInfo& f) { return !unknown(f); });
                } catch (const Error&) {
                    // A view that does not run here gives no types.
                }
                // Reached after a failure too, as the catch ends it. The view is then stored with
                // an empty list and is not tried again while the cache holds.
                viewsBeingTyped_.remove(view);
                viewTypes_.insert(view, typed);
            }
            // Points into the cache and is used up before the next view can change it.
            const std::vector<FieldInfo>& typed = viewTypes_[view];
            found.insert(found.end(), typed.begin(), typed.end());
        }
        for (FieldInfo& field : fields) {
            if (!unknown(field))
                continue;
            std::optional<FieldInfo> agreed;
            bool conflict = false;
            for (const FieldInfo& candidate : found) {
                if (candidate.name.compare(field.name, Qt::CaseInsensitive) != 0)
                    continue;
                // Compared before agreed is overwritten. If Total is adDouble in one view and
                // adInteger in another, the conflict stays set, the field keeps adEmpty, and
                // Execute makes it text.
                conflict = conflict || (agreed && agreed->type != candidate.type);
                agreed = candidate;
            }
            if (agreed && !conflict)
                field = {field.name, agreed->type, agreed->definedSize};
        }
    }

    // Moves to the next row; false at the end.
    bool Step(sqlite3_stmt* stmt)
    {
        // Errors can also appear here, after a good prepare, for instance when a constraint fails
        // or the database is locked.
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            RaiseFrom(db_, rc == SQLITE_READONLY ? err::ReadOnlyDatabase : err::ProviderFailure);
        return true;
    }

    sqlite3* db_;
    bool readOnly_;
    QString sourceName_;
    DateNumbers dates_;
    // Views whose types are being worked out right now, up the chain of nested TypeFromViews
    // calls.
    QSet<QString> viewsBeingTyped_;
    // Typed columns by view name. An empty list is an answer as well: the view failed or had no
    // column with a type.
    QHash<QString, std::vector<FieldInfo>> viewTypes_;
    // Starts at a value that a change count cannot have, as does the next field, so the first
    // comparison finds the cache out of date.
    qint64 typesVersion_ = -1;
    qint64 typesChanges_ = -1;
};

} // namespace

// Tries known type names first, as whole words, then looks for fragments of a name, and ends with
// text, so every declaration gets a type.
FieldInfo FieldFromDeclaredType(const QString& name, const QString& declaredType)
{
    // Splits a declaration into its name and first number: "VARCHAR(50)" gives "VARCHAR" and 50,
    // "DECIMAL(10,2)" gives "DECIMAL" and 10. The name part admits no digits, so "INT8" does not
    // match and is used whole below.
    static const QRegularExpression shape(QStringLiteral("^\\s*([A-Za-z_ ]*?)\\s*(?:\\(\\s*(\\d+)[^)]*\\))?\\s*$"));
    const auto m = shape.match(declaredType);
    // Runs of spaces shrink to one and letters become capitals, so "double  precision" meets
    // "DOUBLE PRECISION".
    const QString base = (m.hasMatch() ? m.captured(1) : declaredType).simplified().toUpper();
    // Zero stands for no size given, and the types that use a size then take their default.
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
    // Without a size, a CHAR column is one character wide, unlike the varying types with their
    // 255.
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
    // SQLite keeps every REAL in 8 bytes; only the Access loader's SINGLE holds exact floats.
    if (is({u"SINGLE", u"FLOAT4", u"IEEESINGLE"}))
        return {name, adSingle, 4};
    if (is({u"REAL", u"DOUBLE", u"FLOAT", u"DOUBLE PRECISION", u"FLOAT8", u"IEEEDOUBLE", u"NUMBER"}))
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
    // The test for INT stands before this one, so a name with both fragments, such as "CHARINT",
    // is an integer, as it is in SQLite.
    if (base.contains(u"CHAR") || base.contains(u"CLOB") || base.contains(u"TEXT"))
        return {name, adVarWChar, size > 0 ? size : 255};
    if (base.contains(u"BLOB"))
        return {name, adLongVarBinary, 2147483647};
    if (base.contains(u"REAL") || base.contains(u"FLOA") || base.contains(u"DOUB"))
        return {name, adDouble, 8};
    return {name, adVarWChar, 255};
}

// The provider takes over the connection and closes it when destroyed, so the caller must not
// close it as well.
std::unique_ptr<Provider> Adopt(sqlite3* db, bool readOnly, QString sourceName, DateNumbers dates)
{
    return std::make_unique<SqliteProvider>(db, readOnly, std::move(sourceName), dates);
}

std::unique_ptr<Provider> Open(const QString& path)
{
    // Gives a clear message for a missing file or a folder. The open below lacks the create flag,
    // so it would not make a new file either.
    if (!QFileInfo(path).isFile())
        throw Error(err::ProviderFailure, QStringLiteral("Could not find file '") + path + QStringLiteral("'."), kSource);
    sqlite3* db = nullptr;
    // SQLITE_OPEN_NOMUTEX leaves out the connection's own lock: two threads must not use it at the
    // same time.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. Without a
        // connection there is none to ask.
        const QString message = db ? Utf16(sqlite3_errmsg16(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        throw Error(err::ProviderFailure, message + QStringLiteral(": ") + path, kSource, QString(), rc);
    }
    // Waits up to five seconds for a lock held elsewhere before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // From here the provider owns the connection, so a throw below closes it.
    auto provider = Adopt(db, false, path, DateNumbers::SqliteFunctions);
    // Reading the schema proves the file is a database.
    try {
        // Opening does not yet read the file's contents; this first query does, and fails on a
        // file of another kind.
        provider->Tables();
    } catch (const Error& e) {
        // Raised anew to add the path to the message, with SQLite's own code carried over.
        throw Error(err::ProviderFailure, e.Description() + QStringLiteral(": ") + path, kSource, QString(), e.NativeError());
    }
    return provider;
}

} // namespace ado::sqlite

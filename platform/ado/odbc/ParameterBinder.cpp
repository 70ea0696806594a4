/*
 * Turns ADO parameter values into the typed buffers that SQLBindParameter takes. Bind has SlotFor
 * build a slot for each placeholder, choosing C type, SQL type, size and bytes by the ADO type,
 * and then binds the slots in order. ODBC keeps pointers into the slots until the statement
 * executes, so the ParameterBinder must outlive that call and must not be bound again before it.
 */
#include "ParameterBinder.h"

#include "DataTypes.h"
#include "Error.h"
#include "OleDate.h"

#include <cmath>
#include <cstring>

using runtime::Error;
using runtime::Variant;

namespace ado::odbc {
namespace {

// Copies the value's own bytes, so T has to be a plain type without pointers to data elsewhere.
template <typename T>
std::vector<char> BytesOf(const T& value)
{
    std::vector<char> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// Wide text with its terminator; the indicator counts the text's bytes only.
std::vector<char> WideBytes(const QString& text)
{
    // The zero fill supplies the terminator: "ab" takes 6 bytes, of which the first 4 are copied.
    std::vector<char> bytes(size_t(text.size() + 1) * sizeof(SQLWCHAR), 0);
    std::memcpy(bytes.data(), text.utf16(), size_t(text.size()) * sizeof(SQLWCHAR));
    return bytes;
}

// A currency as exact decimal text with its four places.
QString CurrencyText(const Variant& value)
{
    // A currency value gives its scaled integer exactly; any other goes through a double and is
    // rounded to four places.
    const qint64 scaled = value.Type() == runtime::vbCurrency ? value.CurrencyScaled()
                                                                : std::llround(value.ToDouble() * 10000.0);
    // Negated as unsigned, because the smallest qint64 has no positive counterpart. A scaled -5
    // gives "-0.0005".
    const quint64 magnitude = scaled < 0 ? quint64(0) - quint64(scaled) : quint64(scaled);
    return (scaled < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 10000) + u'.'
           + QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QChar(u'0'));
}

// Whatever is not a date already is parsed from its text; the result is empty when that text is no
// date.
std::optional<double> DateOf(const Variant& value)
{
    if (value.Type() == runtime::vbDate)
        return value.DateValue();
    return runtime::ParseDateText(value.ToString().trimmed());
}

SQL_TIMESTAMP_STRUCT TimestampOf(double oleDate)
{
    const QDateTime moment = runtime::FromOleDate(oleDate);
    // Zeroed first, so the fraction stays 0 and the time goes out in whole seconds.
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = SQLSMALLINT(moment.date().year());
    ts.month = SQLUSMALLINT(moment.date().month());
    ts.day = SQLUSMALLINT(moment.date().day());
    ts.hour = SQLUSMALLINT(moment.time().hour());
    ts.minute = SQLUSMALLINT(moment.time().minute());
    ts.second = SQLUSMALLINT(moment.time().second());
    return ts;
}

// Unsigned types get a wider SQL type where the signed one of their size is too small: an unsigned
// 32-bit value can reach 4294967295 and goes as SQL_BIGINT.
SQLSMALLINT IntegerSqlType(int adoType)
{
    switch (adoType) {
    case adTinyInt: case adUnsignedTinyInt: return SQL_TINYINT;
    case adSmallInt: return SQL_SMALLINT;
    case adBigInt: case adUnsignedInt: case adUnsignedBigInt: return SQL_BIGINT;
    default: return SQL_INTEGER;
    }
}

// The SQL type that a null of this ADO type is sent as.
SQLSMALLINT NullSqlType(int adoType)
{
    // A null needs a SQL type as well, but a coarser choice will do: single and double share
    // SQL_DOUBLE. An unlisted type falls back to SQL_VARCHAR, so a null does not raise an error
    // for its type.
    switch (adoType) {
    case adTinyInt: case adUnsignedTinyInt: case adSmallInt: case adInteger: case adBigInt:
    case adUnsignedSmallInt: case adUnsignedInt: case adUnsignedBigInt:
        return IntegerSqlType(adoType);
    case adSingle: case adDouble: return SQL_DOUBLE;
    case adCurrency: case adDecimal: case adNumeric: case adVarNumeric: return SQL_DECIMAL;
    case adDate: case adDBDate: case adDBTimeStamp: return SQL_TYPE_TIMESTAMP;
    case adDBTime: return SQL_TYPE_TIME;
    case adBoolean: return SQL_BIT;
    case adBinary: case adVarBinary: case adLongVarBinary: return SQL_VARBINARY;
    default: return SQL_VARCHAR;
    }
}

[[noreturn]] void RaiseImproper()
{
    throw Error(runtime::err::ImproperParameter,
                QStringLiteral("Parameter object is improperly defined. Inconsistent or incomplete information was provided."),
                QStringLiteral("ADODB.Parameter"));
}

} // namespace

ParameterBinder::Slot ParameterBinder::SlotFor(const BoundParameter& p, const DriverTraits& driver)
{
    const Variant& v = p.value;
    Slot slot;
    // The column size counts UTF-16 units and the indicator counts bytes: "abc" gives 3 and 6.
    // Empty text still declares a size of 1, as a size of 0 can be refused.
    const auto text = [&](const QString& value, SQLSMALLINT sqlType) {
        slot.cType = SQL_C_WCHAR;
        slot.sqlType = sqlType;
        slot.columnSize = SQLULEN(qMax<qsizetype>(value.size(), 1));
        slot.data = WideBytes(value);
        slot.indicator = SQLLEN(value.size()) * SQLLEN(sizeof(SQLWCHAR));
    };
    // Sends the number as text but declares it SQL_DECIMAL. The digits are those after the point,
    // so "12.3400" gives 4. The size is set after text(), which would overwrite it, and is at
    // least 19.
    const auto decimal = [&](const QString& value) {
        text(value, SQL_DECIMAL);
        const qsizetype point = value.indexOf(u'.');
        slot.digits = SQLSMALLINT(point < 0 ? 0 : value.size() - point - 1);
        slot.columnSize = SQLULEN(qMax<qsizetype>(value.size(), 19));
    };

    // Comes before the switch, so that no conversion is tried on a null. The single byte gives the
    // binding a real address, and SQL_NULL_DATA tells the driver to ignore it.
    if (v.IsNull() || v.IsEmpty() || p.type == adEmpty || p.type == runtime::vbNull) {
        slot.sqlType = NullSqlType(p.type);
        slot.data.resize(1);
        slot.indicator = SQL_NULL_DATA;
        return slot;
    }
    switch (p.type) {
    case adTinyInt: case adUnsignedTinyInt: case adSmallInt: case adInteger: case adBigInt:
    case adUnsignedSmallInt: case adUnsignedInt: case adUnsignedBigInt:
        // All integer types share a 64-bit buffer; the driver converts it to the SQL type declared
        // below.
        slot.cType = SQL_C_SBIGINT;
        slot.sqlType = IntegerSqlType(p.type);
        slot.data = BytesOf(qint64(v.ToInt64()));
        slot.indicator = sizeof(qint64);
        break;
    case adSingle: case adDouble:
        slot.cType = SQL_C_DOUBLE;
        // The buffer holds a double in both cases; for a single only the declared SQL type
        // differs.
        slot.sqlType = p.type == adSingle ? SQL_REAL : SQL_DOUBLE;
        slot.data = BytesOf(v.ToDouble());
        slot.indicator = sizeof(double);
        break;
    case adCurrency:
        decimal(CurrencyText(v));
        break;
    case adDecimal: case adNumeric: case adVarNumeric:
        // Decimals and strings keep their own digits, while other values pass through a double.
        decimal(v.Type() == runtime::vbDecimal || v.Type() == runtime::vbString ? v.ToString().trimmed()
                                                                                  : runtime::FormatDouble(v.ToDouble()));
        break;
    case adDate: case adDBDate: case adDBTimeStamp: case adDBTime: {
        // The date travels as a timestamp so that the server compares it as a date, not as text.
        const std::optional<double> date = DateOf(v);
        // A value that is no date is sent as its own text, which leaves the verdict to the server.
        // Drivers marked datesAsText get real dates as formatted text too.
        if (!date || driver.datesAsText) {
            text(date ? runtime::FormatOleDate(*date) : v.ToString(), SQL_WVARCHAR);
            break;
        }
        slot.cType = SQL_C_TYPE_TIMESTAMP;
        slot.sqlType = SQL_TYPE_TIMESTAMP;
        // The length of "yyyy-mm-dd hh:mm:ss", a timestamp without fraction.
        slot.columnSize = 19;
        slot.data = BytesOf(TimestampOf(*date));
        slot.indicator = sizeof(SQL_TIMESTAMP_STRUCT);
        break;
    }
    case adBoolean:
        slot.cType = SQL_C_BIT;
        slot.sqlType = SQL_BIT;
        slot.data = {char(v.ToBool() ? 1 : 0)};
        slot.indicator = 1;
        break;
    case adBSTR: case adChar: case adWChar: case adVarChar: case adVarWChar:
        text(v.ToString(), SQL_WVARCHAR);
        break;
    case adLongVarChar: case adLongVarWChar:
        text(v.ToString(), SQL_WLONGVARCHAR);
        break;
    case adGUID:
        text(v.ToString(), SQL_GUID);
        // Replaces the text's length by the size of a GUID, 32 digits and 4 hyphens, whether or
        // not the text has braces.
        slot.columnSize = 36;
        break;
    case adBinary: case adVarBinary: case adLongVarBinary: case runtime::vbByteArray: {
        const QByteArray bytes = v.ToBytes();
        slot.cType = SQL_C_BINARY;
        slot.sqlType = p.type == adLongVarBinary ? SQL_LONGVARBINARY : SQL_VARBINARY;
        slot.columnSize = SQLULEN(qMax<qsizetype>(bytes.size(), 1));
        slot.data.assign(bytes.begin(), bytes.end());
        // The extra byte gives empty data a valid address; the indicator leaves it out, so 3 bytes
        // are sent from a buffer of 4.
        slot.data.push_back(0);
        slot.indicator = SQLLEN(bytes.size());
        break;
    }
    default:
        RaiseImproper();
    }
    return slot;
}

// count must not exceed the number of parameters, which Execute checks before calling.
void ParameterBinder::Bind(const Handle& statement, const std::vector<BoundParameter>& parameters, qsizetype count,
                           const DriverTraits& driver, const FailureContext& context)
{
    slots_.clear();
    slots_.reserve(size_t(count));
    // All slots are built before the first is bound. Adding one later could move the others and
    // leave the driver with stale addresses.
    for (qsizetype i = 0; i < count; ++i)
        slots_.push_back(SlotFor(parameters[size_t(i)], driver));
    for (qsizetype i = 0; i < count; ++i) {
        Slot& slot = slots_[size_t(i)];
        // ODBC numbers parameters from 1. The driver gets the addresses of the slot's data and
        // indicator, not copies, and reads both at execution.
        Check(SQLBindParameter(statement.Get(), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, slot.cType, slot.sqlType,
                               slot.columnSize, slot.digits, slot.data.data(), SQLLEN(slot.data.size()),
                               &slot.indicator),
              statement, context);
    }
}

} // namespace ado::odbc

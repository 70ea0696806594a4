/*
 * Converts SQLite result cells to typed cells and settles the type that a column reports. Append
 * runs once per row: it notes the storage class it meets, then converts the value by the reader
 * picked from the declared type, or hands it to AppendMisfit when that type cannot hold it. Finish
 * runs after the last row, asks ResolvedType for the type that fits those notes, and rebuilds the
 * cells where their kind must change. Reading a cell as a date or yes/no value loses its stored
 * form, so a column for which NeedsRereading is true has to go through a fresh untyped reader
 * before Finish.
 */
#include "ColumnValues.h"

#include "DataTypes.h"
#include "OleDate.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <sqlite3.h>

using runtime::Variant;

namespace ado::sqlite {
namespace {

// The largest magnitude below which every integer is also a double.
constexpr qint64 kExactDoubleInteger = qint64(1) << 53;
// A float has 24 significant bits, so 16777217 is the first whole number it would round.
constexpr qint64 kExactSingleInteger = qint64(1) << 24;
// Currency holds 64-bit integers scaled by 10,000.
constexpr qint64 kMaxCurrencyInteger = std::numeric_limits<qint64>::max() / 10000;
// The dates a variant holds: 100-01-01 to 9999-12-31 23:59:59.
constexpr double kFirstOleDate = -657434.0;
// An exclusive bound, 10000-01-01, so that any time of day on the last date still passes.
constexpr double kLastOleDate = 2958466.0;
// The Julian day number of 1899-12-30 00:00, and the days from then to 1970-01-01.
constexpr double kJulianDayOfBase = 2415018.5;
constexpr double kUnixEpochDay = 25569.0;

// Ties a column type to the variant type its cells carry and to the range, both ends included,
// that it can hold.
struct IntegerRange {
    int adoType;
    int varType;
    qint64 min;
    qint64 max;
};

// Each integer type that a column can widen to, narrowest first.
constexpr IntegerRange kIntegerLadder[] = {
    {adUnsignedTinyInt, runtime::vbByte, 0, 255},
    {adSmallInt, runtime::vbInteger, -32768, 32767},
    {adInteger, runtime::vbLong, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()},
    {adBigInt, runtime::vbLongLong, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()},
};

// Gives null for a type that is not on the ladder. Finish relies on that to tell integer columns
// from others, while the result of LadderStart can be looked up without a null check.
const IntegerRange* RangeOf(int adoType)
{
    for (const IntegerRange& range : kIntegerLadder)
        if (range.adoType == adoType)
            return &range;
    return nullptr;
}

// Covers more types than the ladder has, so an integer type must pass through LadderStart before
// RangeOf.
bool IsIntegerType(int adoType)
{
    switch (adoType) {
    case adSmallInt: case adInteger: case adBigInt: case adTinyInt: case adUnsignedTinyInt:
    case adUnsignedSmallInt: case adUnsignedInt: case adUnsignedBigInt:
        return true;
    default:
        return false;
    }
}

// The ladder type a declared integer type starts from.
int LadderStart(int adoType)
{
    // A signed tiny integer starts at adSmallInt because a byte has no negative values, and a
    // 32-bit unsigned one at adBigInt because 4294967295 exceeds adInteger. An unsigned small
    // integer falls to the default, where 65535 fits.
    switch (adoType) {
    case adUnsignedTinyInt: return adUnsignedTinyInt;
    case adSmallInt: case adTinyInt: return adSmallInt;
    case adBigInt: case adUnsignedInt: case adUnsignedBigInt: return adBigInt;
    default: return adInteger;
    }
}

// The size in bytes for types of fixed width; 255 serves the text type that ResolvedType can
// choose.
qint64 DefinedSizeOf(int adoType)
{
    switch (adoType) {
    case adUnsignedTinyInt: return 1;
    case adSmallInt: return 2;
    case adInteger: case adSingle: return 4;
    case adBigInt: case adDouble: case adCurrency: case adDate: return 8;
    case adLongVarBinary: return 2147483647;
    default: return 255;
    }
}

// The pointer belongs to SQLite and holds until the statement moves on or the column is converted
// to another form, so callers use it at once.
const char* TextOf(sqlite3_stmt* stmt, int column)
{
    return reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
}

// On a number this makes SQLite write the number as text; the byte count is that of the UTF-8
// form, without the terminator.
void AppendUtf8(ColumnCells& cells, sqlite3_stmt* stmt, int column, int varType = runtime::vbString)
{
    cells.AppendUtf8(varType, TextOf(stmt, column), sqlite3_column_bytes(stmt, column));
}

void AppendString(ColumnCells& cells, const QString& text)
{
    cells.AppendText(runtime::vbString, reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

// SQLite returns a null pointer for a blob of length zero; with size 0, QByteArray takes that as
// an empty array.
void AppendBlob(ColumnCells& cells, sqlite3_stmt* stmt, int column)
{
    cells.AppendBytes(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                 sqlite3_column_bytes(stmt, column)));
}

// A text that SQLite would keep as a number: digits with an optional sign, point and exponent.
bool IsDecimalLiteral(const char* text, int length)
{
    int i = 0;
    const auto digits = [&] {
        const int start = i;
        while (i < length && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    while (i < length && text[i] == ' ')
        ++i;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool any = digits();
    if (i < length && text[i] == '.') {
        ++i;
        // digits() stands first so that the fraction is consumed even when the whole part had
        // digits. "5." and ".5" pass, a lone "." does not.
        any = digits() || any;
    }
    if (!any)
        return false;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < length && (text[i] == '+' || text[i] == '-'))
            ++i;
        // An exponent mark needs digits after it: "1e5" passes, "1e" does not.
        if (!digits())
            return false;
    }
    while (i < length && text[i] == ' ')
        ++i;
    return i == length;
}

// The value as currency when it is one exactly.
std::optional<qint64> ExactCurrency(sqlite3_stmt* stmt, int column, int storage)
{
    if (storage == SQLITE_INTEGER) {
        const qint64 value = sqlite3_column_int64(stmt, column);
        // Tested before the multiplication, which would overflow beyond this limit.
        if (value < -kMaxCurrencyInteger || value > kMaxCurrencyInteger)
            return std::nullopt;
        return value * 10000;
    }
    const double value = sqlite3_column_double(stmt, column);
    const double scaled = value * 10000.0;
    // 9.2e18 lies just under the largest 64-bit integer, so the rounding below stays in range.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        return std::nullopt;
    const qint64 rounded = std::llround(scaled);
    // Going back must give the same double. 12.34 becomes 123400 and returns as 12.34; 0.00001
    // becomes 0 and is refused.
    if (double(rounded) / 10000.0 != value)
        return std::nullopt;
    return rounded;
}

// Ignores the case of ASCII letters. Equal lengths are required, so "yes " with a trailing space
// is no match.
bool IsTextOf(const char* text, int length, const char* word)
{
    const int wordLength = int(std::strlen(word));
    return length == wordLength && sqlite3_strnicmp(text, word, length) == 0;
}

// "yyyy-mm-dd…" or "hh:mm:ss…" that the date parser reads: how SQLite's date functions and the
// Access functions write dates.
bool IsIsoDateText(const char* text, int length)
{
    const auto digitsAt = [&](std::initializer_list<int> positions) {
        for (int i : positions)
            if (i >= length || text[i] < '0' || text[i] > '9')
                return false;
        return true;
    };
    // The length is tested first, which keeps the fixed positions inside the text. Anything may
    // follow the tenth or eighth character here; the parser below decides on the whole text.
    const bool date = length >= 10 && digitsAt({0, 1, 2, 3, 5, 6, 8, 9}) && text[4] == '-' && text[7] == '-';
    const bool time = length >= 8 && digitsAt({0, 1, 3, 4, 6, 7}) && text[2] == ':' && text[5] == ':';
    return (date || time) && runtime::ParseDateText(text, length).has_value();
}

// A text that the runtime writes for this cell with nothing lost.
QString ExactText(const Variant& cell)
{
    switch (cell.Type()) {
    case runtime::vbSingle: case runtime::vbDouble: return runtime::FormatDoubleExact(cell.ToDouble());
    default: return cell.ToString();
    }
}

// An integer cell's exact value, whatever kind the column read it as.
qint64 ExactInteger(const Variant& cell)
{
    // Finish asks for this when the column's numbers are all integers, so nothing is cut off: a
    // currency cell of 5 is held as 50000 and gives 5 again.
    switch (cell.Type()) {
    case runtime::vbCurrency: return cell.CurrencyScaled() / 10000;
    case runtime::vbDecimal: return cell.Text().toLongLong();
    case runtime::vbSingle: case runtime::vbDouble: return qint64(cell.ToDouble());
    default: return cell.ToInt64();
    }
}

} // namespace

// The declared type alone picks the reader, and it stays the same for the reader's life; what the
// cells turn out to hold affects the reported type, not the way later cells are read.
ColumnReader::ColumnReader(int declaredType, DateNumbers dates) : declaredType_(declaredType), dates_(dates)
{
    if (IsIntegerType(declaredType))
        reader_ = Reader::Integer;
    else {
        switch (declaredType) {
        case adEmpty: reader_ = Reader::Untyped; break;
        case adSingle: reader_ = Reader::Single; break;
        case adDouble: reader_ = Reader::Double; break;
        case adCurrency: reader_ = Reader::Currency; break;
        case adDecimal: case adNumeric: case adVarNumeric: reader_ = Reader::Decimal; break;
        case adDate: case adDBDate: case adDBTime: case adDBTimeStamp: reader_ = Reader::Date; break;
        case adBoolean: reader_ = Reader::Boolean; break;
        case adBinary: case adVarBinary: case adLongVarBinary: reader_ = Reader::Bytes; break;
        // Character types, adGUID and whatever else has no case of its own are read as text.
        default: reader_ = Reader::Text; break;
        }
    }
}

// Records how SQLite stores the cell, not what it is converted to: an integer in a date column
// still sets integers_. Nulls do not come here, so they have no say in the column's type.
void ColumnReader::Note(int storage, sqlite3_stmt* stmt, int column)
{
    switch (storage) {
    case SQLITE_INTEGER: {
        integers_ = true;
        const qint64 value = sqlite3_column_int64(stmt, column);
        minInteger_ = qMin(minInteger_, value);
        maxInteger_ = qMax(maxInteger_, value);
        break;
    }
    case SQLITE_FLOAT: reals_ = true; break;
    case SQLITE_TEXT: texts_ = true; break;
    case SQLITE_BLOB: blobs_ = true; break;
    default: break;
    }
}

// A cell that the declared type cannot hold: kept as SQLite holds it.
void ColumnReader::AppendMisfit(ColumnCells& cells, sqlite3_stmt* stmt, int column, int storage)
{
    // A blob stays bytes beside any type and so does not count against the declared one. An
    // untyped reader sends its numbers and texts here too, which sets misfit_, but interpreted_
    // stays false and no second reading is asked for.
    misfit_ = misfit_ || storage != SQLITE_BLOB;
    switch (storage) {
    case SQLITE_INTEGER: cells.AppendInteger(runtime::vbLongLong, sqlite3_column_int64(stmt, column)); return;
    case SQLITE_FLOAT: cells.AppendReal(runtime::vbDouble, sqlite3_column_double(stmt, column)); return;
    case SQLITE_BLOB: AppendBlob(cells, stmt, column); return;
    default: AppendUtf8(cells, stmt, column); return;
    }
}

void ColumnReader::Append(ColumnCells& cells, sqlite3_stmt* stmt, int column)
{
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL) {
        cells.AppendNull();
        return;
    }
    Note(storage, stmt, column);
    // Blobs skip the readers in columns of every type.
    if (storage == SQLITE_BLOB) {
        AppendBlob(cells, stmt, column);
        return;
    }
    switch (reader_) {
    case Reader::Text:
        // SQLite's own conversion of a real to text may drop digits, so reals are written by
        // FormatDoubleExact.
        if (storage == SQLITE_FLOAT)
            AppendString(cells, runtime::FormatDoubleExact(sqlite3_column_double(stmt, column)));
        else
            AppendUtf8(cells, stmt, column);
        return;
    case Reader::Integer:
        if (storage == SQLITE_INTEGER) {
            const IntegerRange& range = *RangeOf(LadderStart(declaredType_));
            const qint64 value = sqlite3_column_int64(stmt, column);
            // A 300 in a byte column fails here and is kept as a 64-bit misfit; with no reals or
            // texts around it, ResolvedType then widens the column to adSmallInt.
            if (value >= range.min && value <= range.max) {
                cells.AppendInteger(range.varType, value);
                return;
            }
        }
        break;
    case Reader::Double:
        if (storage == SQLITE_FLOAT) {
            cells.AppendReal(runtime::vbDouble, sqlite3_column_double(stmt, column));
            return;
        }
        // Beyond 2^53 a double would change the number: 9007199254740993 would turn into
        // 9007199254740992. Such a value is kept as an integer misfit.
        if (storage == SQLITE_INTEGER && std::llabs(sqlite3_column_int64(stmt, column)) <= kExactDoubleInteger) {
            cells.AppendReal(runtime::vbDouble, double(sqlite3_column_int64(stmt, column)));
            return;
        }
        break;
    case Reader::Single: {
        if (storage == SQLITE_TEXT)
            break;
        const double value = sqlite3_column_double(stmt, column);
        // A real passes when turning it into a float and back changes nothing: 0.5 does, 0.1 does
        // not and becomes a misfit of type double. NaN differs even from itself and needs its own
        // test.
        const bool exact = storage == SQLITE_FLOAT ? double(float(value)) == value || std::isnan(value)
                                                   : std::llabs(sqlite3_column_int64(stmt, column)) <= kExactSingleInteger;
        if (exact) {
            cells.AppendReal(runtime::vbSingle, value);
            return;
        }
        break;
    }
    case Reader::Currency:
        // Amounts with more than four decimals or out of currency's range fall through to the
        // misfits, as do texts.
        if (storage != SQLITE_TEXT)
            if (const auto scaled = ExactCurrency(stmt, column, storage)) {
                cells.AppendInteger(runtime::vbCurrency, *scaled);
                return;
            }
        break;
    case Reader::Decimal:
        // The digits are passed on as text, so a long number is not rounded through a double.
        if (storage == SQLITE_INTEGER
            || (storage == SQLITE_TEXT && IsDecimalLiteral(TextOf(stmt, column), sqlite3_column_bytes(stmt, column)))) {
            AppendUtf8(cells, stmt, column, runtime::vbDecimal);
            return;
        }
        // A real is no misfit here: the cell is a double while the column can go on reporting its
        // declared type.
        if (storage == SQLITE_FLOAT) {
            cells.AppendReal(runtime::vbDouble, sqlite3_column_double(stmt, column));
            return;
        }
        break;
    // Each source ends as days since 1899-12-30. The Julian day 2440587.5 gives 25569, which is
    // 1970-01-01; the Unix time 86400 gives 1 + 25569 = 25570, the day after. A value that does
    // not parse or lies outside the variant's range becomes a misfit.
    case Reader::Date: {
        std::optional<double> date;
        if (storage == SQLITE_TEXT)
            date = runtime::ParseDateText(TextOf(stmt, column), sqlite3_column_bytes(stmt, column));
        else if (dates_ == DateNumbers::OleDays)
            date = sqlite3_column_double(stmt, column);
        else if (storage == SQLITE_FLOAT)
            date = runtime::OleDateFromDays(sqlite3_column_double(stmt, column) - kJulianDayOfBase);
        else
            date = runtime::OleDateFromDays(double(sqlite3_column_int64(stmt, column)) / 86400.0 + kUnixEpochDay);
        if (date && *date >= kFirstOleDate && *date < kLastOleDate) {
            interpreted_ = true;
            cells.AppendReal(runtime::vbDate, *date);
            return;
        }
        break;
    }
    case Reader::Boolean: {
        bool yes;
        if (storage != SQLITE_TEXT) {
            // Any number but zero is yes, so both 1 and -1 count.
            yes = sqlite3_column_double(stmt, column) != 0.0;
        } else {
            // Only the words themselves: any other text stays the text it is.
            const char* text = TextOf(stmt, column);
            const int length = sqlite3_column_bytes(stmt, column);
            yes = IsTextOf(text, length, "true") || IsTextOf(text, length, "yes");
            if (!yes && !IsTextOf(text, length, "false") && !IsTextOf(text, length, "no"))
                break;
        }
        // The cell no longer shows whether 1, -1 or "yes" was stored; the flag lets NeedsRereading
        // ask for the stored values if another cell is a misfit.
        interpreted_ = true;
        cells.AppendInteger(runtime::vbBoolean, yes);
        return;
    }
    case Reader::Untyped:
        // One text that is no ISO date settles the question, and later texts are not parsed.
        if (storage == SQLITE_TEXT && textsAreDates_)
            textsAreDates_ = IsIsoDateText(TextOf(stmt, column), sqlite3_column_bytes(stmt, column));
        break;
    case Reader::Bytes:
        break;
    }
    AppendMisfit(cells, stmt, column, storage);
}

// The tests run from special cases to general ones, and their order matters. Finish calls this for
// untyped columns and for those with a misfit.
int ColumnReader::ResolvedType() const
{
    // With nothing but nulls and blobs, an untyped column with a blob is binary, and one without
    // keeps adEmpty for the caller to resolve.
    if (!integers_ && !reals_ && !texts_)
        return reader_ == Reader::Untyped && blobs_ ? adLongVarBinary : declaredType_;
    if (texts_ && reader_ == Reader::Untyped && textsAreDates_ && !integers_ && !reals_)
        return adDate;
    // The second case remains when a column mixed dates or yes/no values with others but was not
    // read again.
    if (texts_ || (interpreted_ && misfit_))
        return adVarWChar;
    if (!reals_) {
        const IntegerRange* start = RangeOf(IsIntegerType(declaredType_) ? LadderStart(declaredType_) : adInteger);
        // Starts at the declared type, so a column widens but does not narrow: an adInteger column
        // whose values all fit a byte stays adInteger.
        for (const IntegerRange* range = start; range != std::end(kIntegerLadder); ++range)
            if (minInteger_ >= range->min && maxInteger_ <= range->max)
                return range->adoType;
        return adBigInt;
    }
    // Integers and reals share adDouble while it holds every integer exactly. A 0.5 beside
    // 9007199254740993 has no common number type, and the column becomes text.
    if (!integers_ || (minInteger_ >= -kExactDoubleInteger && maxInteger_ <= kExactDoubleInteger))
        return adDouble;
    return adVarWChar;
}

void ColumnReader::Finish(FieldInfo& field, ColumnCells& cells) const
{
    // The declared type held every cell, so field and cells already agree.
    if (reader_ != Reader::Untyped && !misfit_)
        return;
    const int type = ResolvedType();
    if (type == adEmpty)
        return;
    if (type != field.type) {
        field.type = type;
        field.definedSize = DefinedSizeOf(type);
    }
    // An expression's cells were read as SQLite holds them; most already have the reported kind.
    if (reader_ == Reader::Untyped
        && (type == adBigInt || type == adLongVarBinary || (type == adDouble && !integers_)
            || (type == adVarWChar && !integers_ && !reals_)))
        return;
    // Null when the new type is not an integer type, which sends the loop on to its other
    // branches.
    const IntegerRange* integer = RangeOf(type);
    ColumnCells retyped;
    retyped.Reserve(cells.Size());
    // Builds a second column row by row, so the row count and order stay as they were. Nulls and
    // byte arrays keep their kind whatever the column reports.
    for (qsizetype row = 0; row < cells.Size(); ++row) {
        const Variant cell = cells.At(row);
        if (cell.IsNull() || cell.Type() == runtime::vbByteArray)
            retyped.Append(cell);
        else if (type == adVarWChar)
            AppendString(retyped, ExactText(cell));
        else if (integer)
            retyped.AppendInteger(integer->varType, ExactInteger(cell));
        else if (type == adDouble)
            retyped.AppendReal(runtime::vbDouble, cell.ToDouble());
        else if (type == adDate)
            retyped.AppendReal(runtime::vbDate, runtime::ParseDateText(cell.Text()).value_or(0));
        else
            retyped.Append(cell);
    }
    cells = std::move(retyped);
}

} // namespace ado::sqlite

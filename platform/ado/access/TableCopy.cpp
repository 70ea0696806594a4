/*
 * Creates a SQLite table shaped like an Access table and fills it row by row. CopyTable opens a
 * scan, builds the column definitions, prepares a single insert, and for each row has BindCell
 * turn the raw cells into SQLite values. DeclaredType and BindCell switch on the same column
 * types, one choosing the declared type and the other the stored form, so a change to one usually
 * needs the matching change in the other. The text collation has to be registered on the
 * connection before CopyTable runs, or SQLite refuses the CREATE TABLE.
 */
#include "TableCopy.h"

#include "JetText.h"
#include "Error.h"
#include "TextComparison.h"
#include "sqlite/SqliteCalls.h"

#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mdbtools.h>

namespace ado::access {
namespace {

// Copies the bytes in the order they lie, which gives the right number on a little-endian host.
// memcpy is used because p may point anywhere in a record and need not be aligned for a double.
double LeDouble(const unsigned char* p)
{
    double value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

float LeSingle(const unsigned char* p)
{
    float value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The text has 38 characters: 32 hex digits, four hyphens and the braces. Stored bytes 00 01 02 03
// come out as the first group 03020100.
QString GuidText(const unsigned char* p)
{
    static const char hex[] = "0123456789ABCDEF";
    // The first three groups are little-endian, the last two are bytes in order.
    static const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    QString text;
    text.reserve(38);
    text += u'{';
    for (int i = 0; i < 16; ++i) {
        // Hyphens go before bytes 4, 6, 8 and 10, which makes groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += u'-';
        text += QLatin1Char(hex[p[order[i]] >> 4]);
        text += QLatin1Char(hex[p[order[i]] & 15]);
    }
    text += u'}';
    return text;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(qint64 z, qint64& year, int& month, int& day)
{
    // Moves the origin to 0000-03-01. With years that start in March the leap day is the last day
    // of a year, so month lengths need no leap test. For z = 0 the steps give era 4, yoe 369, doy
    // 306 and mp 10, which is 1970-01-01.
    z += 719468;
    // C++ division truncates toward zero, so negative days are shifted first to round down: -1
    // belongs to era -1, not 0.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the year that began the March before, so they take the next
    // calendar year.
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// Days from 0001-01-01, where the extended date counts from, to 1970-01-01.
constexpr qint64 kExtendedDateEpoch = 719162;
constexpr qint64 kExtendedDateLastDay = 3652058; // 9999-12-31

// "Date/Time Extended" is kept as 42 ASCII bytes: 19 digits of days since 0001-01-01, ":", 12
// digits of seconds into the day and 7 of 100-nanosecond units, ":7" and a NUL. Its text here is
// "yyyy-mm-dd hh:mm:ss", with ".fffffff" when the units are not all zero.
QByteArray ExtendedDateText(const RawCell& cell, const MdbDatabase& database)
{
    // Reads count digits from offset at into value; false at the first byte that is not a digit.
    const auto digits = [&](int at, int count, qint64& value) {
        value = 0;
        for (int i = at; i < at + count; ++i) {
            if (cell.data[i] < '0' || cell.data[i] > '9')
                return false;
            value = value * 10 + (cell.data[i] - '0');
        }
        return true;
    };
    qint64 days = 0, seconds = 0, units = 0;
    // The size is tested first, so the later tests read within the 42 bytes.
    if (cell.size != 42 || !digits(0, 19, days) || cell.data[19] != ':' || !digits(20, 12, seconds)
        || !digits(32, 7, units) || cell.data[39] != ':' || cell.data[40] != '7' || cell.data[41] != 0
        || days > kExtendedDateLastDay || seconds >= 86400)
        database.RaiseDamaged(QStringLiteral("an extended date is not in its stored form"));
    // Day 0 becomes -719162 days from 1970, which is 0001-01-01.
    qint64 year;
    int month, day;
    CivilFromDays(days - kExtendedDateEpoch, year, month, day);
    // 19 characters of date and time, 8 of point and fraction, and the NUL.
    char text[28];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", int(year), month, day,
                               int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    // Written over the first NUL and padded to seven places, so 5000 units give ".0005000".
    if (units != 0)
        length += std::snprintf(text + length, sizeof text - size_t(length), ".%07d", int(units));
    return QByteArray(text, length);
}

// A calculated decimal: 2 bytes of precision, the scale, the sign, then the 96-bit magnitude as
// 4 high bytes and 8 low ones.
QString CalculatedDecimalText(const RawCell& cell, const MdbDatabase& database)
{
    if (cell.size != 16 || cell.data[2] > 28)
        database.RaiseDamaged(QStringLiteral("a calculated decimal is not in its stored form"));
    const int scale = cell.data[2];
    const quint64 low = quint64(LittleEndian(cell.data + 8, 8));
    // The magnitude in 32-bit words, most significant first, divided by ten until nothing is left.
    quint32 words[3] = {quint32(LittleEndian(cell.data + 4, 4)), quint32(low >> 32), quint32(low)};
    QString digits;
    // Long division by ten over the three words: each remainder becomes the high half of the next
    // dividend. It is below ten, so the quotient still fits in 32 bits. The last remainder is the
    // next digit from the right. The test comes at the end so that a zero magnitude still yields
    // "0".
    do {
        quint64 remainder = 0;
        for (quint32& word : words) {
            const quint64 part = (remainder << 32) | word;
            word = quint32(part / 10);
            remainder = part % 10;
        }
        digits.prepend(QChar(u'0' + int(remainder)));
    } while (words[0] != 0 || words[1] != 0 || words[2] != 0);
    // Leaves at least one digit before the point: "5" with scale 3 is padded to "0005" and then
    // becomes "0.005".
    if (digits.size() <= scale)
        digits.prepend(QString(scale + 1 - digits.size(), u'0'));
    if (scale > 0)
        digits.insert(digits.size() - scale, u'.');
    // The sign goes on last, so that the padding and the point are placed by digits alone.
    if (cell.data[3] & 0x80)
        digits.prepend(u'-');
    return digits;
}

// An empty string is bound as empty text, not as NULL, whatever pointer it holds. The length is in
// bytes, and SQLITE_TRANSIENT makes SQLite copy the text, so the argument may be a temporary.
void BindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    sqlite3_bind_text16(stmt, index, text.isEmpty() ? static_cast<const void*>(u"") : text.utf16(),
                        int(text.size() * 2), SQLITE_TRANSIENT);
}

void BindBytes(sqlite3_stmt* stmt, int index, const void* data, qint64 size)
{
    // A null pointer would bind NULL, so a blob of no bytes gets a non-null one.
    sqlite3_bind_blob64(stmt, index, size ? data : "", sqlite3_uint64(size), SQLITE_TRANSIENT);
}

// Binds the zero-based column to SQLite's one-based parameter. Each path must bind something, NULL
// included: sqlite3_reset keeps old bindings, so a path that bound nothing would repeat the
// previous row's value.
void BindCell(TableScan& scan, int column, const ColumnDef& def, const MdbDatabase& database, sqlite3_stmt* stmt)
{
    const JetText& text = database.Text();
    const int index = column + 1;
    const RawCell& cell = scan.Cell(column);
    // A boolean has its value in boolValue, not in the data bytes, so it is settled before any
    // size test.
    if (def.type == MDB_BOOL && !cell.isNull) {
        sqlite3_bind_int(stmt, index, cell.boolValue ? 1 : 0);
        return;
    }
    if (cell.isNull) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    // Guards the fixed-size types against cells that are too short. It binds NULL itself when it
    // returns false, so the caller has nothing left to do.
    const auto fixed = [&](int bytes) {
        if (cell.size < bytes) {
            sqlite3_bind_null(stmt, index);
            return false;
        }
        return true;
    };
    switch (def.type) {
    case MDB_BYTE:
        if (fixed(1))
            sqlite3_bind_int(stmt, index, cell.data[0]);
        return;
    case MDB_INT:
        if (fixed(2))
            sqlite3_bind_int64(stmt, index, LittleEndian(cell.data, 2));
        return;
    case MDB_LONGINT:
    case MDB_COMPLEX:
        if (fixed(4))
            sqlite3_bind_int64(stmt, index, LittleEndian(cell.data, 4));
        return;
    // Currency is an integer count of ten-thousandths: 12345 is bound as 1.2345.
    case MDB_MONEY:
        if (fixed(8))
            sqlite3_bind_double(stmt, index, double(LittleEndian(cell.data, 8)) / 10000.0);
        return;
    case MDB_FLOAT:
        if (fixed(4))
            sqlite3_bind_double(stmt, index, double(LeSingle(cell.data)));
        return;
    case MDB_DOUBLE:
        if (fixed(8))
            sqlite3_bind_double(stmt, index, LeDouble(cell.data));
        return;
    case MDB_DATETIME:
        if (fixed(8)) {
            const double value = LeDouble(cell.data);
            char date[20];
            // A number that has no date text is kept as the number. The length 19 leaves out the
            // NUL.
            if (FormatJetDate(value, date))
                sqlite3_bind_text(stmt, index, date, 19, SQLITE_TRANSIENT);
            else
                sqlite3_bind_double(stmt, index, value);
        }
        return;
    case MDB_TEXT:
        BindText(stmt, index, text.Decode(cell.data, cell.size));
        return;
    case MDB_MEMO: {
        // The bytes come from LongValue, not from the cell, and must stay alive until Decode has
        // read them.
        const QByteArray bytes = scan.LongValue(column);
        BindText(stmt, index, text.Decode(reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size())));
        return;
    }
    case MDB_OLE: {
        const QByteArray bytes = scan.LongValue(column);
        BindBytes(stmt, index, bytes.constData(), bytes.size());
        return;
    }
    case MDB_BINARY:
        BindBytes(stmt, index, cell.data, cell.size);
        return;
    case MDB_REPID:
        if (fixed(16))
            BindText(stmt, index, GuidText(cell.data));
        return;
    case MDB_NUMERIC:
        BindText(stmt, index, def.calculated ? CalculatedDecimalText(cell, database) : scan.DecimalText(column));
        return;
    case kExtendedDateTime: {
        const QByteArray date = ExtendedDateText(cell, database);
        sqlite3_bind_text(stmt, index, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        sqlite3_bind_null(stmt, index);
        return;
    }
}

} // namespace

// SQLite derives a column's affinity from these names: VARCHAR and LONGTEXT keep text as it is,
// while names such as CURRENCY or DECIMAL let number-like text turn into a number. A renamed type
// can therefore change how values are stored.
QString DeclaredType(const ColumnDef& column, bool jet3)
{
    // Jet 4 and later give text sizes in bytes of UTF-16.
    const int chars = jet3 ? column.size : column.size / 2;
    switch (column.type) {
    case MDB_BOOL: return QStringLiteral("YESNO");
    case MDB_BYTE: return QStringLiteral("BYTE");
    case MDB_INT: return QStringLiteral("SHORT");
    case MDB_LONGINT: case MDB_COMPLEX: return QStringLiteral("LONG");
    case MDB_MONEY: return QStringLiteral("CURRENCY");
    case MDB_FLOAT: return QStringLiteral("SINGLE");
    case MDB_DOUBLE: return QStringLiteral("DOUBLE");
    case MDB_DATETIME: case kExtendedDateTime: return QStringLiteral("DATETIME");
    // A size of 100 gives VARCHAR(50), or VARCHAR(100) in a Jet 3 file; 255 applies when there is
    // no positive size.
    case MDB_TEXT: return QStringLiteral("VARCHAR(%1)").arg(chars > 0 ? chars : 255);
    // LONGTEXT keeps SQLite's text affinity, so a memo that looks like a number stays text.
    case MDB_MEMO: return QStringLiteral("LONGTEXT");
    case MDB_OLE: return QStringLiteral("LONGBINARY");
    case MDB_BINARY: return QStringLiteral("VARBINARY(%1)").arg(column.size > 0 ? column.size : 510);
    case MDB_REPID: return QStringLiteral("GUID");
    case MDB_NUMERIC: return QStringLiteral("DECIMAL(%1,%2)").arg(column.precision).arg(column.scale);
    default: return QStringLiteral("BLOB");
    }
}

QString QuoteName(const QString& name)
{
    // Inner quotes are doubled before the outer pair is added, or the outer ones would be doubled
    // too.
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool FormatJetDate(double value, char (&text)[20])
{
    // Tested before the cast below, which is undefined for NaN or a value too big for qint64. The
    // limit is coarse; the year test further down is the exact one.
    if (!std::isfinite(value) || std::fabs(value) > 3e6)
        return false;
    // The whole part counts days from 1899-12-30; the fraction is the time of day, forward from
    // midnight also for days before the base.
    qint64 days = qint64(value);
    // -1.25 gives day -1 and 21600 seconds, which is 1899-12-29 06:00:00.
    qint64 seconds = std::llround(std::fabs(value - double(days)) * 86400.0);
    // Rounding can reach a full day: 0.999999 rounds to 86400 seconds and becomes midnight of the
    // next day.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    qint64 year;
    int month, day;
    // 25569 is the day number of 1970-01-01 counted from 1899-12-30.
    CivilFromDays(days - 25569, year, month, day);
    if (year < 1 || year > 9999)
        return false;
    const int hour = int(seconds / 3600), minute = int(seconds / 60 % 60), second = int(seconds % 60);
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", int(year), month, day, hour, minute, second);
    return true;
}

// The insert names no columns, so definitions, marks and bindings must all follow the order of
// scan.Columns(). No transaction is opened here: after an error, what happens to the rows already
// inserted is up to the caller.
void CopyTable(MdbDatabase& database, const CatalogObject& table, sqlite3* db, const QString& target)
{
    TableScan scan(database, table);
    const std::vector<ColumnDef>& columns = scan.Columns();
    QStringList definitions;
    QStringList marks;
    for (const ColumnDef& column : columns) {
        const bool text = column.type == MDB_TEXT || column.type == MDB_MEMO;
        definitions << QuoteName(column.name) + u' ' + DeclaredType(column, database.IsJet3())
                           + (text ? QStringLiteral(" COLLATE ") + QLatin1StringView(kTextCollation) : QString());
        marks << QStringLiteral("?");
    }
    sqlite::Exec(db, QStringLiteral("CREATE TABLE ") + target + QStringLiteral(" (") + definitions.join(QStringLiteral(", "))
                 + u')');
    const sqlite::Statement insert = sqlite::Prepare(db, QStringLiteral("INSERT INTO ") + target + QStringLiteral(" VALUES (")
                                             + marks.join(u',') + u')');
    while (scan.Next()) {
        for (int c = 0; c < int(columns.size()); ++c)
            BindCell(scan, c, columns[size_t(c)], database, insert.get());
        // An INSERT returns no rows, so SQLITE_DONE is its one successful result.
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            throw runtime::Error(runtime::err::ProviderFailure, sqlite::LastError(db), QStringLiteral("SQLite"));
        // Makes the statement ready for the next row without preparing it again.
        sqlite3_reset(insert.get());
    }
}

} // namespace ado::access

#include "Variant.h"

#include "Error.h"
#include "OleDate.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace runtime {
namespace {

[[noreturn]] void TypeMismatch()
{
    throw Error(13, QStringLiteral("Type mismatch"));
}

} // namespace

Variant Variant::Null()
{
    Variant v;
    v.type_ = vbNull;
    return v;
}

// The amount comes in ten-thousandths: 12.5 is passed as 125000.
Variant Variant::Currency(qint64 scaledBy10000)
{
    Variant v;
    v.type_ = vbCurrency;
    v.number_.i = scaledBy10000;
    return v;
}

Variant Variant::Date(double oleDate)
{
    Variant v;
    v.type_ = vbDate;
    v.number_.d = oleDate;
    return v;
}

Variant Variant::Decimal(QString exactText)
{
    Variant v;
    v.type_ = vbDecimal;
    v.text_ = std::move(exactText);
    return v;
}

Variant Variant::Byte(quint8 value)
{
    Variant v;
    v.type_ = vbByte;
    v.number_.i = value;
    return v;
}

qint64 Variant::ToInt64() const
{
    switch (type_) {
    case vbEmpty: return 0;
    case vbInteger: case vbLong: case vbLongLong: case vbByte: return number_.i;
    case vbBoolean: return number_.i ? -1 : 0;
    // llrint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    case vbSingle: case vbDouble: case vbDate: return std::llrint(number_.d);
    case vbCurrency: return std::llrint(double(number_.i) / 10000.0);
    case vbString: case vbDecimal: {
        bool ok = false;
        // Text goes through a double, so whole numbers beyond 2^53 can lose their last digits.
        // Empty text does not parse and raises error 13.
        const double d = text_.trimmed().toDouble(&ok);
        if (!ok)
            TypeMismatch();
        return std::llrint(d);
    }
    default: TypeMismatch();
    }
}

double Variant::ToDouble() const
{
    switch (type_) {
    case vbEmpty: return 0;
    case vbInteger: case vbLong: case vbLongLong: case vbByte: return double(number_.i);
    case vbBoolean: return number_.i ? -1.0 : 0.0;
    case vbSingle: case vbDouble: case vbDate: return number_.d;
    case vbCurrency: return double(number_.i) / 10000.0;
    case vbString: case vbDecimal: {
        bool ok = false;
        const double d = text_.trimmed().toDouble(&ok);
        if (!ok)
            TypeMismatch();
        return d;
    }
    default: TypeMismatch();
    }
}

// Only the words true and false are special, in any case; other text must be a number, so "0" is
// false and "abc" raises error 13, as does Null.
bool Variant::ToBool() const
{
    if (type_ == vbString) {
        const QString t = text_.trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
    }
    return ToDouble() != 0.0;
}

QString Variant::ToString() const
{
    switch (type_) {
    case vbEmpty: case vbNull: return {};
    case vbInteger: case vbLong: case vbLongLong: case vbByte: return QString::number(number_.i);
    case vbBoolean: return number_.i ? QStringLiteral("True") : QStringLiteral("False");
    // Seven digits hide the noise of widening a float: 0.1f shows as 0.1, not 0.100000001490116.
    case vbSingle: return QString::number(number_.d, 'g', 7);
    case vbDouble: return FormatDouble(number_.d);
    case vbCurrency: return FormatCurrency(number_.i);
    case vbDate: return FormatOleDate(number_.d);
    case vbString: case vbDecimal: return text_;
    case vbByteArray: return QString::fromLatin1(bytes_.toHex());
    default: TypeMismatch();
    }
}

// Numbers become the bytes of their text, so 65 gives "65", not one byte.
QByteArray Variant::ToBytes() const
{
    if (type_ == vbByteArray)
        return bytes_;
    return ToString().toUtf8();
}

// Nothing is converted first: Integer 1 differs from Long 1, and Decimal "1.0" from Decimal "1".
// Null equals Null.
bool Variant::operator==(const Variant& other) const
{
    if (type_ != other.type_)
        return false;
    switch (type_) {
    case vbEmpty: case vbNull: return true;
    case vbSingle: case vbDouble: case vbDate: return number_.d == other.number_.d;
    case vbString: case vbDecimal: return text_ == other.text_;
    case vbByteArray: return bytes_ == other.bytes_;
    default: return number_.i == other.number_.i;
    }
}

namespace {

// The text of a normal double whose shortest form that reads back as the same double has at most
// 15 significant digits: those digits are exactly what rounding to 15 digits gives (the double lies
// within half an ulp of them, well inside half a step of the 15th digit), laid out as the 'g' format
// with precision 15 lays them out. Empty for any other double. Grids and workbooks format every
// number cell, and this is several times faster than the general formatter.
QString ShortDoubleText(double value)
{
    char shortest[32];
    const char* const end = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    const char* c = shortest;
    const bool negative = *c == '-';
    c += negative;
    char digits[20];
    int count = 0;
    for (; c < end && *c != 'e'; ++c) {
        if (*c == '.')
            continue;
        // A sixteenth digit rules the short form out; the empty result sends FormatDouble on to
        // the general formatter.
        if (count == 15)
            return {};
        digits[count++] = *c;
    }
    int exponent = 0;
    // from_chars takes a minus but not a plus, so a plus is stepped over.
    std::from_chars(c + 1 + (c[1] == '+'), end, exponent);
    char16_t text[40];
    int n = 0;
    const auto put = [&](char digit) { text[n++] = char16_t(digit); };
    if (negative)
        put('-');
    // 0.0001 stays plain, while 0.00001 becomes 1E-05 and 1e15 becomes 1E+15.
    if (exponent < -4 || exponent >= 15) {
        put(digits[0]);
        if (count > 1)
            put('.');
        for (int i = 1; i < count; ++i)
            put(digits[i]);
        put('E');
        put(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100)
            put(char('0' + magnitude / 100));
        put(char('0' + magnitude / 10 % 10));
        put(char('0' + magnitude % 10));
    } else if (exponent >= 0) {
        // Zeros fill the places the digits do not reach: 12 with exponent 3 gives 1200, while 125
        // with exponent 1 gives 12.5.
        for (int i = 0; i <= exponent; ++i)
            put(i < count ? digits[i] : '0');
        if (count > exponent + 1)
            put('.');
        for (int i = exponent + 1; i < count; ++i)
            put(digits[i]);
    } else {
        put('0');
        put('.');
        // 125 with exponent -3 takes two zeros after the point: 0.00125.
        for (int i = 1; i < -exponent; ++i)
            put('0');
        for (int i = 0; i < count; ++i)
            put(digits[i]);
    }
    return QString(reinterpret_cast<const QChar*>(text), n);
}

} // namespace

QString FormatDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero and subnormals lie below the smallest normal double and take the general path. So does
    // 0.1 + 0.2, which needs 17 digits: it gives 0.3 here and 0.30000000000000004 from
    // FormatDoubleExact.
    if (std::fabs(value) >= std::numeric_limits<double>::min()) {
        if (QString text = ShortDoubleText(value); !text.isEmpty())
            return text;
    }
    QString text = QString::number(value, 'g', 15);
    if (const qsizetype e = text.indexOf(u'e'); e >= 0)
        text[e] = u'E';
    return text;
}

QString FormatDoubleExact(double value)
{
    if (!std::isfinite(value))
        return FormatDouble(value);
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    text.replace(QStringLiteral("e+"), QStringLiteral("E+")).replace(QStringLiteral("e-"), QStringLiteral("E-"));
    return text;
}

QString FormatCurrency(qint64 scaled)
{
    const bool negative = scaled < 0;
    // Negating as unsigned also works for the smallest qint64, whose magnitude has no signed form.
    const quint64 magnitude = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    QString text = QString::number(magnitude / 10000);
    quint64 fraction = magnitude % 10000;
    if (fraction != 0) {
        // Padding keeps the leading zeros: 10500 leaves the fraction 500, which becomes "0500",
        // then "05", giving 1.05.
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

} // namespace runtime

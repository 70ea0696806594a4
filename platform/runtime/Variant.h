#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace runtime {

// Variant type numbers, as the runtime's VarType reports them.
enum VarType : int {
    vbEmpty = 0,
    vbNull = 1,
    vbInteger = 2,
    vbLong = 3,
    vbSingle = 4,
    vbDouble = 5,
    vbCurrency = 6,
    vbDate = 7,
    vbString = 8,
    vbObject = 9,
    vbError = 10,
    vbBoolean = 11,
    vbVariant = 12,
    vbDecimal = 14,
    vbByte = 17,
    vbLongLong = 20,
    vbArray = 8192,
    vbByteArray = vbArray | vbByte,
};

// The runtime's variant: one value of any of the types above.
class Variant {
public:
    Variant() = default;
    Variant(qint16 v) : type_(vbInteger) { number_.i = v; }
    Variant(qint32 v) : type_(vbLong) { number_.i = v; }
    Variant(qint64 v) : type_(vbLongLong) { number_.i = v; }
    Variant(float v) : type_(vbSingle) { number_.d = v; }
    Variant(double v) : type_(vbDouble) { number_.d = v; }
    Variant(bool v) : type_(vbBoolean) { number_.i = v ? 1 : 0; }
    Variant(QString v) : type_(vbString), text_(std::move(v)) {}
    Variant(const char* v) = delete;
    explicit Variant(QByteArray bytes) : type_(vbByteArray), bytes_(std::move(bytes)) {}

    static Variant Null();
    static Variant Currency(qint64 scaledBy10000);
    static Variant Date(double oleDate);
    static Variant Decimal(QString exactText);
    static Variant Byte(quint8 v);

    int Type() const { return type_; }
    bool IsNull() const { return type_ == vbNull; }
    bool IsEmpty() const { return type_ == vbEmpty; }

    // Conversions as the runtime makes them; a value that cannot convert raises error 13.
    qint64 ToInt64() const;
    double ToDouble() const;
    bool ToBool() const;
    // The ordinary text form of the value (Null and Empty give "").
    QString ToString() const;
    QByteArray ToBytes() const;

    qint64 CurrencyScaled() const { return number_.i; }
    double DateValue() const { return number_.d; }
    const QString& Text() const { return text_; }

    bool operator==(const Variant& other) const;

private:
    int type_ = vbEmpty;
    union {
        qint64 i;
        double d;
    } number_{0};
    QString text_;
    QByteArray bytes_;
};

// The ordinary text form of a double: up to 15 significant digits, as the runtime writes numbers.
QString FormatDouble(double value);
// The shortest text that reads back as the same double.
QString FormatDoubleExact(double value);
QString FormatCurrency(qint64 scaledBy10000);

} // namespace runtime

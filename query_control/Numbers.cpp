#include "Numbers.h"

#include <QLocale>

namespace querybar {

bool IsNumericText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    QLocale::system().toDouble(trimmed, &ok);
    // The second try lets "1.5" pass where the user's locale writes a decimal comma.
    if (!ok)
        QLocale::c().toDouble(trimmed, &ok);
    return ok;
}

double LeadingNumber(const QString& text)
{
    QByteArray number;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    enum { Sign, Whole, Fraction, ExponentSign, Exponent } state = Sign;
    qsizetype exponentStart = -1;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (state == Sign && (c == u'+' || c == u'-')) {
            number.append(char(c.unicode()));
            state = Whole;
        } else if ((state == Sign || state == Whole || state == Fraction) && isDigit(c)) {
            number.append(char(c.unicode()));
            if (state == Sign)
                state = Whole;
        } else if ((state == Sign || state == Whole) && c == u'.') {
            number.append('.');
            state = Fraction;
        } else if ((state == Whole || state == Fraction) && (c == u'e' || c == u'E' || c == u'd' || c == u'D')) {
            exponentStart = number.size();
            number.append('e');
            state = ExponentSign;
        } else if (state == ExponentSign && (c == u'+' || c == u'-')) {
            number.append(char(c.unicode()));
            state = Exponent;
        } else if ((state == ExponentSign || state == Exponent) && isDigit(c)) {
            number.append(char(c.unicode()));
            state = Exponent;
        } else {
            break;
        }
    }
    // An exponent marker without digits is not part of the number.
    if (exponentStart >= 0 && !(number.back() >= '0' && number.back() <= '9'))
        number.truncate(exponentStart);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace querybar

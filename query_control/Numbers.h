#pragma once

#include <QString>

namespace querybar {

// The numeric test: the text converts to a number under the user's locale (or the C locale); an
// empty text does not.
bool IsNumericText(const QString& text);

// The number at the start of the text: blanks, tabs and line feeds ignored, "." as the decimal
// point, an exponent allowed; 0 when the text starts with none.
double LeadingNumber(const QString& text);

} // namespace querybar

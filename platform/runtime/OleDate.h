#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace runtime {

// Dates are held as the runtime holds them: days since 1899-12-30, the fraction being the time of day
// (for days before the base the fraction still counts forward from midnight).
double ToOleDate(const QDate& date, const QTime& time = QTime(0, 0));
double ToOleDate(const QDateTime& dateTime);
QDateTime FromOleDate(double oleDate);

// "yyyy-mm-dd hh:mm:ss", the form bound to date parameters and shown for date cells.
QString FormatOleDate(double oleDate);

// The ordinary text of a date, as a conversion to text gives it: "hh:mm:ss" on day 0 (1899-12-30,
// a time of day alone), "yyyy-mm-dd" at midnight of any other day, "yyyy-mm-dd hh:mm:ss" otherwise.
QString DateText(double oleDate);

// Days since the base counted straight on (before it too), and back.
double OleDateFromDays(double days);
double DaysFromOleDate(double oleDate);

// Reads "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss[.fff…]]" (also with "T" or "/"), or "hh:mm[:ss[.fff…]]",
// a time followed by "Z" or an offset such as "+02:00", which is taken back to UTC.
std::optional<double> ParseDateText(const QString& text);
// The same for UTF-8 bytes, reading no byte outside text[0, length).
std::optional<double> ParseDateText(const char* text, qsizetype length);

double Today();
double Now();

} // namespace runtime

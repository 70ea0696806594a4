#pragma once

#include "Variant.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace ado::odbc {

// A date, time or timestamp as PostgreSQL writes it ("0044-03-15 BC", "2024-01-15 10:30:45.123456+02",
// "23:59:59.999999"), as a date value to the microsecond; a zone offset is dropped, as the driver's
// own conversion does. "infinity", "-infinity" and anything else give nothing.
std::optional<double> PostgresDate(QStringView text);

// A cell of a date, time or timestamp column as psqlODBC writes it: a date value, or for the
// infinities, which no date can stand for, the texts "infinity" and "-infinity" (timestamps) or Null
// (dates, whose infinities the driver writes alike as "0000-00-00").
runtime::Variant PostgresDateValue(QStringView text);

// An amount of money as PostgreSQL writes it ("$1,234.56", "-$0.01"), as exact decimal text.
std::optional<QString> PostgresMoney(QStringView text);

} // namespace ado::odbc

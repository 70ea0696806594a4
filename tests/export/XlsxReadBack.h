#pragma once

#include <QJsonObject>
#include <QString>

namespace readback {

// What a real reader finds in the workbook at path: {"sheets", "max_row", "max_column", "cells"},
// cells keyed by address ("A1") with "value", "type" (s, n, b, d), "format", "bold" and "fill"
// ("D9D9D9" or null). Fails the current test when the file cannot be read.
// With extentOnly, just {"sheets", "max_row", "max_column"}, quick for big sheets.
QJsonObject ReadWorkbook(const QString& path, bool extentOnly = false);

} // namespace readback

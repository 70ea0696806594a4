#pragma once

#include "Error.h"

namespace spreadsheet {

// The spreadsheet's own failures all carry 1004, as its automation interface reports them.
inline constexpr qint32 kApplicationDefinedError = 1004;

inline runtime::Error SheetError(const QString& description)
{
    return runtime::Error(kApplicationDefinedError, description, QStringLiteral("Excel.Application"));
}

} // namespace spreadsheet

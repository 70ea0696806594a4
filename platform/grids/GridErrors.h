#pragma once

#include "Error.h"

namespace grids {

// A row or column index outside the grid.
[[noreturn]] inline void RaiseSubscriptOutOfRange(const char16_t* source)
{
    throw runtime::Error(381, QStringLiteral("Subscript out of range"), QString::fromUtf16(source));
}

// A count or size that the grid cannot take.
[[noreturn]] inline void RaiseInvalidPropertyValue(const char16_t* source)
{
    throw runtime::Error(runtime::err::InvalidPropertyValue, QStringLiteral("Invalid property value"),
                         QString::fromUtf16(source));
}

} // namespace grids

#pragma once

#include "Error.h"

#include <QString>

namespace controls {

// An item index outside the list is the runtime's "Invalid property value"; -1 (no item) passes
// where the caller allows it.
inline void CheckItemIndex(int index, int count, bool allowNone, const QString& source)
{
    if ((allowNone && index == -1) || (index >= 0 && index < count))
        return;
    throw runtime::Error(runtime::err::InvalidPropertyValue, QStringLiteral("Invalid property value"), source);
}

} // namespace controls

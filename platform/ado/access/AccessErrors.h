#pragma once

#include "Error.h"

#include <QString>

namespace ado::access {

// The errors this provider raises, in the words of the engine it stands in for.
runtime::Error MissingFile(const QString& path);
runtime::Error UnrecognizedFormat(const QString& path);
runtime::Error DamagedFile(const QString& path, const QString& detail);

// A saved query that could not be carried over, raised when a statement uses it.
runtime::Error QueryCannotRun(const QString& name, const QString& reason, bool needsParameters);

} // namespace ado::access

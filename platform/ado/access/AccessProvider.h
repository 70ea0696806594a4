#pragma once

#include "Provider.h"

#include <memory>

namespace ado::access {

// Opens a real Access file (Jet 3, Jet 4 or ACE) for reading.
std::unique_ptr<Provider> Open(const QString& path);

} // namespace ado::access

#pragma once

#include "Provider.h"

#include <memory>

namespace ado {

// The provider with its tables listed as the Access engine lists them: by type, then by name
// without regard to case. Statements pass through unchanged.
std::unique_ptr<Provider> WithEngineSchemaOrder(std::unique_ptr<Provider> provider);

} // namespace ado

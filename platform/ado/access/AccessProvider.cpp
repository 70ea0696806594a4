#include "AccessProvider.h"

#include "Error.h"

namespace ado::access {

std::unique_ptr<Provider> Open(const QString& path)
{
    throw runtime::Error(runtime::err::ProviderFailure,
                         QStringLiteral("Unrecognized database format '") + path + QStringLiteral("'."),
                         QStringLiteral("Microsoft JET Database Engine"));
}

} // namespace ado::access

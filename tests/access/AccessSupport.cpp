/*
 * Opens a connection from a file path and a provider name joined into one connection string.
 */
#include "AccessSupport.h"

using namespace ado;

namespace access_tests {

ConnectionPtr OpenJet(const QString& path, const QString& provider)
{
    auto cn = std::make_shared<Connection>();
    cn->Open(QStringLiteral("Provider=") + provider + QStringLiteral(";Data Source=") + path);
    return cn;
}

} // namespace access_tests

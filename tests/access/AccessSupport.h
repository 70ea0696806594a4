#pragma once

#include "Ado.h"

#include <QString>

namespace access_tests {

// An open connection on a file through the Jet provider.
ado::ConnectionPtr OpenJet(const QString& path, const QString& provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0"));

} // namespace access_tests

#pragma once

#include "Ado.h"

#include <QString>
#include <vector>

namespace access_tests {

// An open connection on a file through the Jet provider.
ado::ConnectionPtr OpenJet(const QString& path, const QString& provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0"));

// A client-side static result, as the control opens its queries.
ado::RecordsetPtr OpenClient(const ado::ConnectionPtr& cn, const QString& sql);

// A command with "?" placeholders and its parameters, run into a client-side result.
ado::RecordsetPtr OpenCommand(const ado::ConnectionPtr& cn, const QString& sql, const std::vector<ado::Parameter>& parameters);

// The names in a schema of tables of the given type ("TABLE" or "VIEW").
QStringList SchemaNames(const ado::ConnectionPtr& cn, const QString& type);

} // namespace access_tests

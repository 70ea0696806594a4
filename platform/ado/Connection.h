#pragma once

#include "Provider.h"
#include "Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace ado {

class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;

class Connection {
public:
    // Opens the data source that the connection string names; a missing file is an error, never
    // a new database.
    void Open(const QString& connectionString, const QString& user = {}, const QString& password = {},
              int options = -1);
    void Close();
    int State() const;

    // As read back: the text given to Open, less any password unless "Persist Security Info" is set.
    QString ConnectionString() const;

    // adSchemaTables with restrictions TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE.
    RecordsetPtr OpenSchema(int schema, const std::vector<runtime::Variant>& restrictions = {});

    // The open provider; raises 3709 when the connection is closed.
    Provider& OpenProvider() const;

private:
    QString connectionString_;
    std::unique_ptr<Provider> provider_;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Picks and opens the provider that a connection string names.
std::unique_ptr<Provider> CreateProvider(const QString& connectionString, const QString& user,
                                         const QString& password);

} // namespace ado

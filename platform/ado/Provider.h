#pragma once

#include "RecordStore.h"
#include "Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace ado {

struct FieldInfo {
    QString name;
    int type = 0;
    qint64 definedSize = 0;
};

// What a statement gave back: its columns and all its rows.
struct ResultData {
    std::vector<FieldInfo> fields;
    std::shared_ptr<RecordStore> rows;
};

// A positional parameter as the command hands it to the provider.
struct BoundParameter {
    QString name;
    int type = 0;
    qint64 size = 0;
    runtime::Variant value;
};

struct SchemaTable {
    QString name;
    QString type; // "TABLE", "VIEW", "SYSTEM TABLE"
};

// One open data source. Providers raise runtime::Error with the database's own message.
class Provider {
public:
    virtual ~Provider() = default;
    // Runs a statement; with parameters the statement holds one "?" for each, bound by position.
    virtual ResultData Execute(const QString& statement, const std::vector<BoundParameter>& parameters) = 0;
    // Tables and views in the order the data source lists them.
    virtual std::vector<SchemaTable> Tables() = 0;
};

} // namespace ado

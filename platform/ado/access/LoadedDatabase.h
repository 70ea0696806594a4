#pragma once

#include "Provider.h"
#include "sqlite/SqliteCalls.h"

#include <QString>
#include <memory>
#include <vector>

namespace ado::access {

// A saved query that is listed but has no SQLite view, and why.
struct UnavailableQuery {
    QString name;
    QString reason;
    bool needsParameters = false;
};

// An Access file copied into SQLite, held as the bytes of the SQLite database.
struct LoadedDatabase {
    std::shared_ptr<unsigned char> image;
    qint64 imageSize = 0;
    std::vector<SchemaTable> tables;
    std::vector<UnavailableQuery> unavailable;
};

// The loaded form of the file, read once per path, size and modification time.
std::shared_ptr<const LoadedDatabase> LoadAccessFile(const QString& path);

// A read-only SQLite connection over the loaded bytes, with the engine's functions registered.
// The bytes are shared, not copied: loaded must outlive the connection.
sqlite::SqliteDb OpenLoaded(const LoadedDatabase& loaded);

} // namespace ado::access

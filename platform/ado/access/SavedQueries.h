#pragma once

#include "MdbDatabase.h"

#include <QString>
#include <vector>

struct sqlite3;

namespace ado::access {

// A saved query of the file, its SQL rebuilt from the rows the file keeps for it.
struct SavedQuery {
    QString name;
    QString sql;          // in the engine's own dialect; empty when it could not be rebuilt
    QString problem;      // why it cannot be rebuilt, or ""
    bool returnsRows = false;
    bool hasParameters = false;
};

// The saved queries in catalog order, from the query rows copied into db as table rowsTable.
std::vector<SavedQuery> ReadSavedQueries(sqlite3* db, const QString& rowsTable,
                                         const std::vector<CatalogObject>& catalog);

} // namespace ado::access

/*
 * Loads an Access file into an in-memory SQLite database and hands out read-only connections over
 * the result. LoadAccessFile looks in a small cache and calls Load on a miss. Load copies the
 * tables, makes views of the saved queries that translate, and keeps the database as serialized
 * bytes. OpenLoaded puts those bytes under a new connection and registers the Access functions
 * again, because SQLite ties functions to a connection and the views may call them.
 */
#include "LoadedDatabase.h"

#include "AccessErrors.h"
#include "AccessFunctions.h"
#include "AccessSql.h"
#include "MdbDatabase.h"
#include "SavedQueries.h"
#include "TableCopy.h"

#include <QDateTime>
#include <QFileInfo>
#include <list>
#include <mdbtools.h>
#include <mutex>

namespace ado::access {
namespace {

// Kept in the temp schema, so these rows never reach the "main" database that is serialized.
const QString kQueryRows = QStringLiteral("temp.\"MSysQueries\"");

bool Contains(const std::vector<SavedQuery*>& queries, const QString& name)
{
    for (const SavedQuery* q : queries)
        if (q->name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Creates a view for each query that carries over. Views may use one another, so a view whose
// query names a view not made yet waits for the next round.
void CreateViews(sqlite3* db, std::vector<SavedQuery>& queries, std::vector<UnavailableQuery>& unavailable)
{
    // These point into queries, which must not grow or move while they are in use; the position of
    // a query there also finds its translation.
    std::vector<SavedQuery*> pending;
    std::vector<QString> translated(queries.size());
    for (size_t i = 0; i < queries.size(); ++i) {
        SavedQuery& q = queries[i];
        // A problem found while reading the query is kept in preference to this one.
        if (q.hasParameters && q.problem.isEmpty())
            q.problem = QStringLiteral("it asks for parameters");
        if (q.problem.isEmpty())
            translated[i] = ToSqlite(q.sql, q.problem);
        if (q.problem.isEmpty())
            pending.push_back(&q);
    }
    // Each round must make at least one view, or the loop ends; views that need each other in a
    // circle would otherwise repeat forever. If A uses B and B uses C, in that order, three rounds
    // make C, then B, then A.
    for (bool progress = true; progress && !pending.empty();) {
        progress = false;
        std::vector<SavedQuery*> waiting;
        for (SavedQuery* q : pending) {
            const QString view = QuoteName(q->name);
            const QString& sql = translated[size_t(q - queries.data())];
            try {
                sqlite::Exec(db, QStringLiteral("CREATE VIEW ") + view + QStringLiteral(" AS ") + sql);
                try {
                    // SQLite accepts a view over tables that do not exist and complains only when
                    // it is used, so preparing a SELECT is the real test.
                    sqlite::Prepare(db, QStringLiteral("SELECT * FROM ") + view);
                } catch (...) {
                    // The name must be free again, as a waiting query is created anew in the next
                    // round.
                    sqlite::Exec(db, QStringLiteral("DROP VIEW ") + view);
                    throw;
                }
                progress = true;
            } catch (const runtime::Error& e) {
                const QString missing = sqlite::MissingTable(e.Description());
                // Waiting helps only if the missing name is another query of this round; a query
                // that names itself would wait in vain.
                if (!missing.isEmpty() && Contains(pending, missing) && missing.compare(q->name, Qt::CaseInsensitive) != 0)
                    waiting.push_back(q);
                else
                    q->problem = e.Description();
            }
        }
        pending = std::move(waiting);
    }
    for (SavedQuery* q : pending)
        q->problem = QStringLiteral("it uses saved queries that cannot run here");
    for (const SavedQuery& q : queries)
        if (!q.problem.isEmpty())
            unavailable.push_back({q.name, q.problem, q.hasParameters});
}

std::shared_ptr<LoadedDatabase> Load(const QString& path)
{
    MdbDatabase file(path);
    sqlite::SqliteDb db = sqlite::OpenMemory();
    RegisterAccessFunctions(db.get());
    // One transaction covers all the copying. Without a journal nothing can be rolled back, but an
    // error discards the whole in-memory database anyway.
    sqlite::Exec(db.get(), QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN"));

    auto loaded = std::make_shared<LoadedDatabase>();
    bool haveQueryRows = false;
    for (const CatalogObject& object : file.Catalog()) {
        if (object.type != MDB_TABLE)
            continue;
        if (!object.system) {
            CopyTable(file, object, db.get(), QuoteName(object.name));
        } else if (object.name.compare(u"MSysQueries", Qt::CaseInsensitive) == 0) {
            CopyTable(file, object, db.get(), kQueryRows);
            haveQueryRows = true;
        }
    }
    sqlite::Exec(db.get(), QStringLiteral("COMMIT"));

    std::vector<SavedQuery> queries;
    if (haveQueryRows) {
        queries = ReadSavedQueries(db.get(), kQueryRows, file.Catalog());
        sqlite::Exec(db.get(), QStringLiteral("DROP TABLE ") + kQueryRows);
        CreateViews(db.get(), queries, loaded->unavailable);
    }

    // Tables and row-returning queries without parameters, in the file's order.
    size_t nextQuery = 0;
    // Only the next saved query is compared, so queries must be in catalog order; one out of place
    // would keep those after it off the list. A query without a view is still listed here, with
    // its reason in unavailable.
    for (const CatalogObject& object : file.Catalog()) {
        if (object.type == MDB_TABLE && !object.system) {
            loaded->tables.push_back({object.name, QStringLiteral("TABLE")});
        } else if (object.type == MDB_QUERY && nextQuery < queries.size() && queries[nextQuery].name == object.name) {
            const SavedQuery& q = queries[nextQuery++];
            if (q.returnsRows && !q.hasParameters)
                loaded->tables.push_back({q.name, QStringLiteral("VIEW")});
        }
    }

    // A file without tables or views leaves an SQLite database of no pages, which has no bytes.
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db.get(), "main", &size, 0);
    if (!bytes && size == 0)
        return loaded;
    if (!bytes)
        throw runtime::Error(runtime::err::ProviderFailure, QStringLiteral("out of memory"), QStringLiteral("SQLite"));
    // SQLite allocated the copy, so it must be released with sqlite3_free.
    loaded->image = std::shared_ptr<unsigned char>(bytes, [](unsigned char* p) { sqlite3_free(p); });
    loaded->imageSize = size;
    return loaded;
}

// The size and modification time are those seen before loading; a change in either makes the entry
// stale.
struct CacheEntry {
    QString path;
    qint64 size;
    qint64 modified;
    std::shared_ptr<const LoadedDatabase> loaded;
};

// The list runs from most to least recently used, and the last entry is dropped when a ninth
// arrives.
constexpr size_t kCacheSize = 8;

} // namespace

std::shared_ptr<const LoadedDatabase> LoadAccessFile(const QString& path)
{
    static std::mutex mutex;
    static std::list<CacheEntry> cache;

    const QFileInfo info(path);
    if (!info.isFile())
        throw MissingFile(path);
    // Different spellings of a path, or links to the same file, share one entry.
    const QString key = info.canonicalFilePath();
    const qint64 size = info.size();
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();

    // Held during the load as well, so a second caller for the same file waits and then finds it
    // in the cache.
    std::lock_guard lock(mutex);
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->path == key && it->size == size && it->modified == modified) {
            cache.splice(cache.begin(), cache, it);
            return cache.front().loaded;
        }
    }
    std::shared_ptr<const LoadedDatabase> loaded = Load(path);
    // The stale entry goes only after the load has succeeded. Callers that hold the old result
    // keep it through their shared pointer.
    cache.remove_if([&](const CacheEntry& e) { return e.path == key; });
    cache.push_front({key, size, modified, loaded});
    if (cache.size() > kCacheSize)
        cache.pop_back();
    return loaded;
}

sqlite::SqliteDb OpenLoaded(const LoadedDatabase& loaded)
{
    sqlite::SqliteDb db = sqlite::OpenMemory();
    // Without the flag that frees on close, SQLite leaves the bytes to their owner. With no image
    // the connection stays an empty database.
    if (loaded.image && sqlite3_deserialize(db.get(), "main", loaded.image.get(), loaded.imageSize, loaded.imageSize,
                            SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        throw runtime::Error(runtime::err::ProviderFailure, sqlite::LastError(db.get()), QStringLiteral("SQLite"));
    RegisterAccessFunctions(db.get());
    return db;
}

} // namespace ado::access

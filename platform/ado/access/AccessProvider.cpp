#include "AccessProvider.h"

#include "AccessErrors.h"
#include "Concatenation.h"
#include "LoadedDatabase.h"
#include "sqlite/SqliteProvider.h"

namespace ado::access {
namespace {

// Runs statements on the SQLite copy of the file; a statement that uses a saved query without a
// view fails naming that query.
class AccessProvider final : public Provider {
public:
    AccessProvider(std::shared_ptr<const LoadedDatabase> loaded, const QString& path)
        : loaded_(std::move(loaded)), inner_(sqlite::Adopt(OpenLoaded(*loaded_).release(), true, path, sqlite::DateNumbers::OleDays)) {}

    ResultData Execute(const QString& statement, const std::vector<BoundParameter>& parameters) override
    {
        try {
            return inner_->Execute(RewriteConcatenation(statement), parameters);
        } catch (const runtime::Error& e) {
            const QString missing = sqlite::MissingTable(e.Description());
            if (!missing.isEmpty()) {
                for (const UnavailableQuery& query : loaded_->unavailable)
                    if (query.name.compare(missing, Qt::CaseInsensitive) == 0)
                        throw QueryCannotRun(query.name, query.reason, query.needsParameters);
            }
            throw;
        }
    }

    std::vector<SchemaTable> Tables() override { return loaded_->tables; }

private:
    std::shared_ptr<const LoadedDatabase> loaded_; // holds the bytes the connection reads
    std::unique_ptr<Provider> inner_;
};

} // namespace

std::unique_ptr<Provider> Open(const QString& path)
{
    return std::make_unique<AccessProvider>(LoadAccessFile(path), path);
}

} // namespace ado::access

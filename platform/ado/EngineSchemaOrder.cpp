/*
 * Wraps a provider, which it then owns, and forwards each call to it, sorting only the table list
 * on the way back.
 */
#include "EngineSchemaOrder.h"

#include <algorithm>

namespace ado {
namespace {

class EngineSchemaOrder final : public Provider {
public:
    explicit EngineSchemaOrder(std::unique_ptr<Provider> inner) : inner_(std::move(inner)) {}

    ResultData Execute(const QString& statement, const std::vector<BoundParameter>& parameters) override
    {
        return inner_->Execute(statement, parameters);
    }

    std::vector<SchemaTable> Tables() override
    {
        std::vector<SchemaTable> tables = inner_->Tables();
        // Types compare with regard to case, names without: TABLE comes before VIEW, and apple
        // before Zebra within a type. Names that differ only in case count as equal, and the
        // stable sort leaves them in the inner provider's order.
        std::stable_sort(tables.begin(), tables.end(), [](const SchemaTable& a, const SchemaTable& b) {
            if (const int type = a.type.compare(b.type); type != 0)
                return type < 0;
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        return tables;
    }

private:
    std::unique_ptr<Provider> inner_;
};

} // namespace

std::unique_ptr<Provider> WithEngineSchemaOrder(std::unique_ptr<Provider> provider)
{
    return std::make_unique<EngineSchemaOrder>(std::move(provider));
}

} // namespace ado

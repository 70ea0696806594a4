/*
 * Finds a command's parameters by 0-based position and builds new ones.
 */
#include "Command.h"

#include "Error.h"

namespace ado {

const ParameterPtr& ParameterCollection::Item(qsizetype index) const
{
    // An empty collection refuses every index, since Count() itself is already out of range.
    if (index < 0 || index >= Count())
        throw runtime::Error(runtime::err::ItemNotFound,
                             QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."),
                             QStringLiteral("ADODB.Parameters"));
    return items_[size_t(index)];
}

ParameterPtr Command::CreateParameter(const QString& name, int type, int direction, qint64 size,
                                      const runtime::Variant& value) const
{
    // The new parameter belongs to no collection until the caller passes it to Append.
    return std::make_shared<Parameter>(Parameter{name, type, direction, size, value});
}

} // namespace ado

/*
 * Keeps entries in a vector in insertion order, with a hash from each key to its vector position.
 * Entries are only ever appended, so stored positions stay right.
 */
#include "OrderedDictionary.h"

#include "Error.h"

namespace runtime {

void OrderedDictionary::Add(const QString& key, const Variant& item)
{
    if (index_.contains(key))
        throw Error(457, QStringLiteral("This key is already associated with an element of this collection"));
    index_.insert(key, qsizetype(items_.size()));
    items_.emplace_back(key, item);
}

// The returned reference points into the vector, so a later Add may invalidate it.
const Variant& OrderedDictionary::Item(const QString& key) const
{
    const auto it = index_.constFind(key);
    if (it == index_.cend())
        throw Error(err::ItemNotFound, QStringLiteral("Item not found: ") + key);
    return items_[size_t(*it)].second;
}

QStringList OrderedDictionary::Keys() const
{
    QStringList keys;
    keys.reserve(qsizetype(items_.size()));
    for (const auto& entry : items_)
        keys.append(entry.first);
    return keys;
}

} // namespace runtime

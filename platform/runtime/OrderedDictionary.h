#pragma once

#include "Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace runtime {

// A dictionary from text keys to values that keeps the order of insertion; keys compare exactly.
class OrderedDictionary {
public:
    // Adding a key that is already there raises error 457, as the runtime's dictionary does.
    void Add(const QString& key, const Variant& item);
    bool Exists(const QString& key) const { return index_.contains(key); }
    const Variant& Item(const QString& key) const;
    QStringList Keys() const;
    qsizetype Count() const { return qsizetype(items_.size()); }

private:
    QHash<QString, qsizetype> index_;
    std::vector<std::pair<QString, Variant>> items_;
};

} // namespace runtime

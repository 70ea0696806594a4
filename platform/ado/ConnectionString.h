#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace ado {

// A connection string in the OLE DB form: key=value pairs split at ";", keys without regard to case,
// values optionally quoted with ' or " (a doubled quote inside stands for one).
class ConnectionString {
public:
    explicit ConnectionString(const QString& text);

    // The value of the first key that equals name ignoring case, or "" when absent.
    QString Value(const QString& name) const;
    bool Has(const QString& name) const;
    const std::vector<std::pair<QString, QString>>& Pairs() const { return pairs_; }

    // A value quoted so that it can never end the pair or add attributes of its own.
    static QString Quote(const QString& value);

private:
    std::vector<std::pair<QString, QString>> pairs_;
};

} // namespace ado

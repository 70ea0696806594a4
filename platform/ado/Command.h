/*
 * Holds what describes a command: a shared connection, the statement text and an ordered list of
 * parameters. The setters only store what they are given and check nothing.
 */
#pragma once

#include "Connection.h"
#include "Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace ado {

// Passed around by shared pointer, so a Value changed after Append is also seen through the
// collection.
struct Parameter {
    QString Name;
    int Type = 0;
    int Direction = 1;
    qint64 Size = 0;
    runtime::Variant Value;
};
using ParameterPtr = std::shared_ptr<Parameter>;

class ParameterCollection {
public:
    // The order of the calls fixes the positions that Item uses; duplicate names are kept.
    void Append(ParameterPtr parameter) { items_.push_back(std::move(parameter)); }
    qsizetype Count() const { return qsizetype(items_.size()); }
    // The reference points into the vector, and a later Append may invalidate it.
    const ParameterPtr& Item(qsizetype index) const;

private:
    std::vector<ParameterPtr> items_;
};

class Command {
public:
    const ConnectionPtr& ActiveConnection() const { return connection_; }
    void SetActiveConnection(ConnectionPtr connection) { connection_ = std::move(connection); }
    const QString& CommandText() const { return text_; }
    void SetCommandText(const QString& text) { text_ = text; }

    ParameterPtr CreateParameter(const QString& name, int type, int direction, qint64 size,
                                 const runtime::Variant& value) const;
    ParameterCollection& Parameters() { return parameters_; }
    const ParameterCollection& Parameters() const { return parameters_; }

private:
    ConnectionPtr connection_;
    QString text_;
    ParameterCollection parameters_;
};

using CommandPtr = std::shared_ptr<Command>;

} // namespace ado

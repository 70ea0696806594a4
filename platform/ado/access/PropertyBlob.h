#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace ado::access {

// One whole-number property of every column that has it, by column name, read from an object's
// property blob (its "LvProp" in the catalog, in the "MR2" form of Jet 4 and later). A damaged
// blob gives what could be read before the damage.
QHash<QString, qint64> ColumnIntegerProperty(const QByteArray& blob, const QString& property);

} // namespace ado::access

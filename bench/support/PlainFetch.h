#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct sqlite3_stmt;

namespace bench {

// The reference: a plain sqlite3 prepare/step loop that copies every value into memory (integers,
// reals, texts as std::string, Null as nothing). Returns the number of cells copied.
size_t PlainFetch(const QString& path, const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& bind = {});

} // namespace bench

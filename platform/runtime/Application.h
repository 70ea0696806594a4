#pragma once

#include <QString>

namespace runtime {

// The program's folder: the executable's folder unless a test has pointed it elsewhere.
QString AppPath();
void SetAppPath(const QString& folder);

// The application title that message boxes bear when given no title of their own.
QString AppTitle();

} // namespace runtime

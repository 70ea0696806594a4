/*
 * Fills the error object; utf8_ is computed from the description_ member because the parameter has
 * already been moved from.
 */
#include "Error.h"

namespace runtime {

Error::Error(qint32 number, QString description, QString source, QString sqlState, qint32 nativeError)
    : number_(number), description_(std::move(description)), source_(std::move(source)),
      sqlState_(std::move(sqlState)), nativeError_(nativeError), utf8_(description_.toUtf8())
{
}

} // namespace runtime

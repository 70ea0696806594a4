#pragma once

#include "Ado.h"
#include "OrderedDictionary.h"

#include <QString>

namespace querybar {

// Named parameters ("@" and a run of name characters) and the command that binds them by position.

// Whether every character of the text is a name character (CJK ideographs of the basic, extension A
// and compatibility blocks, A-Z, a-z, 0-9, underscore); False for the empty text.
bool IsParameterNameChar(const QString& text);

// The distinct names in order of first appearance, the empty name included.
runtime::OrderedDictionary GetParameterNames(const QString& strSQL);

// The text with every named parameter replaced by "?".
QString ReplaceNamedParameters(const QString& strSQL);

// The missing-parameter error's number: the base for object-defined errors plus 1000.
inline constexpr qint32 kMissingParameterError = runtime::err::ObjectDefinedBase + 1000;

// Runs a statement on the connection and returns an open client-side result. Without values the
// statement goes to the provider unchanged; with values each named parameter becomes a "?" bound
// to a typed input parameter, in order of first appearance.
ado::RecordsetPtr GetRsByName(const ado::ConnectionPtr& cnn, const QString& strSQL,
                              const runtime::OrderedDictionary* queryParams);

// The ADO type, size and value with which a value is bound.
ado::Parameter ParameterFor(const QString& name, const runtime::Variant& value);

} // namespace querybar

#pragma once

#include <QString>
#include <QStringList>

namespace querybar {

// The names of the tables a statement works on, read by plain text rules rather than by parsing
// SQL. Every name comes out upper-cased, with whatever brackets or quotes the statement writes.
QStringList GetTableNames(const QString& strSQL);

// Each letter becomes its own single capital, so that the text keeps its length: "ß" stays "ß",
// where a full case mapping would make it "SS".
QString SimpleUpperCase(QString text);

// Each takes the normalised text (tabs as blanks, double blanks halved, trimmed, upper-cased) and
// adds what it finds to names.
void ParseSelectTables(const QString& text, QStringList& names);
void ParseInsertTable(const QString& text, QStringList& names);
void ParseUpdateTable(const QString& text, QStringList& names);
void ParseDeleteTable(const QString& text, QStringList& names);

} // namespace querybar

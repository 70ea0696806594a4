/*
 * Rewrites bracketed identifiers that hold a doubled closing bracket as double-quoted ones, in one
 * left-to-right scan. Each turn of the loop takes one piece of the statement, which is a quoted
 * run, a comment, a bracketed name or a single character, and copies it or its replacement to the
 * result. Taking quoted runs and comments whole keeps a bracket inside them from being read as the
 * start of a name.
 */
#include "BracketNames.h"

namespace ado::sqlite {
namespace {

// The end (one past) of a quoted piece starting at `at` and closed by `quote`; a doubled quote
// stays inside it.
qsizetype EndOfQuoted(const QString& text, qsizetype at, QChar quote)
{
    qsizetype i = at + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unclosed piece runs to the end of the text.
    return text.size();
}

} // namespace

QString RewriteBracketedNames(const QString& statement)
{
    if (!statement.contains(QStringLiteral("]]")))
        return statement;
    QString result;
    result.reserve(statement.size() + 8);
    qsizetype i = 0;
    while (i < statement.size()) {
        const QChar c = statement[i];
        qsizetype end = i + 1;
        if (c == u'\'' || c == u'"' || c == u'`') {
            end = EndOfQuoted(statement, i, c);
        } else if (c == u'-' && i + 1 < statement.size() && statement[i + 1] == u'-') {
            end = statement.indexOf(u'\n', i);
            end = end < 0 ? statement.size() : end;
        } else if (c == u'/' && i + 1 < statement.size() && statement[i + 1] == u'*') {
            end = statement.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? statement.size() : end + 2;
        } else if (c == u'[') {
            end = EndOfQuoted(statement, i, u']');
            // Drops both brackets: for "[a]]b]" at 0, end is 6 and the four characters "a]]b"
            // remain.
            const QString inside = statement.mid(i + 1, end - i - 2);
            if (end <= statement.size() && statement[end - 1] == u']' && inside.contains(QStringLiteral("]]"))) {
                QString name = inside;
                // The name moves from one quoting to the other: "]]" shrinks to "]", and a quote
                // inside is doubled because quotes now enclose it.
                name.replace(QStringLiteral("]]"), QStringLiteral("]")).replace(u'"', QStringLiteral("\"\""));
                result += u'"' + name + u'"';
                i = end;
                continue;
            }
        }
        result += QStringView(statement).mid(i, end - i);
        i = end;
    }
    return result;
}

} // namespace ado::sqlite

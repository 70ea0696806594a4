/*
 * Finds the tables a statement names by searching its text for keywords, blanks and commas.
 * GetTableNames first brings the statement into one form, then picks a parser by the leading
 * keyword. The parsers search for markers in capitals, so they depend on that first step. They add
 * to the caller's list and leave it alone when their marker is missing, except the UPDATE parser,
 * which then starts at a fixed position.
 */
#include "TableNames.h"

#include "Blanks.h"

namespace querybar {

QString SimpleUpperCase(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character in two units and has to be mapped as a whole. A lone
        // half takes the single-unit branch.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (!pair) {
            const char32_t upper = QChar::toUpper(text[i].unicode());
            // A capital that needs two units is not written, since it would not fit in the place
            // of one.
            if (!QChar::requiresSurrogates(upper))
                text[i] = QChar(upper);
            continue;
        }
        const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(text[i], text[i + 1]));
        if (QChar::requiresSurrogates(upper)) {
            text[i] = QChar(QChar::highSurrogate(upper));
            text[i + 1] = QChar(QChar::lowSurrogate(upper));
        }
        // Steps over the low half, which was handled together with the high one.
        ++i;
    }
    return text;
}

namespace {

// The trimmed name from start up to the first blank at or after it; without a blank, up to the
// first fallback mark; without either, up to the end. A blank anywhere further on wins.
QString NameFrom(const QString& text, qsizetype start, QStringView fallback = {})
{
    qsizetype end = text.indexOf(u' ', start);
    if (end < 0 && !fallback.isEmpty())
        end = text.indexOf(fallback, start);
    // When neither mark is found, a length of -1 makes mid() take the rest of the text.
    return TrimBlanks(text.mid(start, end < 0 ? -1 : end - start));
}

} // namespace

QStringList GetTableNames(const QString& strSQL)
{
    QString text = strSQL;
    // Tabs go first, so that a tab beside a blank counts as a double blank in the next step.
    text.replace(u'\t', u' ');
    // One non-overlapping pass: three blanks become two, four become two.
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    // The tests below look at the very first characters, so leading blanks must be gone by then.
    text = SimpleUpperCase(TrimBlanks(text));

    // Stays empty for a statement that starts with none of the four keywords.
    QStringList names;
    if (text.startsWith(QStringLiteral("SELECT")))
        ParseSelectTables(text, names);
    else if (text.startsWith(QStringLiteral("INSERT")))
        ParseInsertTable(text, names);
    else if (text.startsWith(QStringLiteral("UPDATE")))
        ParseUpdateTable(text, names);
    else if (text.startsWith(QStringLiteral("DELETE")))
        ParseDeleteTable(text, names);
    return names;
}

void ParseSelectTables(const QString& text, QStringList& names)
{
    static const QString from = QStringLiteral(" FROM ");
    const qsizetype fromAt = text.indexOf(from);
    if (fromAt < 0)
        return;
    QString list = text.mid(fromAt + from.size());

    // The markers are tried in this order, not by where they stand.
    static const QString listEnds[] = {QStringLiteral(" WHERE "), QStringLiteral(" GROUP BY "),
                                       QStringLiteral(" ORDER BY "), QStringLiteral(" HAVING ")};
    for (const QString& marker : listEnds) {
        const qsizetype end = list.indexOf(marker);
        if (end >= 0) {
            list.truncate(end);
            break;
        }
    }

    static const QString as = QStringLiteral(" AS ");
    for (const QString& rawPiece : list.split(u',')) {
        const QString piece = TrimBlanks(rawPiece);
        if (piece.isEmpty())
            continue;
        const qsizetype asAt = piece.indexOf(as);
        // Without a blank indexOf gives -1, and left(-1) returns the whole piece. "ORDERS O" gives
        // ORDERS, and "[ORDER DETAILS] AS D" gives [ORDER DETAILS].
        const QString name = asAt >= 0 ? TrimBlanks(piece.left(asAt)) : piece.left(piece.indexOf(u' '));
        // A table listed twice under different aliases is kept once, at its first place.
        if (!names.contains(name))
            names.append(name);
    }
}

void ParseInsertTable(const QString& text, QStringList& names)
{
    static const QString insertInto = QStringLiteral("INSERT INTO ");
    const qsizetype at = text.indexOf(insertInto);
    if (at < 0)
        return;
    // In INSERT INTO T(A) no blank follows the name, so the round bracket ends it and T is added.
    names.append(NameFrom(text, at + insertInto.size(), u"("));
}

void ParseUpdateTable(const QString& text, QStringList& names)
{
    static const QString update = QStringLiteral("UPDATE ");
    const qsizetype at = text.indexOf(update);
    // Without "UPDATE " the name starts right after the leading keyword.
    const qsizetype start = at < 0 ? update.size() - 1 : at + update.size();
    // When no blank follows, the line break ends the name.
    names.append(NameFrom(text, start, u"\r\n"));
}

void ParseDeleteTable(const QString& text, QStringList& names)
{
    static const QString deleteFrom = QStringLiteral("DELETE FROM ");
    const qsizetype at = text.indexOf(deleteFrom);
    // No fallback mark is passed: in DELETE FROM ORDERS the name runs to the end of the text.
    if (at >= 0)
        names.append(NameFrom(text, at + deleteFrom.size()));
}

} // namespace querybar

/*
 * Turns each run of "&" joins in a statement into one call of acc_concat, so that a & b & c
 * becomes acc_concat(a, b, c). The text is first cut into tokens, so that an "&" inside a quoted
 * text, a bracketed name or a comment is never taken for a join. Rewriter then goes through the
 * tokens one bracket level at a time: Level collects them as atoms and calls itself for each inner
 * bracket, and Segment rewrites the atoms between two boundaries. Inner groups are therefore
 * finished before the outer "&" sees them as single operands.
 */
#include "Concatenation.h"

#include <QSet>
#include <vector>

namespace ado::access {
namespace {

// Other covers quoted texts, bracketed names, numbers and parameters: they are copied whole and
// never tested as words or operators.
enum class Kind { Space, Comment, Word, Operator, Open, Close, Other };

// A stretch of the statement by position. The tokens follow one another without gaps, so joining
// their texts gives the statement back.
struct Token {
    Kind kind;
    qsizetype start;
    qsizetype length;
};

// "$" counts as part of a word, so Left$ stays one token and does not match the boundary word
// LEFT.
bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// SQLite's tokens, as far as "&" needs them: quoted texts and names, comments, words and operators.
std::vector<Token> Tokenize(const QString& sql)
{
    std::vector<Token> tokens;
    const qsizetype n = sql.size();
    // Past the end this gives a null character, which equals none of the characters tested, so
    // looking ahead needs no bounds check of its own.
    const auto at = [&](qsizetype i) { return i < n ? sql.at(i) : QChar(); };
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        const QChar c = sql.at(i);
        Kind kind = Kind::Other;
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            kind = Kind::Space;
        } else if (c == u'-' && at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
            kind = Kind::Comment;
        } else if (c == u'/' && at(i + 1) == u'*') {
            const qsizetype close = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            kind = Kind::Comment;
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            // A doubled quote stays inside.
            for (++i; i < n; ++i) {
                // In 'it''s' the third quote follows the second directly, so both are skipped and
                // the text ends at the last one.
                if (sql.at(i) == c) {
                    if (at(i + 1) != c) {
                        ++i;
                        break;
                    }
                    ++i;
                }
            }
        } else if (c == u'[') {
            const qsizetype close = sql.indexOf(u']', i);
            i = close < 0 ? n : close + 1;
        } else if (c.isDigit() || (c == u'.' && at(i + 1).isDigit())) {
            // A sign belongs to the number only right after an e: 1e-5 is one token, while 1-5 is
            // three.
            while (i < n && (IsWordChar(sql.at(i)) || sql.at(i) == u'.'
                             || ((sql.at(i) == u'+' || sql.at(i) == u'-') && (at(i - 1) == u'e' || at(i - 1) == u'E'))))
                ++i;
        } else if (IsWordChar(c)) {
            while (i < n && IsWordChar(sql.at(i)))
                ++i;
            kind = Kind::Word;
        } else if ((c == u'?' || c == u':' || c == u'@') && IsWordChar(at(i + 1))) {
            // The name goes with its mark, so a parameter such as :from is not taken for the word
            // FROM.
            for (++i; i < n && IsWordChar(sql.at(i));)
                ++i;
        } else if (c == u'(' || c == u')') {
            ++i;
            kind = c == u'(' ? Kind::Open : Kind::Close;
        } else {
            static const QStringList pairs{QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                           QStringLiteral("!="), QStringLiteral("=="), QStringLiteral("||"),
                                           QStringLiteral("<<"), QStringLiteral(">>")};
            // Two-character operators must stay whole, as IsBoundaryOperator compares the complete
            // text.
            i += pairs.contains(sql.mid(i, 2)) ? 2 : 1;
            kind = Kind::Operator;
        }
        tokens.push_back({kind, start, i - start});
    }
    return tokens;
}

// Words that end an operand of "&": the engine's comparisons, logic and clauses.
bool IsBoundaryWord(const QString& word)
{
    static const QSet<QString> words{
        QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("XOR"), QStringLiteral("EQV"),
        QStringLiteral("IMP"), QStringLiteral("IS"), QStringLiteral("IN"), QStringLiteral("LIKE"), QStringLiteral("GLOB"),
        QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE"), QStringLiteral("SELECT"), QStringLiteral("DISTINCT"),
        QStringLiteral("ALL"), QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("GROUP"),
        QStringLiteral("BY"), QStringLiteral("HAVING"), QStringLiteral("ORDER"), QStringLiteral("ASC"),
        QStringLiteral("DESC"), QStringLiteral("LIMIT"), QStringLiteral("OFFSET"), QStringLiteral("UNION"),
        QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("AS"), QStringLiteral("ON"),
        QStringLiteral("JOIN"), QStringLiteral("INNER"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
        QStringLiteral("OUTER"), QStringLiteral("CROSS"), QStringLiteral("NATURAL"), QStringLiteral("USING"),
        QStringLiteral("CASE"), QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"),
        QStringLiteral("END"), QStringLiteral("SET"), QStringLiteral("VALUES"), QStringLiteral("INTO"),
        QStringLiteral("COLLATE"), QStringLiteral("EXISTS"), QStringLiteral("WITH")};
    // The set is in capitals, so the word is raised to match in any case.
    return words.contains(word.toUpper());
}

bool IsBoundaryOperator(const QString& op)
{
    // Arithmetic is absent on purpose of precedence: a + 1 & b = c gives acc_concat(a + 1, b) = c,
    // with the sum inside an operand and the comparison outside the call.
    static const QSet<QString> operators{QStringLiteral(","), QStringLiteral(";"), QStringLiteral("="),
                                         QStringLiteral("=="), QStringLiteral("<"), QStringLiteral(">"),
                                         QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                         QStringLiteral("!=")};
    return operators.contains(op);
}

// A token, or a bracketed group already rewritten inside.
struct Atom {
    // Text ready for output. For a group it includes both brackets and the rewritten inside.
    QString text;
    bool boundary = false;
    bool ampersand = false;
};

// Walks the token list once from left to right. The index is passed by reference through the
// recursion, so each token is used exactly once.
class Rewriter {
public:
    explicit Rewriter(const QString& sql) : sql_(sql), tokens_(Tokenize(sql)) {}

    QString Run()
    {
        size_t i = 0;
        QString out;
        while (i < tokens_.size()) {
            out += Level(i);
            // A ")" with no "(" before it ends nothing; it stays as written.
            if (i < tokens_.size())
                out += Text(tokens_[i++]);
        }
        return out;
    }

private:
    QString Text(const Token& t) const { return sql_.mid(t.start, t.length); }

    // Looks at the first token after i that is neither blank nor comment, so "Left (" counts as a
    // call too.
    bool CallFollows(size_t i) const
    {
        for (++i; i < tokens_.size() && (tokens_[i].kind == Kind::Space || tokens_[i].kind == Kind::Comment); ++i) {}
        return i < tokens_.size() && tokens_[i].kind == Kind::Open;
    }

    // The atoms up to the ")" that closes this level (left at i) or the end, joined with each run
    // of "&" between two boundaries made one call.
    QString Level(size_t& i)
    {
        std::vector<Atom> atoms;
        while (i < tokens_.size() && tokens_[i].kind != Kind::Close) {
            const Token& t = tokens_[i];
            Atom atom;
            // A comment could swallow what a call puts after it; a blank keeps tokens apart as well.
            atom.text = t.kind == Kind::Comment ? QStringLiteral(" ") : Text(t);
            if (t.kind == Kind::Open) {
                // The group becomes one atom that is neither boundary nor "&". In (a & b) & c the
                // inner call is made first and the outer one takes the whole group as its first
                // operand.
                ++i;
                atom.text += Level(i);
                // Level stopped at the closing bracket or at the end of the text; with no bracket
                // left there is nothing to add.
                if (i < tokens_.size())
                    atom.text += Text(tokens_[i++]);
                atoms.push_back(std::move(atom));
                continue;
            }
            // The kind is tested as well as the text, because only an operator token can be a
            // join.
            atom.ampersand = t.kind == Kind::Operator && atom.text == u"&";
            // Left( and Right( are calls, not joins.
            atom.boundary = (t.kind == Kind::Operator && IsBoundaryOperator(atom.text))
                         || (t.kind == Kind::Word && IsBoundaryWord(atom.text)
                             && !((atom.text.compare(u"LEFT", Qt::CaseInsensitive) == 0
                                   || atom.text.compare(u"RIGHT", Qt::CaseInsensitive) == 0)
                                  && CallFollows(i)));
            atoms.push_back(std::move(atom));
            ++i;
        }
        QString out;
        size_t from = 0;
        // k runs one past the last atom, so the stretch after the last boundary is written too.
        for (size_t k = 0; k <= atoms.size(); ++k) {
            if (k < atoms.size() && !atoms[k].boundary)
                continue;
            out += Segment(atoms, from, k);
            if (k < atoms.size())
                out += atoms[k].text;
            from = k + 1;
        }
        return out;
    }

    // Atoms [from, to) between two boundaries: one expression, joined by "&" or not at all.
    static QString Segment(const std::vector<Atom>& atoms, size_t from, size_t to)
    {
        // whole keeps the stretch as it came, for the cases where no call is made; operands starts
        // with one entry and gains one at each "&".
        QString whole;
        std::vector<QString> operands(1);
        for (size_t k = from; k < to; ++k) {
            whole += atoms[k].text;
            if (atoms[k].ampersand)
                operands.emplace_back();
            else
                operands.back() += atoms[k].text;
        }
        if (operands.size() == 1)
            return whole;
        for (QString& operand : operands) {
            operand = operand.trimmed();
            // "&" with nothing on one side is left for SQLite to refuse.
            if (operand.isEmpty())
                return whole;
        }
        // Outer blanks stay outside the call: " a & b " between SELECT and FROM becomes "
        // acc_concat(a, b) ", which keeps the call apart from both words.
        qsizetype lead = 0;
        while (lead < whole.size() && whole.at(lead).isSpace())
            ++lead;
        qsizetype trail = 0;
        while (trail < whole.size() - lead && whole.at(whole.size() - 1 - trail).isSpace())
            ++trail;
        // The call may follow a word with nothing between.
        QString call = (lead ? whole.left(lead) : QStringLiteral(" ")) + QStringLiteral("acc_concat(");
        for (size_t k = 0; k < operands.size(); ++k)
            call += (k ? QStringLiteral(", ") : QString()) + operands[k];
        return call + u')' + whole.right(trail);
    }

    // A reference, so the statement must outlive the Rewriter.
    const QString& sql_;
    std::vector<Token> tokens_;
};

} // namespace

QString RewriteConcatenation(const QString& sql)
{
    // Text without "&" also keeps its comments; once the Rewriter runs, each comment becomes a
    // blank.
    if (!sql.contains(u'&'))
        return sql;
    return Rewriter(sql).Run();
}

} // namespace ado::access

/*
 * Rewrites a query from Access SQL to SQLite's dialect in one left-to-right pass, without building
 * a syntax tree. ToSqlite hands the text to a Translator, whose Run repeats Step until the input
 * ends or a problem is recorded. Some decisions look back at the output written so far, so the
 * order in which pieces are appended matters. A TOP count is held aside until the end, and
 * RewriteConcatenation then handles the "&" operators. A recorded problem makes the result empty.
 */
#include "AccessSql.h"

#include "Concatenation.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QTime>

namespace ado::access {
namespace {

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

QString SqlString(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

// The engine's date literal, #m/d/yyyy [h:nn[:ss] [AM|PM]]# or #yyyy-mm-dd ...#, as stored text.
QString DateLiteral(const QString& body, bool& ok)
{
    static const QRegularExpression shape(QStringLiteral(
        "^\\s*(?:(\\d{1,2})/(\\d{1,2})/(\\d{2,4})|(\\d{4})-(\\d{1,2})-(\\d{1,2}))?"
        "\\s*(?:(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const auto m = shape.match(body);
    // Date and time are both optional in the pattern, so a blank body matches too and has to be
    // refused here.
    ok = m.hasMatch() && !body.trimmed().isEmpty();
    if (!ok)
        return QString();
    // A literal with only a time keeps this day, the engine's day zero: #14:30# becomes
    // '1899-12-30 14:30:00'.
    int year = 1899, month = 12, day = 30;
    if (m.capturedLength(1) > 0) {
        month = m.captured(1).toInt();
        day = m.captured(2).toInt();
        year = m.captured(3).toInt();
        // Two-digit years turn at 30: 29 means 2029 and 30 means 1930.
        if (m.capturedLength(3) <= 2)
            year += year < 30 ? 2000 : 1900;
    } else if (m.capturedLength(4) > 0) {
        year = m.captured(4).toInt();
        month = m.captured(5).toInt();
        day = m.captured(6).toInt();
    }
    int hour = m.captured(7).toInt(), minute = m.captured(8).toInt(), second = m.captured(9).toInt();
    const QString half = m.captured(10).toUpper();
    // 1 PM becomes 13 and 12 PM stays 12, while 12 AM becomes 0.
    if (half == u"PM" && hour < 12)
        hour += 12;
    else if (half == u"AM" && hour == 12)
        hour = 0;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // The pattern checks only digits, so a day such as 2/30 is caught here.
    ok = date.isValid() && time.isValid();
    return ok ? SqlString(date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("HH:mm:ss")))
              : QString();
}

// Functions whose names SQLite takes for something else get their own names.
const QHash<QString, QString>& FunctionNames()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("UCASE"), QStringLiteral("upper")},
        {QStringLiteral("LCASE"), QStringLiteral("lower")},
        {QStringLiteral("LEN"), QStringLiteral("length")},
        {QStringLiteral("MID"), QStringLiteral("substr")},
        {QStringLiteral("LEFT"), QStringLiteral("acc_left")},
        {QStringLiteral("RIGHT"), QStringLiteral("acc_right")},
        {QStringLiteral("INSTR"), QStringLiteral("acc_instr")},
        {QStringLiteral("DATE"), QStringLiteral("acc_date")},
        {QStringLiteral("NOW"), QStringLiteral("acc_now")},
        {QStringLiteral("TIME"), QStringLiteral("acc_time")},
        {QStringLiteral("FORMAT"), QStringLiteral("acc_format")},
        {QStringLiteral("INT"), QStringLiteral("acc_int")},
        {QStringLiteral("ROUND"), QStringLiteral("acc_round")},
    };
    return names;
}

class Translator {
public:
    explicit Translator(const QString& text) : in_(text) {}

    QString Run(QString& problem)
    {
        // Several failing branches of Step leave pos_ where it was, so the test of problem_ is
        // also what ends the loop.
        while (pos_ < in_.size() && problem_.isEmpty())
            Step();
        if (!problem_.isEmpty()) {
            problem = problem_;
            return QString();
        }
        QString out = out_.trimmed();
        // The semicolon has to go before LIMIT is added, or LIMIT would fall outside the
        // statement: SELECT TOP 5 a FROM t; ends as FROM t LIMIT 5.
        if (out.endsWith(u';'))
            out.chop(1);
        if (!limit_.isEmpty())
            out += QStringLiteral(" LIMIT ") + limit_;
        return RewriteConcatenation(out);
    }

private:
    QChar At(qsizetype i) const { return i < in_.size() ? in_.at(i) : QChar(); }

    // The text of the last word written, to see what a token follows.
    QString PreviousWord() const
    {
        qsizetype end = out_.size();
        while (end > 0 && out_.at(end - 1).isSpace())
            --end;
        qsizetype start = end;
        while (start > 0 && IsWordChar(out_.at(start - 1)))
            --start;
        return out_.mid(start, end - start).toUpper();
    }

    QChar PreviousChar() const
    {
        for (qsizetype i = out_.size() - 1; i >= 0; --i)
            if (!out_.at(i).isSpace())
                return out_.at(i);
        return QChar();
    }

    QChar NextSignificant(qsizetype from) const
    {
        while (from < in_.size() && in_.at(from).isSpace())
            ++from;
        return At(from);
    }

    QString Quoted(QChar quote)
    {
        // Reads up to the closing quote and leaves pos_ just past it. A doubled quote stands for
        // one, so 'it''s' gives it's.
        QString value;
        ++pos_;
        while (pos_ < in_.size()) {
            const QChar c = in_.at(pos_++);
            if (c == quote) {
                if (At(pos_) == quote) {
                    value += quote;
                    ++pos_;
                    continue;
                }
                return value;
            }
            value += c;
        }
        problem_ = QStringLiteral("a text literal is not closed");
        return value;
    }

    void String(QChar quote)
    {
        QString value = Quoted(quote);
        // Quoted has not touched the output, so its last word is still the one before the literal.
        // Only a pattern after LIKE has its wildcards changed: 'Sm?th*' becomes 'Sm_th%'.
        if (PreviousWord() == u"LIKE") {
            value.replace(u'*', u'%');
            value.replace(u'?', u'_');
        }
        // Double-quoted text also leaves in single quotes, because SQLite reads double quotes as a
        // name first.
        out_ += SqlString(value);
    }

    void Step()
    {
        const QChar c = in_.at(pos_);
        if (c == u'\'' || c == u'"') {
            String(c);
        } else if (c == u'[') {
            const qsizetype close = in_.indexOf(u']', pos_);
            if (close < 0) {
                problem_ = QStringLiteral("a bracketed name is not closed");
                return;
            }
            if (At(close + 1) == u'!') {
                problem_ = QStringLiteral("it refers to ") + in_.mid(pos_, close + 1 - pos_)
                         + QStringLiteral("!..., which only a form can answer");
                return;
            }
            // Copied whole, so a column called [Date] or [Top] never reaches Word and is not taken
            // for a keyword.
            out_ += in_.mid(pos_, close + 1 - pos_);
            pos_ = close + 1;
        } else if (c == u'#') {
            const qsizetype close = in_.indexOf(u'#', pos_ + 1);
            bool ok = false;
            const QString literal = close > 0 ? DateLiteral(in_.mid(pos_ + 1, close - pos_ - 1), ok) : QString();
            if (!ok) {
                problem_ = QStringLiteral("it holds a date literal that cannot be read");
                return;
            }
            out_ += literal;
            pos_ = close + 1;
        } else if (c == u'&') {
            // Left as it is, for RewriteConcatenation.
            out_ += c;
            ++pos_;
        } else if (c == u'/') {
            // The engine always divides in floating point; SQLite truncates when both sides are whole.
            out_ += QStringLiteral("*1.0/");
            // So 7/2 becomes 7*1.0/2 and gives 3.5, where plain 7/2 would give 3.
            ++pos_;
        } else if (c == u'!' || c == u'?') {
            problem_ = QStringLiteral("it uses \"") + c + QStringLiteral("\", which SQLite has no counterpart for");
        } else if (c.isDigit()) {
            // Letters are taken along with the digits, so the e3 of 1e3 is not handed to Word as a
            // name.
            while (pos_ < in_.size() && (IsWordChar(in_.at(pos_)) || in_.at(pos_) == u'.'))
                out_ += in_.at(pos_++);
        } else if (IsWordChar(c)) {
            Word();
        } else {
            out_ += c;
            ++pos_;
        }
    }

    void Word()
    {
        const qsizetype start = pos_;
        while (pos_ < in_.size() && IsWordChar(in_.at(pos_)))
            ++pos_;
        const QString word = in_.mid(start, pos_ - start);
        const QString upper = word.toUpper();
        // A word next to a dot is part of a qualified name and is copied before any keyword test,
        // so t.Yes stays a column and does not become 1.
        const bool qualified = PreviousChar() == u'.' || At(pos_) == u'.';
        const bool call = NextSignificant(pos_) == u'(';
        if (qualified) {
            out_ += word;
            return;
        }
        if (upper == u"DISTINCTROW") {
            while (pos_ < in_.size() && in_.at(pos_).isSpace())
                ++pos_;
            return;
        }
        if (upper == u"TOP") {
            Top();
            return;
        }
        if (upper == u"TRUE" || upper == u"YES") {
            out_ += u'1';
        } else if (upper == u"FALSE" || upper == u"NO") {
            out_ += u'0';
        } else if (upper == u"MOD") {
            out_ += u'%';
        } else if (call && FunctionNames().contains(upper)) {
            // Requiring the parenthesis keeps LEFT JOIN intact, while Left(x, 2) becomes
            // acc_left(x, 2).
            out_ += FunctionNames().value(upper);
        } else {
            out_ += word;
        }
    }

    // TOP n becomes a LIMIT at the end; only the outer query may have one.
    void Top()
    {
        while (pos_ < in_.size() && in_.at(pos_).isSpace())
            ++pos_;
        const qsizetype start = pos_;
        while (pos_ < in_.size() && in_.at(pos_).isDigit())
            ++pos_;
        const QString count = in_.mid(start, pos_ - start);
        static const QRegularExpression percent(QStringLiteral("^\\s+PERCENT\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        // Refuses a TOP without a plain number, a second TOP and a percentage. An opening
        // parenthesis already in the output may mean that this TOP is in a subquery, where a LIMIT
        // at the very end would cut the outer rows instead.
        if (count.isEmpty() || !limit_.isEmpty() || percent.match(in_.mid(pos_)).hasMatch()
            || out_.contains(u'(')) {
            problem_ = QStringLiteral("its TOP clause has no counterpart");
            return;
        }
        limit_ = count;
    }

    // Held by reference, so the query text must outlive the translator.
    const QString& in_;
    qsizetype pos_ = 0;
    QString out_;
    QString limit_;
    QString problem_;
};

} // namespace

// Callers tell success by problem being empty; when it is set, the returned text is empty and must
// not be run.
QString ToSqlite(const QString& accessSql, QString& problem)
{
    problem.clear();
    return Translator(accessSql).Run(problem);
}

} // namespace ado::access

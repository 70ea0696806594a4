/*
 * Turns the criteria of a query bar into conditions with named parameters and appends them to a
 * base statement. ComposeQuery decides which criteria count as set, calls one builder for each and
 * joins the results with AND. A builder asks ParameterName for a name, adds the value under it to
 * the shared dictionary and returns a condition that refers to it as @name. Values thus travel
 * beside the statement, while field names are written into it in brackets.
 */
#include "QueryComposition.h"

#include "Blanks.h"
#include "NamedParameters.h"
#include "Numbers.h"

namespace querybar {

using runtime::Variant;

namespace {

const QString kBetween = QStringLiteral("BETWEEN");

// A name from the database written into the statement: bracketed, any "]" doubled, so that no
// column name can change what the statement does.
QString Bracketed(const QString& name)
{
    // The name a]b comes out as [a]]b].
    QString escaped = name;
    escaped.replace(u']', QStringLiteral("]]"));
    return u'[' + escaped + u']';
}

} // namespace

QString ParameterName(const QString& prefix, const QString& field, const runtime::OrderedDictionary& queryParams,
                      const runtime::OrderedDictionary& namesInBase)
{
    const QString plain = prefix + field;
    if (IsParameterNameChar(plain))
        return plain;
    // The scan would cut the name at the first other character: each run of them becomes one "_".
    QString name = prefix;
    // Remembers that the last character was already replaced, so that its neighbours share one
    // mark. If blanks are not name characters, p_ with "Unit  Price" gives p_Unit_Price, or
    // p_Unit_Price_2 where that name is taken.
    bool inRun = false;
    for (const QChar c : field) {
        const bool nameChar = IsParameterNameChar(QString(c));
        if (nameChar)
            name += c;
        else if (!inRun)
            name += u'_';
        inRun = !nameChar;
    }
    QString unique = name;
    for (int n = 2; queryParams.Exists(unique) || namesInBase.Exists(unique); ++n)
        unique = name + u'_' + QString::number(n);
    return unique;
}

ComposedQuery ComposeQuery(const QString& baseSQL, const CriteriaInputs& c)
{
    ComposedQuery composed;
    // The builders write through this reference straight into the result. They run in the order
    // text, date, number, boolean, so parameters are added in the order in which the appended
    // conditions mention them.
    runtime::OrderedDictionary& params = composed.queryParams;
    const runtime::OrderedDictionary inBase = GetParameterNames(baseSQL);
    const QString joiner = QStringLiteral(" AND ");
    QString conditions;
    // An index of 0 or below, the default -1 included, leaves a criterion out. Trimming serves
    // this test alone: the builder gets the text with its outer blanks.
    if (c.textFieldIndex > 0 && !TrimBlanks(c.text).isEmpty())
        conditions += BuildTextCondition(c.textField, c.textOperator, c.text, params, inBase) + joiner;
    // Dates arrive as plain doubles with no empty state to test, so a chosen field is enough.
    if (c.dateFieldIndex > 0)
        conditions += BuildDateCondition(c.dateField, c.dateOperator, c.dateFrom, c.dateTo, params, inBase) + joiner;
    // A numeric upper bound on its own is enough for BETWEEN only, since the other operators
    // compare with numberFrom.
    if (c.numberFieldIndex > 0
        && (IsNumericText(c.numberFrom) || (c.numberOperator == kBetween && IsNumericText(c.numberTo))))
        conditions += BuildNumberCondition(c.numberField, c.numberOperator, c.numberFrom, c.numberTo, params, inBase) + joiner;
    if (c.booleanFieldIndex > 0)
        conditions += BuildBooleanCondition(c.booleanField, c.booleanOperator, c.ticked, params, inBase) + joiner;
    if (!conditions.isEmpty()) {
        // Each condition brought its own joiner, so one is left over at the end.
        conditions.chop(joiner.size());
        // The base is searched in capitals, so a lower-case "where" counts too.
        conditions = baseSQL.toUpper().contains(u" WHERE ") ? QString(QStringLiteral(" AND (") + conditions + u')')
                                                            : QString(QStringLiteral(" WHERE ") + conditions);
    }
    composed.statement = baseSQL + conditions;
    return composed;
}

QString BuildTextCondition(const QString& field, const QString& op, const QString& text,
                           runtime::OrderedDictionary& queryParams, const runtime::OrderedDictionary& namesInBase)
{
    const QString name = ParameterName(QStringLiteral("p_"), field, queryParams, namesInBase);
    const bool like = op == u"LIKE" || op == u"NOT LIKE";
    // With LIKE and NOT LIKE the text abc is bound as %abc%, which matches it anywhere in the
    // field; other operators bind it unchanged.
    queryParams.Add(name, Variant(like ? QString(u'%' + text + u'%') : text));
    return Bracketed(field) + u' ' + op + QStringLiteral(" @") + name;
}

QString BuildDateCondition(const QString& field, const QString& op, double fromDate, double toDate,
                           runtime::OrderedDictionary& queryParams, const runtime::OrderedDictionary& namesInBase)
{
    const QString nameFrom = ParameterName(QStringLiteral("dFrom_"), field, queryParams, namesInBase);
    queryParams.Add(nameFrom, Variant::Date(fromDate));
    // The other operators compare with fromDate alone and need no second parameter.
    if (op != kBetween)
        return Bracketed(field) + u' ' + op + QStringLiteral(" @") + nameFrom;
    const QString nameTo = ParameterName(QStringLiteral("dTo_"), field, queryParams, namesInBase);
    // The upper bound is one day later and compared with <, so times during the last day still
    // count: 45000 to 45001 becomes >= 45000 and < 45002.
    queryParams.Add(nameTo, Variant::Date(toDate + 1.0));
    return u'(' + Bracketed(field) + QStringLiteral(" >= @") + nameFrom + QStringLiteral(") AND (") + Bracketed(field)
         + QStringLiteral(" < @") + nameTo + u')';
}

QString BuildNumberCondition(const QString& field, const QString& op, const QString& fromText, const QString& toText,
                             runtime::OrderedDictionary& queryParams, const runtime::OrderedDictionary& namesInBase)
{
    // A lower text that is not numeric stands for 0, an upper one for the lower number: "x" to "5"
    // gives 0 to 5, and "7" to "x" gives 7 to 7.
    const double fromNumber = IsNumericText(fromText) ? LeadingNumber(fromText) : 0.0;
    const double toNumber = IsNumericText(toText) ? LeadingNumber(toText) : fromNumber;
    const QString nameFrom = ParameterName(QStringLiteral("nFrom_"), field, queryParams, namesInBase);
    queryParams.Add(nameFrom, Variant(fromNumber));
    if (op == kBetween) {
        const QString nameTo = ParameterName(QStringLiteral("nTo_"), field, queryParams, namesInBase);
        queryParams.Add(nameTo, Variant(toNumber));
        return Bracketed(field) + QStringLiteral(" BETWEEN @") + nameFrom + QStringLiteral(" AND @") + nameTo;
    }
    return Bracketed(field) + u' ' + op + QStringLiteral(" @") + nameFrom;
}

QString BuildBooleanCondition(const QString& field, QString op, bool ticked, runtime::OrderedDictionary& queryParams,
                              const runtime::OrderedDictionary& namesInBase)
{
    const QString name = ParameterName(QStringLiteral("b_"), field, queryParams, namesInBase);
    queryParams.Add(name, Variant(qint16(0)));
    // Replaces whatever operator was passed. Comparing with 0 lets a ticked box match true whether
    // the database stores it as -1 or as 1.
    op = ticked ? QStringLiteral("<>") : QStringLiteral("=");
    return Bracketed(field) + u' ' + op + QStringLiteral(" @") + name;
}

} // namespace querybar

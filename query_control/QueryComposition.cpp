#include "QueryComposition.h"

#include "Blanks.h"
#include "Numbers.h"

namespace querybar {

using runtime::Variant;

namespace {

const QString kBetween = QStringLiteral("BETWEEN");

// A name from the database written into the statement: bracketed, any "]" doubled, so that no
// column name can change what the statement does.
QString Bracketed(const QString& name)
{
    QString escaped = name;
    escaped.replace(u']', QStringLiteral("]]"));
    return u'[' + escaped + u']';
}

} // namespace

ComposedQuery ComposeQuery(const QString& baseSQL, const CriteriaInputs& c)
{
    ComposedQuery composed;
    runtime::OrderedDictionary& params = composed.queryParams;
    const QString joiner = QStringLiteral(" AND ");
    QString conditions;
    if (c.textFieldIndex > 0 && !TrimBlanks(c.text).isEmpty())
        conditions += BuildTextCondition(c.textField, c.textOperator, c.text, params) + joiner;
    if (c.dateFieldIndex > 0)
        conditions += BuildDateCondition(c.dateField, c.dateOperator, c.dateFrom, c.dateTo, params) + joiner;
    if (c.numberFieldIndex > 0
        && (IsNumericText(c.numberFrom) || (c.numberOperator == kBetween && IsNumericText(c.numberTo))))
        conditions += BuildNumberCondition(c.numberField, c.numberOperator, c.numberFrom, c.numberTo, params) + joiner;
    if (c.booleanFieldIndex > 0)
        conditions += BuildBooleanCondition(c.booleanField, c.booleanOperator, c.ticked, params) + joiner;
    if (!conditions.isEmpty()) {
        conditions.chop(joiner.size());
        conditions = baseSQL.toUpper().contains(u" WHERE ") ? QString(QStringLiteral(" AND (") + conditions + u')')
                                                            : QString(QStringLiteral(" WHERE ") + conditions);
    }
    composed.statement = baseSQL + conditions;
    return composed;
}

QString BuildTextCondition(const QString& field, const QString& op, const QString& text,
                           runtime::OrderedDictionary& queryParams)
{
    const QString name = QStringLiteral("p_") + field;
    const bool like = op == u"LIKE" || op == u"NOT LIKE";
    queryParams.Add(name, Variant(like ? QString(u'%' + text + u'%') : text));
    return Bracketed(field) + u' ' + op + QStringLiteral(" @") + name;
}

QString BuildDateCondition(const QString& field, const QString& op, double fromDate, double toDate,
                           runtime::OrderedDictionary& queryParams)
{
    const QString nameFrom = QStringLiteral("dFrom_") + field;
    const QString nameTo = QStringLiteral("dTo_") + field;
    queryParams.Add(nameFrom, Variant::Date(fromDate));
    if (op != kBetween)
        return Bracketed(field) + u' ' + op + QStringLiteral(" @") + nameFrom;
    queryParams.Add(nameTo, Variant::Date(toDate + 1.0));
    return u'(' + Bracketed(field) + QStringLiteral(" >= @") + nameFrom + QStringLiteral(") AND (") + Bracketed(field)
         + QStringLiteral(" < @") + nameTo + u')';
}

QString BuildNumberCondition(const QString& field, const QString& op, const QString& fromText, const QString& toText,
                             runtime::OrderedDictionary& queryParams)
{
    const QString nameFrom = QStringLiteral("nFrom_") + field;
    const QString nameTo = QStringLiteral("nTo_") + field;
    const double fromNumber = IsNumericText(fromText) ? LeadingNumber(fromText) : 0.0;
    const double toNumber = IsNumericText(toText) ? LeadingNumber(toText) : fromNumber;
    if (op == kBetween) {
        queryParams.Add(nameFrom, Variant(fromNumber));
        queryParams.Add(nameTo, Variant(toNumber));
        return Bracketed(field) + QStringLiteral(" BETWEEN @") + nameFrom + QStringLiteral(" AND @") + nameTo;
    }
    queryParams.Add(nameFrom, Variant(fromNumber));
    return Bracketed(field) + u' ' + op + QStringLiteral(" @") + nameFrom;
}

QString BuildBooleanCondition(const QString& field, QString op, bool ticked, runtime::OrderedDictionary& queryParams)
{
    const QString name = QStringLiteral("b_") + field;
    queryParams.Add(name, Variant(qint16(0)));
    op = ticked ? QStringLiteral("<>") : QStringLiteral("=");
    return Bracketed(field) + u' ' + op + QStringLiteral(" @") + name;
}

} // namespace querybar

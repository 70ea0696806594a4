#pragma once

#include "OrderedDictionary.h"

#include <QString>

namespace querybar {

// What the criteria bar holds when a query runs: each row's selected field index and texts.
struct CriteriaInputs {
    int textFieldIndex = -1;
    QString textField, textOperator, text;
    int dateFieldIndex = -1;
    QString dateField, dateOperator;
    double dateFrom = 0, dateTo = 0;
    int numberFieldIndex = -1;
    QString numberField, numberOperator, numberFrom, numberTo;
    int booleanFieldIndex = -1;
    QString booleanField, booleanOperator;
    bool ticked = false;
};

struct ComposedQuery {
    QString statement;
    runtime::OrderedDictionary queryParams;
};

// The base statement with each criterion that counts as set appended as a condition with named
// parameters, and the values of those parameters.
ComposedQuery ComposeQuery(const QString& baseSQL, const CriteriaInputs& criteria);

QString BuildTextCondition(const QString& field, const QString& op, const QString& text,
                           runtime::OrderedDictionary& queryParams);
QString BuildDateCondition(const QString& field, const QString& op, double fromDate, double toDate,
                           runtime::OrderedDictionary& queryParams);
QString BuildNumberCondition(const QString& field, const QString& op, const QString& fromText, const QString& toText,
                             runtime::OrderedDictionary& queryParams);
// Chooses its own operator: "<>" when ticked, "=" when not, against the value 0.
QString BuildBooleanCondition(const QString& field, QString op, bool ticked, runtime::OrderedDictionary& queryParams);

} // namespace querybar

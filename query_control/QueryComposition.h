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

// The name of a field's parameter: prefix + field when that is made of name characters only, so
// that ordinary names read as written; otherwise prefix + the field with each run of other
// characters as one "_", numbered from _2 on where queryParams or the base statement (namesInBase,
// its parameter names) already holds that name. The scan thus reads every name whole.
QString ParameterName(const QString& prefix, const QString& field, const runtime::OrderedDictionary& queryParams,
                      const runtime::OrderedDictionary& namesInBase);

// Each builder adds its parameters to queryParams, named apart from namesInBase, and returns its
// condition.
QString BuildTextCondition(const QString& field, const QString& op, const QString& text,
                           runtime::OrderedDictionary& queryParams,
                           const runtime::OrderedDictionary& namesInBase);
QString BuildDateCondition(const QString& field, const QString& op, double fromDate, double toDate,
                           runtime::OrderedDictionary& queryParams,
                           const runtime::OrderedDictionary& namesInBase);
QString BuildNumberCondition(const QString& field, const QString& op, const QString& fromText, const QString& toText,
                             runtime::OrderedDictionary& queryParams,
                             const runtime::OrderedDictionary& namesInBase);
// Chooses its own operator: "<>" when ticked, "=" when not, against the value 0.
QString BuildBooleanCondition(const QString& field, QString op, bool ticked, runtime::OrderedDictionary& queryParams,
                              const runtime::OrderedDictionary& namesInBase);

} // namespace querybar

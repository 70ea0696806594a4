/*
 * Checks ComposeQuery as a plain function, with neither a control nor a database: a table pairs a
 * base statement and a set of criteria with the exact statement text and the parameters expected
 * back. The builders fill the rows of the criteria and can be chained, Cases() assembles the table
 * from written entries and from loops over operators and base statements, and a single test walks
 * through it. Statement, parameter order, value types and values are compared separately, since
 * the text alone would not show a value bound under the wrong name.
 */
#include "OleDate.h"
#include "QueryComposition.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace querybar;
using runtime::Variant;

namespace {

// Whole-day serial numbers, so adding 1 moves to the next midnight: kMarch9 + 1 is 10 March at
// 00:00, the exclusive upper bound that the BETWEEN cases expect.
const double kMarch5 = runtime::ToOleDate(QDate(2024, 3, 5));
const double kMarch9 = runtime::ToOleDate(QDate(2024, 3, 9));

// Each builder sets one row on top of c; a row's field index is 1 when it names a field, the
// list's first item being the empty one.
CriteriaInputs Text(const QString& field, const QString& op, const QString& text, CriteriaInputs c = {})
{
    c.textFieldIndex = 1;
    c.textField = field;
    c.textOperator = op;
    c.text = text;
    return c;
}

// Both dates are set whatever the operator is. With a single operator the end date of 9 March must
// therefore leave no trace in the statement or the parameters.
CriteriaInputs Date(const QString& field, const QString& op, CriteriaInputs c = {})
{
    c.dateFieldIndex = 1;
    c.dateField = field;
    c.dateOperator = op;
    c.dateFrom = kMarch5;
    c.dateTo = kMarch9;
    return c;
}

// The bounds are passed as text because reading the number out of it is part of what is tested:
// "-2.5e1" has to arrive as -25 and "abc" has to drop the criterion.
CriteriaInputs Number(const QString& field, const QString& op, const QString& from, const QString& to = {},
                      CriteriaInputs c = {})
{
    c.numberFieldIndex = 1;
    c.numberField = field;
    c.numberOperator = op;
    c.numberFrom = from;
    c.numberTo = to;
    return c;
}

// The operator handed in is "=" in both states, yet a ticked box is expected to compose "<>". The
// sign in the statement comes from the tick, not from booleanOperator.
CriteriaInputs Boolean(const QString& field, bool ticked, CriteriaInputs c = {})
{
    c.booleanFieldIndex = 1;
    c.booleanField = field;
    c.booleanOperator = QStringLiteral("=");
    c.ticked = ticked;
    return c;
}

CriteriaInputs AllFour()
{
    // Each later builder receives the criteria so far as its last argument. Without it the builder
    // would start from empty criteria and the rows set before would be lost.
    CriteriaInputs c = Text(QStringLiteral("名称"), QStringLiteral("LIKE"), QStringLiteral("茶"));
    c = Date(QStringLiteral("上市日期"), QStringLiteral("BETWEEN"), c);
    c = Number(QStringLiteral("价格"), QStringLiteral(">="), QStringLiteral("10"), {}, c);
    return Boolean(QStringLiteral("在售"), true, c);
}

using Params = std::vector<std::pair<QString, Variant>>;

struct Case {
    const char* name;
    QString base;
    CriteriaInputs criteria;
    QString statement;
    // Pairs in a vector rather than a map, because the order is part of the expectation: it
    // follows the order of the parameters in the statement.
    Params params;
};

const QString kBase = QStringLiteral("SELECT * FROM T");

// Starts from kBase, so it fits only those cases whose base is kBase; the loops over other base
// statements build their expectation themselves.
QString Where(const QString& conditions)
{
    return kBase + QStringLiteral(" WHERE ") + conditions;
}

std::vector<Case> Cases()
{
    // Blanks decide whether a text counts as a criterion but are not trimmed from the value: "   "
    // gives none, while " 茶" is bound as "% 茶%". A % that the user typed stays a wildcard, so "a%"
    // becomes "%a%%". For number BETWEEN a missing end repeats the start (30 to 30) and a missing
    // start counts as 0 (0 to 12.5), whereas a single operator needs its start.
    std::vector<Case> cases = {
        {"no criterion", kBase, {}, kBase, {}},
        {"text field but only blanks", kBase, Text(QStringLiteral("名称"), QStringLiteral("LIKE"), QStringLiteral("   ")),
         kBase, {}},
        {"text LIKE wraps the text in %", kBase, Text(QStringLiteral("名称"), QStringLiteral("LIKE"), QStringLiteral(" 茶")),
         Where(QStringLiteral("[名称] LIKE @p_名称")), {{QStringLiteral("p_名称"), Variant(QStringLiteral("% 茶%"))}}},
        {"text NOT LIKE wraps the text in %", kBase, Text(QStringLiteral("名称"), QStringLiteral("NOT LIKE"), QStringLiteral("a%")),
         Where(QStringLiteral("[名称] NOT LIKE @p_名称")), {{QStringLiteral("p_名称"), Variant(QStringLiteral("%a%%"))}}},
        {"text = binds the text as it stands", kBase, Text(QStringLiteral("名称"), QStringLiteral("="), QStringLiteral("x'y")),
         Where(QStringLiteral("[名称] = @p_名称")), {{QStringLiteral("p_名称"), Variant(QStringLiteral("x'y"))}}},
        {"text <> binds the text as it stands", kBase, Text(QStringLiteral("名称"), QStringLiteral("<>"), QStringLiteral("x")),
         Where(QStringLiteral("[名称] <> @p_名称")), {{QStringLiteral("p_名称"), Variant(QStringLiteral("x"))}}},
        {"a ] in a field name is doubled", kBase, Text(QStringLiteral("a]b"), QStringLiteral("="), QStringLiteral("x")),
         Where(QStringLiteral("[a]]b] = @p_a_b")), {{QStringLiteral("p_a_b"), Variant(QStringLiteral("x"))}}},
        {"date BETWEEN ends before the day after the end date", kBase, Date(QStringLiteral("日期"), QStringLiteral("BETWEEN")),
         Where(QStringLiteral("([日期] >= @dFrom_日期) AND ([日期] < @dTo_日期)")),
         {{QStringLiteral("dFrom_日期"), Variant::Date(kMarch5)}, {QStringLiteral("dTo_日期"), Variant::Date(kMarch9 + 1)}}},
        {"number BETWEEN from and to", kBase, Number(QStringLiteral("价格"), QStringLiteral("BETWEEN"), QStringLiteral("1.5"), QStringLiteral("3")),
         Where(QStringLiteral("[价格] BETWEEN @nFrom_价格 AND @nTo_价格")),
         {{QStringLiteral("nFrom_价格"), Variant(1.5)}, {QStringLiteral("nTo_价格"), Variant(3.0)}}},
        {"number BETWEEN without an end ends at the start", kBase, Number(QStringLiteral("价格"), QStringLiteral("BETWEEN"), QStringLiteral("30")),
         Where(QStringLiteral("[价格] BETWEEN @nFrom_价格 AND @nTo_价格")),
         {{QStringLiteral("nFrom_价格"), Variant(30.0)}, {QStringLiteral("nTo_价格"), Variant(30.0)}}},
        {"number BETWEEN without a start starts at 0", kBase, Number(QStringLiteral("价格"), QStringLiteral("BETWEEN"), QString(), QStringLiteral("12.5")),
         Where(QStringLiteral("[价格] BETWEEN @nFrom_价格 AND @nTo_价格")),
         {{QStringLiteral("nFrom_价格"), Variant(0.0)}, {QStringLiteral("nTo_价格"), Variant(12.5)}}},
        {"number > without a start is no criterion", kBase, Number(QStringLiteral("价格"), QStringLiteral(">"), QString(), QStringLiteral("1")),
         kBase, {}},
        {"number that is no number is no criterion", kBase, Number(QStringLiteral("价格"), QStringLiteral("="), QStringLiteral("abc")),
         kBase, {}},
        {"yes/no ticked compares <> 0", kBase, Boolean(QStringLiteral("在售"), true),
         Where(QStringLiteral("[在售] <> @b_在售")), {{QStringLiteral("b_在售"), Variant(qint16(0))}}},
        {"yes/no not ticked compares = 0", kBase, Boolean(QStringLiteral("在售"), false),
         Where(QStringLiteral("[在售] = @b_在售")), {{QStringLiteral("b_在售"), Variant(qint16(0))}}},
        {"all four in order", kBase, AllFour(),
         Where(QStringLiteral("[名称] LIKE @p_名称 AND ([上市日期] >= @dFrom_上市日期) AND ([上市日期] < @dTo_上市日期) AND "
                              "[价格] >= @nFrom_价格 AND [在售] <> @b_在售")),
         {{QStringLiteral("p_名称"), Variant(QStringLiteral("%茶%"))},
          {QStringLiteral("dFrom_上市日期"), Variant::Date(kMarch5)},
          {QStringLiteral("dTo_上市日期"), Variant::Date(kMarch9 + 1)},
          {QStringLiteral("nFrom_价格"), Variant(10.0)},
          {QStringLiteral("b_在售"), Variant(qint16(0))}}},
    };

    // Each operator of the single-value kinds puts its own sign before the one parameter.
    for (const char* op : {"=", ">", ">=", "<", "<="}) {
        const QString sign = QString::fromLatin1(op);
        // One parameter is expected, dFrom_, even for "<" and "<=": a single operator compares
        // with the start date, here 5 March.
        cases.push_back({"date single operator", kBase, Date(QStringLiteral("日期"), sign),
                         Where(QStringLiteral("[日期] ") + sign + QStringLiteral(" @dFrom_日期")),
                         {{QStringLiteral("dFrom_日期"), Variant::Date(kMarch5)}}});
    }
    for (const char* op : {"=", ">", ">=", "<", "<=", "<>"}) {
        const QString sign = QString::fromLatin1(op);
        // -2.5e1 is -2.5 times 10, so -25 checks sign, fraction and exponent in one go. The "9" in
        // the end box has to be ignored, as these operators take the start alone.
        cases.push_back({"number single operator", kBase, Number(QStringLiteral("价格"), sign, QStringLiteral("-2.5e1"), QStringLiteral("9")),
                         Where(QStringLiteral("[价格] ") + sign + QStringLiteral(" @nFrom_价格")),
                         {{QStringLiteral("nFrom_价格"), Variant(-25.0)}}});
    }

    // Where the base statement holds " WHERE " the criteria join it inside parentheses.
    const CriteriaInputs one = Text(QStringLiteral("名称"), QStringLiteral("="), QStringLiteral("x"));
    const Params oneParam = {{QStringLiteral("p_名称"), Variant(QStringLiteral("x"))}};
    const QString oneCondition = QStringLiteral("[名称] = @p_名称");
    // The same condition in three spellings of the keyword shows that the search for it ignores
    // letter case.
    for (const char* base : {"SELECT * FROM T WHERE a = 1", "SELECT * FROM T where a = 1", "SELECT * FROM T wHeRe a = 1",
                             "SELECT * FROM (SELECT * FROM T WHERE a = 1) q"}) {
        const QString text = QString::fromUtf8(base);
        cases.push_back({"base with WHERE", text, one, text + QStringLiteral(" AND (") + oneCondition + u')', oneParam});
    }
    // A WHERE beside a line break is not " WHERE ": the criteria start a WHERE of their own.
    for (const char* base : {"SELECT * FROM T\nWHERE a = 1", "SELECT * FROM T WHERE\na = 1", "SELECT * FROM T\r\nWHERE\ta = 1",
                             "SELECT * FROM NOWHERE"}) {
        const QString text = QString::fromUtf8(base);
        cases.push_back({"base without \" WHERE \"", text, one, text + QStringLiteral(" WHERE ") + oneCondition, oneParam});
    }
    return cases;
}

TEST(ComposeQuery, StatementAndParametersFollowTheCriteria)
{
    for (const Case& c : Cases()) {
        // The cases added by the loops share one name, so the base and the expected statement are
        // needed to tell which of them failed.
        SCOPED_TRACE(testing::Message() << c.name << ": " << c.base.toStdString() << " -> " << c.statement.toStdString());
        const ComposedQuery composed = ComposeQuery(c.base, c.criteria);
        EXPECT_EQ(composed.statement, c.statement);
        QStringList names;
        for (const auto& [name, value] : c.params)
            names.append(name);
        // Comparing the lists covers missing, surplus and misplaced parameters at once. It is an
        // ASSERT because the loop below looks values up by name; a failure here ends the whole
        // test, so later cases are not run.
        ASSERT_EQ(composed.queryParams.Keys(), names);
        for (const auto& [name, value] : c.params) {
            SCOPED_TRACE(name.toStdString());
            const Variant& bound = composed.queryParams.Item(name);
            // The type is checked on its own as well: a date and a plain double may hold the same
            // number, yet they are different things to bind.
            EXPECT_EQ(bound.Type(), value.Type());
            EXPECT_EQ(bound, value);
        }
    }
}

} // namespace

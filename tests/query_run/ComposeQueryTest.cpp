// The composed statement and its parameters, and the leading number of a number criterion.
#include "NamedParameters.h"
#include "Numbers.h"
#include "QueryComposition.h"

#include <gtest/gtest.h>

using namespace querybar;

namespace {

// Reading stops at the first character that cannot continue the number, and a text that does not
// begin with a number yields 0 rather than an error.
TEST(LeadingNumber, SkipsBlanksTabsAndLineFeedsOnly)
{
    struct Case { const char16_t* text; double number; };
    // Blanks are skipped inside the number too, so "1 2" reads as 12, but a carriage return ends
    // it: "7\r8" is 7. An exponent without digits is dropped, giving 2 for "2e", while "-1.5e2x"
    // is -1.5 times 100.
    const Case cases[] = {
        {u" \t\n7", 7}, {u"1 2", 12}, {u"\r7", 0}, {u"7\r8", 7}, {u"-1.5e2x", -150},
        {u"2e", 2}, {u".5", 0.5}, {u"abc", 0}, {u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf16(c.text)), c.number);
    }
}

// A field name the parameter scan would cut gets a name it reads whole; ordinary names stay.
TEST(ParameterNames, EveryFieldGetsANameTheScanReadsWhole)
{
    struct Case { const char* label; const char16_t* base; const char16_t* field; const char16_t* condition; };
    // A run of characters the scan cannot read becomes one underscore: in "a - b." the " - " and
    // the "." give p_a_b_. The emoji leaves only the prefix and one underscore. If the base
    // statement already holds the name, a number is added from 2 upwards until one is free, here
    // 3. The bracketed column name stays unchanged throughout.
    const Case cases[] = {
        {"ordinary name", u"SELECT * FROM T", u"名称_1", u"[名称_1] LIKE @p_名称_1"},
        {"a blank", u"SELECT * FROM T", u"Asset Category", u"[Asset Category] LIKE @p_Asset_Category"},
        {"a run of other characters", u"SELECT * FROM T", u"a - b.", u"[a - b.] LIKE @p_a_b_"},
        {"an emoji", u"SELECT * FROM T", u"🔑", u"[🔑] LIKE @p__"},
        {"a name the base statement holds",
         u"SELECT * FROM T WHERE X = @p_Asset_Category OR Y = @p_Asset_Category_2", u"Asset Category",
         u"[Asset Category] LIKE @p_Asset_Category_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CriteriaInputs criteria;
        criteria.textFieldIndex = 1;
        criteria.textField = QString::fromUtf16(c.field);
        criteria.textOperator = QStringLiteral("LIKE");
        criteria.text = QStringLiteral("x");
        const QString base = QString::fromUtf16(c.base);
        const ComposedQuery composed = ComposeQuery(base, criteria);
        EXPECT_TRUE(composed.statement.contains(QString::fromUtf16(c.condition))) << composed.statement.toStdString();
        const QStringList keys = composed.queryParams.Keys();
        ASSERT_EQ(keys.size(), 1);
        // Scans the composed text again. If the scan read a different name than the key, the value
        // would not find its parameter when the query runs.
        EXPECT_TRUE(GetParameterNames(composed.statement).Exists(keys[0])) << keys[0].toStdString();
    }
}

// All four kinds on names with blanks: each parameter of the statement has its own value.
TEST(ParameterNames, EachKindOnANameWithABlank)
{
    CriteriaInputs c;
    c.textFieldIndex = c.dateFieldIndex = c.numberFieldIndex = c.booleanFieldIndex = 1;
    c.textField = QStringLiteral("Asset Category");
    c.textOperator = QStringLiteral("=");
    c.text = QStringLiteral("x");
    c.dateField = QStringLiteral("Order Date");
    c.dateOperator = QStringLiteral("BETWEEN");
    c.numberField = QStringLiteral("Unit Price");
    c.numberOperator = QStringLiteral("BETWEEN");
    c.numberFrom = QStringLiteral("1");
    c.numberTo = QStringLiteral("2");
    c.booleanField = QStringLiteral("In Stock");
    const ComposedQuery composed = ComposeQuery(QStringLiteral("SELECT * FROM T"), c);
    // Whole lists are compared, so both the names and their order must agree between text and
    // values. The tick and the dates stay at their defaults, as no value is looked at here.
    EXPECT_EQ(GetParameterNames(composed.statement).Keys(), composed.queryParams.Keys());
    EXPECT_EQ(composed.queryParams.Keys(),
              (QStringList{QStringLiteral("p_Asset_Category"), QStringLiteral("dFrom_Order_Date"),
                           QStringLiteral("dTo_Order_Date"), QStringLiteral("nFrom_Unit_Price"),
                           QStringLiteral("nTo_Unit_Price"), QStringLiteral("b_In_Stock")}));
}

} // namespace

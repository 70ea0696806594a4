/*
 * Runs the query control against the Northwind sample database and compares the number of rows
 * found with known counts. The fixture opens the connection, and each test then calls Init with
 * its own SELECT, which fills the field lists, before it picks fields, fills editors and calls
 * Run. Criteria stay in the bar from one Run to the next, so later counts in a test depend on what
 * earlier steps left behind. Most tests end by checking that no message box appeared.
 */
#include "Fixtures.h"
#include "OleDate.h"
#include "QueryRunFixture.h"

#include <gtest/gtest.h>

using namespace ado;

namespace {

// The control's whole query run on nwind.mdb, through the Jet provider, one criterion kind at a time
// and all together.
class QueryOnNwind : public QueryRunFixture {
protected:
    // Only the connection is made here. Init is left to the tests because it needs the table or
    // view to be queried, and nothing can be selected in the field lists until it has run.
    void SetUp() override
    {
        const QString path = fixtures::AccessTestFile(QStringLiteral("nwind.mdb"));
        cn_ = std::make_shared<Connection>();
        cn_->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
    }

    // Takes text rather than numbers so that two empty strings can switch the range off again
    // while its field stays chosen.
    void SetRange(const char* from, const char* to, const QString& low, const QString& high)
    {
        Child<TextBoxW>(from)->SetText(low);
        Child<TextBoxW>(to)->SetText(high);
    }
};

TEST_F(QueryOnNwind, OrdersFilterByTextNumberAndDate)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * From  [Orders]"), cn_, &grid_, true));
    // With no field chosen the statement runs unfiltered; 830 is the whole table and the yardstick
    // for the counts that follow.
    EXPECT_EQ(Run(), 830);

    // The operator is left at its default, LIKE, so the single letter is searched for anywhere in
    // the city.
    Select("cboTextField", u"ShipCity");
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("ü"));
    EXPECT_EQ(Run(), 21);
    // Emptied so that the next count comes from the freight range alone; ShipCity itself stays
    // selected.
    Child<TextBoxW>("txtText")->SetText(QString());

    Select("cboNumberField", u"Freight");
    SetRange("txtNumberFrom", "txtNumberEnd", QStringLiteral("10"), QStringLiteral("20"));
    EXPECT_EQ(Run(), 91);

    Select("cboDateField", u"OrderDate");
    Child<DTPicker>("dtpDTPickerFrom")->SetValue(runtime::ToOleDate(QDate(1994, 8, 1)));
    Child<DTPicker>("dtpDTPickerEnd")->SetValue(runtime::ToOleDate(QDate(1994, 8, 31)));
    // The freight range must go before this Run, or the 22 orders of August 1994 would be narrowed
    // by it.
    SetRange("txtNumberFrom", "txtNumberEnd", QString(), QString());
    EXPECT_EQ(Run(), 22);

    // All three at once.
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("ü"));
    // ShipCity, Freight and OrderDate are still selected from the steps above, so refilling the
    // editors is enough to bring all three criteria back.
    SetRange("txtNumberFrom", "txtNumberEnd", QStringLiteral("10"), QStringLiteral("200"));
    Child<DTPicker>("dtpDTPickerFrom")->SetValue(runtime::ToOleDate(QDate(1995, 1, 1)));
    Child<DTPicker>("dtpDTPickerEnd")->SetValue(runtime::ToOleDate(QDate(1995, 12, 31)));
    EXPECT_EQ(Run(), 8);
    EXPECT_TRUE(boxes_.empty());
}

// The engine's text comparison reaches the control's criteria: case aside in every script.
TEST_F(QueryOnNwind, TextCriteriaIgnoreCase)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * From  [Orders]"), cn_, &grid_, true));
    Select("cboTextField", u"CustomerID");
    Select("cboTextOperator", u"=");
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("alfki"));
    EXPECT_EQ(Run(), 6);
    Select("cboTextField", u"ShipAddress");
    Select("cboTextOperator", u"LIKE");
    Child<TextBoxW>("txtText")->SetText(QString::fromUtf8("BOLÍVAR"));
    EXPECT_EQ(Run(), 14);
    // The counterpart of the search before it: 14 + 816 = 830, so each order falls on exactly one
    // side.
    Select("cboTextOperator", u"NOT LIKE");
    EXPECT_EQ(Run(), 816);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(QueryOnNwind, ProductsFilterByYesNo)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * From  [Products]"), cn_, &grid_, true));
    Select("cboBooleanField", u"Discontinued");
    Child<CheckBoxW>("chkBoolean")->SetValue(1);
    EXPECT_EQ(Run(), 8);
    Select("cboNumberField", u"UnitPrice");
    // The yes/no criterion is still active, so the price range narrows the 8 discontinued products
    // to 1.
    SetRange("txtNumberFrom", "txtNumberEnd", QStringLiteral("10"), QStringLiteral("20"));
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(QueryOnNwind, AViewRunsThroughTheControl)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * From  [Alphabetical List of Products]"), cn_, &grid_));
    EXPECT_EQ(Run(), 69);
    Select("cboTextField", u"ProductName");
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("chef"));
    EXPECT_EQ(Run(), 1); // the other one is discontinued
    EXPECT_TRUE(boxes_.empty());
}

// A saved query's computed column has one type whether the result has rows or not, so the bar
// offers it among the numbers and filters it as one.
TEST_F(QueryOnNwind, ComputedColumnsOfSavedQueriesAreNumbers)
{
    const std::pair<const char16_t*, const char16_t*> columns[] = {
        {u"Order Subtotals", u"Subtotal"},
        {u"Order Details Extended", u"ExtendedPrice"},
        {u"Product Sales for 1995", u"ProductSales"},
    };
    for (const auto& [view, column] : columns) {
        SCOPED_TRACE(QString::fromUtf16(view).toStdString());
        const QString from = QStringLiteral("SELECT * FROM [") + QString::fromUtf16(view) + u']';
        // The condition 1 =0 is never true, so this result has columns but no rows and its type
        // cannot come from a value. The next check compares it with the type in the full result.
        const int probed = fixtures::OpenClient(cn_, from + QStringLiteral(" WHERE 1 =0"))->Fields().Item(QString::fromUtf16(column)).Type();
        // Either type will do, since double and currency both belong to the number kind.
        EXPECT_TRUE(probed == adDouble || probed == adCurrency) << probed;
        EXPECT_EQ(fixtures::OpenClient(cn_, from)->Fields().Item(QString::fromUtf16(column)).Type(), probed);
    }

    // A matching type does not yet show that filtering works, so one of the views also goes
    // through a number criterion.
    ExpectNumberCriterionFindsWhatSqlFinds(QStringLiteral("Order Subtotals"), QStringLiteral("Subtotal"), QStringLiteral(">="),
                                           QStringLiteral("1000"));
}

} // namespace

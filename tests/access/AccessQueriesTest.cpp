/*
 * Runs the queries saved inside nwind.mdb and compares their results with known figures. The
 * fixture opens the file for each test, and View reads one saved query as if it were a table. The
 * tests go from row counts and column types through computed values to a crosstab, and end with
 * queries that must fail. The expected numbers belong to the contents of that file, so another
 * edition of it would need new ones.
 */
#include "AccessSupport.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

using namespace ado;
using fixtures::OpenClient;
using access_tests::OpenJet;
using runtime::Variant;

namespace {

// SetUp runs before each test, so each one gets a connection object of its own.
class SavedQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = fixtures::AccessTestFile(QStringLiteral("nwind.mdb"));
        cn_ = OpenJet(path);
    }

    // The brackets are needed because most of the saved names contain blanks.
    RecordsetPtr View(const QString& name) { return OpenClient(cn_, QStringLiteral("SELECT * From  [") + name + u']'); }

    ConnectionPtr cn_;
};

TEST_F(SavedQueries, SelectQueriesRunWithTheirJoinsFiltersAndOrder)
{
    struct Case {
        const char16_t* view;
        qint64 rows;
        const char16_t* firstColumn;
        int firstType;
    };
    // Several counts can be checked against the tables: Products has 77 rows, 8 of them
    // discontinued, which leaves 69 for both product lists. Order Subtotals has one row for each
    // of the 830 orders, and Invoices one for each of the 2155 order details.
    const Case cases[] = {
        // Join, "=No" filter.
        {u"Alphabetical List of Products", 69, u"ProductID", adInteger},
        // Six tables joined, "&" joining names, CCur.
        {u"Invoices", 2155, u"ShipName", adVarWChar},
        // Grouped, Sum over CCur.
        {u"Order Subtotals", 830, u"OrderID", adInteger},
        // A view built on another view and #date# literals.
        {u"Summary of Sales by Year", 809, u"ShippedDate", adDate},
        // A sub-query in the filter, descending order.
        {u"Products Above Average Price", 25, u"ProductName", adVarWChar},
        // TOP 10.
        {u"Ten Most Expensive Products", 10, u"TenMostExpensiveProducts", adVarWChar},
        // A union of two selects.
        {u"Customers and Suppliers by City", 120, u"City", adVarWChar},
        // An aliased table and "<>Yes".
        {u"Current Product List", 69, u"ProductID", adInteger},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.view);
        SCOPED_TRACE(name.toStdString());
        // Catching inside the loop records a query that raises an error as one failure and lets
        // the remaining cases run.
        try {
            const RecordsetPtr rs = View(name);
            EXPECT_EQ(rs->RecordCount(), c.rows);
            // Item(0) below needs at least one column. This check ends the whole test when it
            // fails, unlike the EXPECT lines.
            ASSERT_GT(rs->Fields().Count(), 0);
            EXPECT_EQ(rs->Fields().Item(0).Name(), QString::fromUtf16(c.firstColumn));
            EXPECT_EQ(rs->Fields().Item(0).Type(), c.firstType);
        } catch (const runtime::Error& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(SavedQueries, ValuesOfComputedColumnsFollowTheEngine)
{
    const RecordsetPtr top = View(QStringLiteral("Ten Most Expensive Products"));
    EXPECT_EQ(top->Fields().Item(0).Value().ToString(), QStringLiteral("Côte de Blaye"));
    // Currency is given in ten-thousandths, so 2635000 stands for 263.50.
    EXPECT_EQ(top->Fields().Item(1).Value(), Variant::Currency(2635000));

    // The filter is applied from outside to a grouped view, so it has to pick a single group.
    const RecordsetPtr subtotal = OpenClient(cn_, QStringLiteral("SELECT Subtotal FROM [Order Subtotals] WHERE OrderID = 10250"));
    ASSERT_EQ(subtotal->RecordCount(), 1);
    // The sum may carry floating-point noise, hence a tolerance of half a cent instead of
    // equality.
    EXPECT_NEAR(subtotal->Fields().Item(0).Value().ToDouble(), 1552.60, 0.005);

    const RecordsetPtr invoice = OpenClient(cn_, QStringLiteral("SELECT Salesperson FROM Invoices WHERE OrderID = 10248"));
    // The view has a row for each order line, so an order can return several; the first is enough
    // to check the joined name.
    ASSERT_GT(invoice->RecordCount(), 0);
    EXPECT_EQ(invoice->Fields().Item(0).Value().ToString(), QStringLiteral("Steven Buchanan"));

    // A grouped view over a grouped view with a date range.
    const RecordsetPtr categories = View(QStringLiteral("Category Sales for 1995"));
    EXPECT_EQ(categories->RecordCount(), 8);
    EXPECT_EQ(categories->Fields().Item(0).Name(), QStringLiteral("CategoryName"));
}

TEST_F(SavedQueries, ACrosstabWithFixedHeadingsBecomesOneColumnPerHeading)
{
    const RecordsetPtr rs = View(QStringLiteral("Quarterly Orders by Product"));
    EXPECT_EQ(rs->RecordCount(), 914);
    QStringList names;
    for (qsizetype i = 0; i < rs->Fields().Count(); ++i)
        names << rs->Fields().Item(i).Name();
    // The column order counts too: three row headings, then the four quarters. The extra round
    // brackets keep the macro from splitting the list at its commas.
    EXPECT_EQ(names, (QStringList{QStringLiteral("ProductName"), QStringLiteral("CustomerID"), QStringLiteral("OrderYear"),
                                  QStringLiteral("Qtr 1"), QStringLiteral("Qtr 2"), QStringLiteral("Qtr 3"),
                                  QStringLiteral("Qtr 4")}));
    const RecordsetPtr one = OpenClient(cn_, QStringLiteral("SELECT * FROM [Quarterly Orders by Product] "
                                                            "WHERE ProductName = 'Alice Mutton' AND CustomerID = 'ANTON'"));
    // Also shows that the quarters share one row: a row per quarter would give more than one if
    // the customer ordered in several.
    ASSERT_EQ(one->RecordCount(), 1);
    EXPECT_EQ(one->Fields().Item(QStringLiteral("OrderYear")).Value().ToInt64(), 1995);
    // A quarter without orders must be Null and not 0.
    EXPECT_TRUE(one->Fields().Item(QStringLiteral("Qtr 1")).Value().IsNull());
    EXPECT_DOUBLE_EQ(one->Fields().Item(QStringLiteral("Qtr 3")).Value().ToDouble(), 702.0);
}

TEST_F(SavedQueries, AQueryThatCannotCarryOverFailsNamingIt)
{
    // Pairs a saved query with the error number that opening it must raise.
    struct Case {
        const char16_t* view;
        qint32 number;
    };
    // A filter on a form's field, and a query that asks for parameters.
    for (const Case& c : {Case{u"Invoices Filter", runtime::err::CommandError},
                          Case{u"Employee Sales by Country", runtime::err::MissingParameterValue}}) {
        const QString name = QString::fromUtf16(c.view);
        SCOPED_TRACE(name.toStdString());
        try {
            View(name);
            // Reached only when View raised nothing; without this line a query that wrongly
            // succeeds would pass.
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.Number(), c.number);
            // The name must stand in single quotes in the message, so that a user can tell which
            // saved query failed.
            EXPECT_TRUE(e.Description().contains(u'\'' + name + u'\'')) << e.what();
        }
    }
}

} // namespace

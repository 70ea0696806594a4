/*
 * Runs the query control end to end on a real SQLite file reached through an ODBC driver. The
 * fixture writes five rows and opens the connection; the single test then sets one kind of
 * criterion after another and compares the row count of each run with what the rows allow.
 * Criteria combine, so each one is emptied or deselected before the next is chosen.
 */
#include "Fixtures.h"
#include "MessageBoxRecorder.h"
#include "OleDate.h"
#include "Query.h"
#include "QueryDriver.h"
#include "VBFlexGrid.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ado;

namespace {

// The control's whole query run on a connection through an ODBC driver: SQLite's, on a real file.
// That driver has only the narrow API, and the driver manager's conversion for it keeps only ASCII in
// names and statements; the values travel as UTF-16 and keep every character.
class QueryThroughOdbc : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir_.path() + QStringLiteral("/goods.db");
        fixtures::MakeSqliteDatabase(path, {
            QStringLiteral("CREATE TABLE [Goods List] (id INTEGER, name VARCHAR(40), price DOUBLE, launched DATETIME, on_sale BIT)"),
            QStringLiteral("INSERT INTO [Goods List] VALUES (1, '绿茶 Green', 12.5, '2024-03-05 00:00:00', 1), "
                           "(2, '红茶', 30, '2024-03-05 23:59:59', 0), (3, '乌龙茶', 45.5, '2024-03-06 00:00:00', 1), "
                           "(4, 'coffee', 8, '2023-12-31 12:00:00', 1), (5, '茶 具', 120, NULL, 0)"),
        });
        cn_ = std::make_shared<Connection>();
        try {
            cn_->Open(QStringLiteral("Driver={SQLite3};Database=") + path);
        } catch (const runtime::Error& e) {
            // Skipping inside SetUp keeps the test body from running, so a machine without the
            // driver reports a skip and not a failure. Any runtime::Error from Open ends up here.
            GTEST_SKIP() << "the SQLite3 ODBC driver is not available: " << e.what();
        }
    }

    template <typename T> T* Child(const char* name) { return driver_.Child<T>(name); }
    ComboBoxW* List(const char* name) { return driver_.List(name); }
    qint64 Run() { return driver_.Run(); }
    void Select(const char* list, const char16_t* item) { driver_.Select(list, QString::fromUtf16(item)); }

    QTemporaryDir dir_;
    ConnectionPtr cn_;
    Query query_;
    QueryDriver driver_{query_};
    VBFlexGrid grid_;
    MessageBoxRecorder recorder_;
    // Refers into recorder_, so it has to be declared after it.
    std::vector<messagebox::Request>& boxes_ = recorder_.boxes;
};

TEST_F(QueryThroughOdbc, BracketedTableFiltersByEachKind)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * From  [Goods List]"), cn_, &grid_, true));
    EXPECT_EQ(Run(), 5);

    Select("cboTextField", u"name");
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("茶"));
    // Only 'coffee' lacks the character.
    EXPECT_EQ(Run(), 4);
    Child<TextBoxW>("txtText")->SetText(QString());

    Select("cboNumberField", u"price");
    Child<TextBoxW>("txtNumberFrom")->SetText(QStringLiteral("10"));
    Child<TextBoxW>("txtNumberEnd")->SetText(QStringLiteral("45.5"));
    // Both bounds are included: 12.5, 30 and 45.5 count, 8 and 120 do not.
    EXPECT_EQ(Run(), 3);
    Child<TextBoxW>("txtNumberFrom")->SetText(QString());
    Child<TextBoxW>("txtNumberEnd")->SetText(QString());

    Select("cboDateField", u"launched");
    Child<DTPicker>("dtpDTPickerFrom")->SetValue(runtime::ToOleDate(QDate(2024, 3, 5)));
    Child<DTPicker>("dtpDTPickerEnd")->SetValue(runtime::ToOleDate(QDate(2024, 3, 5)));
    EXPECT_EQ(Run(), 2); // the whole day
    // Entry 0 names no field, which drops the date criterion; the pickers may keep their values.
    List("cboDateField")->SetListIndex(0);

    Select("cboBooleanField", u"on_sale");
    Child<CheckBoxW>("chkBoolean")->SetValue(1);
    EXPECT_EQ(Run(), 3);
    EXPECT_TRUE(boxes_.empty());
    ASSERT_TRUE(driver_.last);
    // The recordset stands on its first row, and the mixed Chinese and ASCII name must come back
    // whole.
    EXPECT_EQ(driver_.last->Fields().Item(QStringLiteral("name")).Value().ToString(), QStringLiteral("绿茶 Green"));
}

} // namespace

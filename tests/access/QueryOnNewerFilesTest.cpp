// The control on files of Access 2010 and 2019: calculated columns and "Date/Time Extended" columns
// are listed under their kind and filter like stored ones.
#include "Fixtures.h"
#include "OleDate.h"
#include "QueryRunFixture.h"

#include <gtest/gtest.h>

using namespace ado;

namespace {

// Nothing is opened before a test starts: the two files differ, so each test calls Open first with
// the name of its own file.
class QueryOnNewerFiles : public QueryRunFixture {
protected:
    // Both files hold a table named Table1, so a single statement serves. ASSERT_TRUE leaves only
    // this helper; after a failed Init the test body still runs on.
    void Open(const char* file)
    {
        cn_ = std::make_shared<Connection>();
        cn_->Open(QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=")
                  + fixtures::AccessTestFile(QString::fromUtf8(file)));
        ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * From  [Table1]"), cn_, &grid_, true));
    }

    // Copies the items in list order. The tests ask only whether a name is contained, so neither
    // order nor further columns matter.
    QStringList Items(const char* list) const
    {
        QStringList items;
        ComboBoxW* box = driver_.List(list);
        for (int i = 0; i < box->ListCount(); ++i)
            items << box->List(i);
        return items;
    }

    // The grid's text in the column headed name, on the first row of data.
    QString FirstRowText(const QString& name) const
    {
        // Row 0 of the grid holds the headings and row 1 the first record. A missing heading
        // records a failure and yields an empty string, so the caller's comparison still runs.
        for (int col = 0; col < grid_.Cols(); ++col)
            if (grid_.TextMatrix(0, col) == name)
                return grid_.TextMatrix(1, col);
        ADD_FAILURE() << "no column " << name.toStdString();
        return QString();
    }

};

TEST_F(QueryOnNewerFiles, CalculatedColumnsAreListedUnderTheirResultKind)
{
    Open("calcFieldTestV2010.accdb");
    const QStringList text = Items("cboTextField"), numbers = Items("cboNumberField"),
                      yesNo = Items("cboBooleanField");
    for (const char16_t* name : {u"LastFirst", u"AllNames"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
    for (const char16_t* name : {u"LastFirstLen", u"MonthlySalary", u"WeeklySalary", u"SalaryTest", u"DecimalTest",
                                 u"FloatTest", u"BigNumTest"})
        EXPECT_TRUE(numbers.contains(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
    for (const char16_t* name : {u"IsRich", u"BoolTest"})
        EXPECT_TRUE(yesNo.contains(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();

    // The field is chosen before the box is ticked, because the box is enabled only while a yes/no
    // field is selected. Exactly one record may remain, which makes the first-row check below
    // unambiguous.
    driver_.Select("cboBooleanField", QStringLiteral("IsRich"));
    driver_.Child<CheckBoxW>("chkBoolean")->SetValue(1);
    EXPECT_EQ(driver_.Run(), 1);
    EXPECT_EQ(FirstRowText(QStringLiteral("LastFirst")), QStringLiteral("Wayne, Bruce"));
    EXPECT_TRUE(recorder_.boxes.empty());
}

TEST_F(QueryOnNewerFiles, ExtendedDatesFilterAsDatesAndReachTheGrid)
{
    Open("extDateTestV2019.accdb");
    ASSERT_TRUE(Items("cboDateField").contains(QStringLiteral("DateExt")));
    driver_.Select("cboDateField", QStringLiteral("DateExt"));
    // From and to name the same day and the date operator is still its default, BETWEEN, so the
    // range covers 14 June 2021 alone and must find four rows.
    driver_.Child<DTPicker>("dtpDTPickerFrom")->SetValue(runtime::ToOleDate(QDate(2021, 6, 14)));
    driver_.Child<DTPicker>("dtpDTPickerEnd")->SetValue(runtime::ToOleDate(QDate(2021, 6, 14)));
    EXPECT_EQ(driver_.Run(), 4);
    // The grid shows the extended date as it shows the plain one beside it.
    EXPECT_EQ(FirstRowText(QStringLiteral("DateExt")), FirstRowText(QStringLiteral("DateNormal")));
    EXPECT_TRUE(recorder_.boxes.empty());
}

} // namespace

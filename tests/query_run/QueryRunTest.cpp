#include "Fixtures.h"
#include "LabelW.h"
#include "LateBinding.h"
#include "MSFlexGrid.h"
#include "MessageBoxRecorder.h"
#include "Application.h"
#include "OleDate.h"
#include "Query.h"
#include "QueryDriver.h"
#include "VBFlexGrid.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ado;
using runtime::Variant;

namespace {

double Day(int y, int m, int d)
{
    return runtime::ToOleDate(QDate(y, m, d));
}

class QueryRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir_.path() + QStringLiteral("/产品.mdb");
        fixtures::MakeSqliteDatabase(path, {
            QStringLiteral("CREATE TABLE 产品 (编号 INTEGER, 名称 VARCHAR(40), 价格 DOUBLE, 上市日期 DATETIME, 在售 YESNO, "
                           "[Order Date] DATETIME, 备注 TEXT)"),
            QStringLiteral("INSERT INTO 产品 VALUES (1, '绿茶 Green', 12.5, '2024-03-05 00:00:00', 1, NULL, '100%纯'), "
                           "(2, '红茶', 30, '2024-03-05 23:59:59', 0, NULL, 'a_b'), "
                           "(3, '乌龙茶', 45.5, '2024-03-06 00:00:00', 1, NULL, NULL), "
                           "(4, 'coffee', 8, '2023-12-31 12:00:00', -1, NULL, 'x''y'), "
                           "(5, '茶 具', 120, NULL, 0, NULL, '--')"),
        });
        cn_ = fixtures::OpenSqlite(path, QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    }

    template <typename T> T* Child(const char* name) { return driver_.Child<T>(name); }
    ComboBoxW* List(const char* name) { return driver_.List(name); }
    QString Caption() { return Child<LabelW>("CountRst_LabelW")->Caption(); }
    qint64 Run() { return driver_.Run(); }
    void Select(const char* list, const char16_t* item) { driver_.Select(list, QString::fromUtf16(item)); }

    QTemporaryDir dir_;
    ConnectionPtr cn_;
    Query query_;
    QueryDriver driver_{query_};
    QStringList& events_ = driver_.events;
    RecordsetPtr& last_ = driver_.last;
    VBFlexGrid grid_;
    MessageBoxRecorder recorder_;
    std::vector<messagebox::Request>& boxes_ = recorder_.boxes;
};

TEST_F(QueryRun, PreconditionsStopTheRunWithTheirMessages)
{
    EXPECT_TRUE(query_.ExecQuery());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].prompt, QStringLiteral("请先设置BaseSQL属性"));
    EXPECT_EQ(boxes_[0].flags, 48);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("提示"));
    EXPECT_EQ(boxes_[0].timeoutMs, 2000);

    EXPECT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), nullptr, &grid_));
    EXPECT_TRUE(query_.ExecQuery());
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].prompt, QStringLiteral("请先设置数据库连接"));
    EXPECT_TRUE(events_.isEmpty());
}

TEST_F(QueryRun, WithoutCriteriaTheBaseStatementRunsAndTheGridShowsIt)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("  SELECT * From  [产品]; "), cn_, &grid_, true));
    EXPECT_EQ(Run(), 5);
    EXPECT_EQ(Caption(), QStringLiteral("共 5 条"));
    EXPECT_TRUE(Child<CommandButtonW>("btnExport")->isEnabled());
    EXPECT_EQ(events_, QStringList{QStringLiteral("executed")});
    EXPECT_EQ(grid_.DataSource(), last_);
    EXPECT_EQ(query_.CurrentResult(), last_);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(QueryRun, EachCriterionAloneFiltersAsItSays)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_));
    TextBoxW* text = Child<TextBoxW>("txtText");
    TextBoxW* from = Child<TextBoxW>("txtNumberFrom");
    TextBoxW* to = Child<TextBoxW>("txtNumberEnd");

    Select("cboTextField", u"名称");
    text->SetText(QStringLiteral("茶"));
    EXPECT_EQ(Run(), 4); // LIKE %茶%
    text->SetText(QStringLiteral("   "));
    EXPECT_EQ(Run(), 5); // blanks only: no criterion
    text->SetText(QStringLiteral("红茶"));
    List("cboTextOperator")->SetListIndex(0); // =
    EXPECT_EQ(Run(), 1);
    List("cboTextOperator")->SetListIndex(3); // NOT LIKE
    text->SetText(QStringLiteral("茶"));
    EXPECT_EQ(Run(), 1);
    Select("cboTextField", u"备注");
    List("cboTextOperator")->SetListIndex(2);
    text->SetText(QStringLiteral("%"));
    EXPECT_EQ(Run(), 4); // "%" itself matches anything not Null: the value is a pattern as the user wrote it
    text->SetText(QString());
    List("cboTextField")->SetListIndex(0);

    Select("cboNumberField", u"价格");
    from->SetText(QString());
    to->SetText(QStringLiteral("12.5"));
    EXPECT_EQ(Run(), 2); // BETWEEN 0 AND 12.5
    from->SetText(QStringLiteral("30"));
    to->SetText(QString());
    EXPECT_EQ(Run(), 1); // BETWEEN 30 AND 30
    List("cboNumberOperator")->SetListIndex(1); // >
    EXPECT_EQ(Run(), 2);
    from->SetText(QString());
    to->SetText(QStringLiteral("1"));
    EXPECT_EQ(Run(), 5); // ">" with an empty from-box: no criterion
    List("cboNumberField")->SetListIndex(0);

    Select("cboDateField", u"上市日期");
    Child<DTPicker>("dtpDTPickerFrom")->SetValue(Day(2024, 3, 5));
    Child<DTPicker>("dtpDTPickerEnd")->SetValue(Day(2024, 3, 5));
    EXPECT_EQ(Run(), 2); // the whole day, 00:00:00 to 23:59:59
    List("cboDateOperator")->SetListIndex(0); // =
    EXPECT_EQ(Run(), 1); // the from-date alone, time of day included
    List("cboDateField")->SetListIndex(0);

    Select("cboBooleanField", u"在售");
    Child<CheckBoxW>("chkBoolean")->SetValue(0);
    EXPECT_EQ(Run(), 2);
    Child<CheckBoxW>("chkBoolean")->SetValue(1);
    EXPECT_EQ(Run(), 3);
    Child<CheckBoxW>("chkBoolean")->SetValue(2);
    EXPECT_EQ(Run(), 2);
}

TEST_F(QueryRun, AllFourCriteriaComposeInOrderAndBindInOrder)
{
    // Criteria appended after ORDER BY make the database refuse the statement, so the error box
    // shows the whole composed text.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品 ORDER BY 编号"), cn_, &grid_));
    Select("cboTextField", u"名称");
    Child<TextBoxW>("txtText")->SetText(QStringLiteral(" 茶 "));
    Select("cboDateField", u"上市日期");
    Select("cboNumberField", u"价格");
    Child<TextBoxW>("txtNumberFrom")->SetText(QStringLiteral("1"));
    Select("cboBooleanField", u"在售");
    EXPECT_EQ(Run(), -1);
    ASSERT_EQ(boxes_.size(), 1u);
    const QString prompt = boxes_[0].prompt;
    EXPECT_TRUE(prompt.startsWith(u"查询错误 #")) << prompt.toStdString();
    EXPECT_TRUE(prompt.endsWith(QStringLiteral(
        "\r\nSQL: SELECT * FROM 产品 ORDER BY 编号 WHERE [名称] LIKE @p_名称 AND ([上市日期] >= @dFrom_上市日期) AND "
        "([上市日期] < @dTo_上市日期) AND [价格] BETWEEN @nFrom_价格 AND @nTo_价格 AND [在售] = @b_在售")))
        << prompt.toStdString();
    EXPECT_EQ(boxes_[0].flags, 48);
    EXPECT_EQ(boxes_[0].title, runtime::AppTitle());
    EXPECT_EQ(boxes_[0].timeoutMs, 0);
    EXPECT_EQ(Caption(), QStringLiteral("查询错误"));
    EXPECT_TRUE(events_.isEmpty());

    // The same criteria on a statement that takes them: values bound in the order of the text.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_));
    Select("cboTextField", u"名称");
    Select("cboNumberField", u"价格");
    Select("cboBooleanField", u"在售");
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("茶"));
    Child<TextBoxW>("txtNumberFrom")->SetText(QStringLiteral("10"));
    Child<TextBoxW>("txtNumberEnd")->SetText(QStringLiteral("50"));
    Child<CheckBoxW>("chkBoolean")->SetValue(1);
    EXPECT_EQ(Run(), 2);
}

TEST_F(QueryRun, BaseStatementWithWhereGetsTheCriteriaInsideParentheses)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品 where 编号 >= 1"), cn_, &grid_));
    Select("cboTextField", u"名称");
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("绿"));
    EXPECT_EQ(Run(), 1);
}

TEST_F(QueryRun, ErrorPathShowsTheSignedNumberAndKeepsThePreviousResult)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_, true));
    EXPECT_EQ(Run(), 5);
    const RecordsetPtr before = query_.CurrentResult();
    // An "@" in the host's statement, even inside a literal, names a parameter that no criterion supplies.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品 WHERE 名称 <> '@最小'"), cn_, &grid_, true));
    EXPECT_EQ(Run(), -1);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].prompt.startsWith(QStringLiteral("查询错误 #-2147220504: 缺少参数: 最小\r\nSQL: ")))
        << boxes_[0].prompt.toStdString();
    EXPECT_EQ(Caption(), QStringLiteral("查询错误"));
    EXPECT_EQ(query_.CurrentResult(), before);
    EXPECT_EQ(grid_.DataSource(), before);
    EXPECT_TRUE(Child<CommandButtonW>("btnExport")->isEnabled());

    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_, true));
    EXPECT_EQ(Run(), 5); // still usable
}

// Columns whose names the parameter scan would cut (a blank, an emoji) filter like any other.
TEST_F(QueryRun, ColumnsNamedWithBlanksOrEmojiCanBeFiltered)
{
    fixtures::RunSql(dir_.path() + QStringLiteral("/产品.mdb"),
                     {QStringLiteral("CREATE TABLE 资产 ([Asset Category] VARCHAR(20), [🔑] INTEGER, [📦 日期] DATETIME, "
                                     "[In Stock] YESNO)"),
                      QStringLiteral("INSERT INTO 资产 VALUES ('Tools', 1, '2024-03-05 10:00:00', 1), "
                                     "('Cars', 2, '2024-03-06 10:00:00', 0), ('Tools', 3, '2024-03-07 10:00:00', 0)")});
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 资产"), cn_, &grid_));
    Select("cboTextField", u"Asset Category");
    List("cboTextOperator")->SetListIndex(0); // =
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("Tools"));
    EXPECT_EQ(Run(), 2);
    Select("cboNumberField", u"🔑");
    Child<TextBoxW>("txtNumberFrom")->SetText(QStringLiteral("2"));
    Child<TextBoxW>("txtNumberEnd")->SetText(QStringLiteral("3"));
    EXPECT_EQ(Run(), 1);
    List("cboTextField")->SetListIndex(0);
    Select("cboDateField", u"📦 日期");
    Child<DTPicker>("dtpDTPickerFrom")->SetValue(Day(2024, 3, 5));
    Child<DTPicker>("dtpDTPickerEnd")->SetValue(Day(2024, 3, 6));
    EXPECT_EQ(Run(), 1);
    Select("cboBooleanField", u"In Stock");
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(boxes_.empty()) << boxes_[0].prompt.toStdString();
}

TEST_F(QueryRun, HostileTextIsBoundAndNeverChangesTheStatement)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_));
    Select("cboTextField", u"备注");
    List("cboTextOperator")->SetListIndex(0);
    const QString loneSurrogate = QString(QChar(0)) + QChar(0xD800) + QStringLiteral("😀");
    const QString hostileTexts[] = {QStringLiteral("x'y"), QStringLiteral("--"), QStringLiteral("'; DROP TABLE 产品; --"),
                                    QStringLiteral("] OR 1=1 --"), loneSurrogate};
    for (const QString& hostile : hostileTexts) {
        Child<TextBoxW>("txtText")->SetText(hostile);
        const qint64 expected = hostile == u"x'y" || hostile == u"--" ? 1 : 0;
        EXPECT_EQ(Run(), expected) << hostile.toStdString();
    }
    List("cboTextField")->SetListIndex(0);
    EXPECT_EQ(Run(), 5);
}

TEST_F(QueryRun, ExportButtonFollowsTheCountAndTheSwitchAtEachRun)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品 WHERE 编号 > 99"), cn_, &grid_, true));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Caption(), QStringLiteral("共 0 条"));
    EXPECT_FALSE(Child<CommandButtonW>("btnExport")->isEnabled());
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_));
    EXPECT_EQ(Run(), 5);
    EXPECT_FALSE(Child<CommandButtonW>("btnExport")->isEnabled());
    query_.SetAllowExport(true);
    EXPECT_FALSE(Child<CommandButtonW>("btnExport")->isEnabled());
    EXPECT_EQ(Run(), 5);
    EXPECT_TRUE(Child<CommandButtonW>("btnExport")->isEnabled());
}

TEST_F(QueryRun, HandlerOfQueryExecutedMayReplaceTheResult)
{
    auto other = std::make_shared<Recordset>();
    other->SetCursorLocation(adUseClient);
    other->Open(QStringLiteral("SELECT 名称 FROM 产品 WHERE 编号 = 1"), cn_, adOpenStatic, adLockBatchOptimistic);
    QObject::connect(&query_, &Query::QueryExecuted, [&](RecordsetPtr& rs) { rs = other; });
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_));
    query_.ExecQuery();
    EXPECT_EQ(query_.CurrentResult(), other);
}

TEST_F(QueryRun, ClearResetsTheCriteriaRaisesClearedThenRunsAgain)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_));
    Select("cboTextField", u"名称");
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("茶"));
    Select("cboBooleanField", u"在售");
    Child<CheckBoxW>("chkBoolean")->SetValue(1);
    List("cboDateOperator")->SetListIndex(0);
    Child<DTPicker>("dtpDTPickerFrom")->SetValue(Day(2000, 1, 1));
    events_.clear();
    Child<CommandButtonW>("btnClear")->click();
    EXPECT_EQ(events_, (QStringList{QStringLiteral("cleared"), QStringLiteral("executed")}));
    EXPECT_EQ(last_->RecordCount(), 5);
    EXPECT_EQ(List("cboTextField")->ListIndex(), 0);
    EXPECT_EQ(List("cboBooleanField")->ListIndex(), 0);
    EXPECT_EQ(Child<TextBoxW>("txtText")->Text(), QString());
    EXPECT_EQ(Child<CheckBoxW>("chkBoolean")->Value(), 0);
    EXPECT_EQ(List("cboTextOperator")->Text(), QStringLiteral("LIKE"));
    EXPECT_EQ(List("cboDateOperator")->Text(), QStringLiteral("BETWEEN"));
    EXPECT_EQ(List("cboNumberOperator")->Text(), QStringLiteral("BETWEEN"));
    EXPECT_EQ(Child<DTPicker>("dtpDTPickerFrom")->Value(), runtime::Today());
}

TEST_F(QueryRun, InitRefusesAGridOfAnotherClassAndKeepsTheOldOne)
{
    QLabel label;
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_));
    EXPECT_FALSE(query_.Init(QStringLiteral("SELECT 名称 FROM 产品"), cn_, &label, true));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].prompt, QStringLiteral("不支持的控件类型：QLabel"));
    EXPECT_EQ(boxes_[0].flags, 48);
    EXPECT_EQ(boxes_[0].timeoutMs, 2000);
    EXPECT_TRUE(query_.AllowExport());
    EXPECT_EQ(Run(), 5);
    EXPECT_EQ(grid_.DataSource(), last_);
    EXPECT_EQ(last_->Fields().Count(), 1);
    EXPECT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_));
    EXPECT_EQ(Run(), 5);
    EXPECT_EQ(grid_.DataSource(), last_);
}

TEST_F(QueryRun, HandFilledGridReceivesTextsAndANarrowFirstColumn)
{
    MSFlexGrid flex;
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT 编号, 名称, 上市日期 FROM 产品 ORDER BY 编号"), cn_, &flex));
    EXPECT_EQ(Run(), 5);
    EXPECT_EQ(runtime::GetByName(&flex, "Rows").toInt(), 6);
    EXPECT_EQ(runtime::CallByName(&flex, "TextMatrix", {0, 2}).toString(), QStringLiteral("名称"));
    EXPECT_EQ(runtime::CallByName(&flex, "TextMatrix", {1, 3}).toString(), QStringLiteral("2024-03-05 00:00:00"));
    EXPECT_EQ(runtime::CallByName(&flex, "ColWidth", {0}).toInt(), 210);
    EXPECT_TRUE(last_->Eof());
}

} // namespace

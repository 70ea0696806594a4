/*
 * Drives the query control as a user would, picking fields, typing values and clicking buttons,
 * and checks the records, captions, message boxes and events that follow from real statements on
 * temporary SQLite databases. A fixture's SetUp builds the database and the connection; a test
 * then relies on Init, sets criteria through the named child controls and calls Run(), which gives
 * the record count or -1 when the query failed. The first group works on one connection with CJK
 * names, the last repeats a table of criteria over several kinds of connection. Database and
 * control are new for each test, so nothing carries over.
 */
#include "Application.h"
#include "Fixtures.h"
#include "LateBinding.h"
#include "MSFlexGrid.h"
#include "OleDate.h"
#include "QueryRunFixture.h"

#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace ado;
using runtime::Variant;

namespace {

double Day(int y, int m, int d)
{
    return runtime::ToOleDate(QDate(y, m, d));
}

// The control on an SQLite file under the Jet provider's name, with CJK table and column names.
class QueryRun : public QueryRunFixture {
protected:
    // Opens the connection but leaves Init to the tests, because some of them need a control
    // without a statement or without a connection.
    void SetUp() override
    {
        const QString path = dir_.path() + QStringLiteral("/产品.mdb");
        // The records sit on the edges that the criteria must get right: the first and the last
        // second of 5 March, midnight of 6 March, a missing date, a yes stored as 1 and as -1, and
        // remarks holding a percent sign, an underscore, a quote and a double dash. Changing a
        // record changes the counts expected further down.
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

    QTemporaryDir dir_;
};

TEST_F(QueryRun, PreconditionsStopTheRunWithTheirMessages)
{
    // Before Init both the statement and the connection are missing. Only the message about the
    // statement appears, so it is checked first and the run stops there.
    EXPECT_TRUE(query_.ExecQuery());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].prompt, QStringLiteral("请先设置BaseSQL属性"));
    EXPECT_EQ(boxes_[0].flags, 48);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("提示"));
    EXPECT_EQ(boxes_[0].timeoutMs, 2000);

    // Init accepts a null connection; the lack of it is reported when the query is run. ExecQuery
    // returns true in both cases, so the boxes and the absent events are what show that nothing
    // ran.
    EXPECT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), nullptr, &grid_));
    EXPECT_TRUE(query_.ExecQuery());
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].prompt, QStringLiteral("请先设置数据库连接"));
    EXPECT_TRUE(events_.isEmpty());
}

TEST_F(QueryRun, WithoutCriteriaTheBaseStatementRunsAndTheGridShowsIt)
{
    // Surplus blanks, brackets and a closing semicolon are left for the database to read. That
    // works because without criteria nothing is appended after the semicolon.
    ASSERT_TRUE(query_.Init(QStringLiteral("  SELECT * From  [产品]; "), cn_, &grid_, true));
    EXPECT_EQ(Run(), 5);
    EXPECT_EQ(Caption(), QStringLiteral("共 5 条"));
    EXPECT_TRUE(Child<CommandButtonW>("btnExport")->isEnabled());
    EXPECT_EQ(events_, QStringList{QStringLiteral("executed")});
    // The grid, CurrentResult and last_ must share one recordset object, not hold equal copies.
    EXPECT_EQ(grid_.DataSource(), last_);
    EXPECT_EQ(query_.CurrentResult(), last_);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(QueryRun, AllFourCriteriaComposeInOrderAndBindInOrder)
{
    // Criteria appended after ORDER BY make the database refuse the statement, so the error box
    // shows the whole composed text.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品 ORDER BY 编号"), cn_, &grid_));
    // The operators are left as Init set them, which gives LIKE for the text and BETWEEN for date
    // and number. The unticked box composes "=".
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
    // The message shows parameter names and none of the values typed, since the values travel
    // beside the statement and not inside it.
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
    // Init put the lists back to their empty item, so the fields are chosen again. The date is
    // left out this time.
    Select("cboTextField", u"名称");
    Select("cboNumberField", u"价格");
    Select("cboBooleanField", u"在售");
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("茶"));
    Child<TextBoxW>("txtNumberFrom")->SetText(QStringLiteral("10"));
    Child<TextBoxW>("txtNumberEnd")->SetText(QStringLiteral("50"));
    Child<CheckBoxW>("chkBoolean")->SetValue(1);
    // 茶 is in the names of records 1, 2, 3 and 5; a price from 10 to 50 leaves 1, 2 and 3; the
    // tick leaves 1 and 3.
    EXPECT_EQ(Run(), 2);
}

TEST_F(QueryRun, BaseStatementWithWhereGetsTheCriteriaInsideParentheses)
{
    // The lower-case keyword has to be recognised, otherwise a second WHERE would be appended and
    // the database would refuse the statement. The first condition holds for all five records, so
    // the text alone narrows them to one.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品 where 编号 >= 1"), cn_, &grid_));
    Select("cboTextField", u"名称");
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("绿"));
    EXPECT_EQ(Run(), 1);
}

TEST_F(QueryRun, ErrorPathShowsTheSignedNumberAndKeepsThePreviousResult)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_, true));
    EXPECT_EQ(Run(), 5);
    // Held as a pointer so that the checks after the failure can tell the same recordset from a
    // newly opened one.
    const RecordsetPtr before = query_.CurrentResult();
    // An "@" in the host's statement, even inside a literal, names a parameter that no criterion supplies.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品 WHERE 名称 <> '@最小'"), cn_, &grid_, true));
    EXPECT_EQ(Run(), -1);
    ASSERT_EQ(boxes_.size(), 1u);
    // The number is printed as a signed value, hence the minus. The text after it names the
    // parameter without its "@".
    EXPECT_TRUE(boxes_[0].prompt.startsWith(QStringLiteral("查询错误 #-2147220504: 缺少参数: 最小\r\nSQL: ")))
        << boxes_[0].prompt.toStdString();
    EXPECT_EQ(Caption(), QStringLiteral("查询错误"));
    // A failed run changes the caption and nothing else: the result, the grid and the export
    // button still belong to the five records of the run before, although Init was called in
    // between.
    EXPECT_EQ(query_.CurrentResult(), before);
    EXPECT_EQ(grid_.DataSource(), before);
    EXPECT_TRUE(Child<CommandButtonW>("btnExport")->isEnabled());

    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_, true));
    EXPECT_EQ(Run(), 5); // still usable
}

// Columns whose names the parameter scan would cut (a blank, an emoji) filter like any other.
TEST_F(QueryRun, ColumnsNamedWithBlanksOrEmojiCanBeFiltered)
{
    // Adds a second table to the file that SetUp has already opened through cn_, so the control
    // sees it on the same connection.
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
    // The text criterion is still set, so both apply: numbers 2 and 3 belong to Cars and Tools,
    // and only the Tools record remains.
    Select("cboNumberField", u"🔑");
    Child<TextBoxW>("txtNumberFrom")->SetText(QStringLiteral("2"));
    Child<TextBoxW>("txtNumberEnd")->SetText(QStringLiteral("3"));
    EXPECT_EQ(Run(), 1);
    // Choosing the empty item switches the criterion off even though "Tools" still stands in the
    // text box.
    List("cboTextField")->SetListIndex(0);
    Select("cboDateField", u"📦 日期");
    Child<DTPicker>("dtpDTPickerFrom")->SetValue(Day(2024, 3, 5));
    Child<DTPicker>("dtpDTPickerEnd")->SetValue(Day(2024, 3, 6));
    // 5 to 6 March covers records 1 and 2, and the number range that is still set leaves record 2.
    // That one is not in stock, so the unticked box below keeps the count at 1.
    EXPECT_EQ(Run(), 1);
    Select("cboBooleanField", u"In Stock");
    EXPECT_EQ(Run(), 1);
    // The message part is evaluated only when the check fails, which means there is a box to read;
    // boxes_[0] is not touched while the list is empty.
    EXPECT_TRUE(boxes_.empty()) << boxes_[0].prompt.toStdString();
}

// The texts hold quotes, comment signs, a closing bracket and a second statement. Bound as values
// they can only be compared with the remarks, so two of them find the record with exactly that
// remark and the others find none.
TEST_F(QueryRun, HostileTextIsBoundAndNeverChangesTheStatement)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_));
    Select("cboTextField", u"备注");
    // Index 0 is "=", so the remark must equal the text. With the default LIKE the text would be
    // wrapped in percent signs and the counts would differ.
    List("cboTextOperator")->SetListIndex(0);
    // A null character, half a surrogate pair and a complete emoji: not well-formed UTF-16, so
    // this covers a value that cannot be converted cleanly. It must find nothing and still not
    // fail the run.
    const QString loneSurrogate = QString(QChar(0)) + QChar(0xD800) + QStringLiteral("😀");
    const QString hostileTexts[] = {QStringLiteral("x'y"), QStringLiteral("--"), QStringLiteral("'; DROP TABLE 产品; --"),
                                    QStringLiteral("] OR 1=1 --"), loneSurrogate};
    for (const QString& hostile : hostileTexts) {
        Child<TextBoxW>("txtText")->SetText(hostile);
        const qint64 expected = hostile == u"x'y" || hostile == u"--" ? 1 : 0;
        EXPECT_EQ(Run(), expected) << hostile.toStdString();
    }
    List("cboTextField")->SetListIndex(0);
    // With the criterion off all five records are back, so the table came through the loop
    // unchanged.
    EXPECT_EQ(Run(), 5);
}

TEST_F(QueryRun, ExportButtonFollowsTheCountAndTheSwitchAtEachRun)
{
    // The switch is on here and the count is 0, so the button must stay disabled: it needs both
    // the switch and at least one record.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品 WHERE 编号 > 99"), cn_, &grid_, true));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Caption(), QStringLiteral("共 0 条"));
    EXPECT_FALSE(Child<CommandButtonW>("btnExport")->isEnabled());
    // The fourth argument is left out, which turns the switch off again; five records alone do not
    // enable the button.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_, &grid_));
    EXPECT_EQ(Run(), 5);
    EXPECT_FALSE(Child<CommandButtonW>("btnExport")->isEnabled());
    // Setting the switch does not touch the button by itself. The state is worked out at the end
    // of a run, so it takes another Run() to show.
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
    // The signal passes the recordset pointer by reference. What the handler stores in it is what
    // the control keeps as its result, so the signal has to be raised before the result is stored
    // for good.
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
    // Moves the operator and the date away from their defaults, so that the checks after the click
    // prove a reset and not merely an untouched control.
    List("cboDateOperator")->SetListIndex(0);
    Child<DTPicker>("dtpDTPickerFrom")->SetValue(Day(2000, 1, 1));
    // Drops whatever was recorded so far, leaving only the events that the click raises.
    events_.clear();
    Child<CommandButtonW>("btnClear")->click();
    // QueryCleared comes before QueryExecuted: a handler of the first is called before the new run
    // has finished. The click runs the query by itself, with no further call needed.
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

// Only the grid is refused. The statement and the export switch from the same call are taken over
// although Init returns false, as the one-column result and AllowExport show.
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
    // Leaving the grid out is no error and does not detach the old one either, so the next run
    // still fills it.
    EXPECT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 产品"), cn_));
    EXPECT_EQ(Run(), 5);
    EXPECT_EQ(grid_.DataSource(), last_);
}

// This grid is filled cell by cell instead of being given the recordset as a data source. Row 0
// holds the field names and column 0 is the narrow one, so the second field stands in column 2 and
// the first record in row 1.
TEST_F(QueryRun, HandFilledGridReceivesTextsAndANarrowFirstColumn)
{
    MSFlexGrid flex;
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT 编号, 名称, 上市日期 FROM 产品 ORDER BY 编号"), cn_, &flex));
    EXPECT_EQ(Run(), 5);
    // Five records and the header row.
    EXPECT_EQ(runtime::GetByName(&flex, "Rows").toInt(), 6);
    EXPECT_EQ(runtime::CallByName(&flex, "TextMatrix", {0, 2}).toString(), QStringLiteral("名称"));
    // The date is written as text with its time of day, even at midnight.
    EXPECT_EQ(runtime::CallByName(&flex, "TextMatrix", {1, 3}).toString(), QStringLiteral("2024-03-05 00:00:00"));
    EXPECT_EQ(runtime::CallByName(&flex, "ColWidth", {0}).toInt(), 210);
    // Filling the cells walks through the recordset and leaves it after its last record; a handler
    // that wants to read it must move back first.
    EXPECT_TRUE(last_->Eof());
}

// The same goods on each backend that runs the control's statements: an SQLite file through the
// SQLite provider, under the Jet provider's name and through SQLite's ODBC driver. That driver has
// only the narrow API, and the driver manager's conversion for it keeps only ASCII in names and
// statements, so the names are ASCII; the values travel as UTF-16 and keep every character.
struct Backend {
    const char* name;
    // A function rather than an open connection, because the file exists only once SetUp has
    // created it, anew for each test.
    std::function<ado::ConnectionPtr(const QString& path)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Backend. Without it a failing test would print the parameter as raw bytes.
void PrintTo(const Backend& backend, std::ostream* os)
{
    *os << backend.name;
}

const Backend kBackends[] = {
    {"SQLite", [](const QString& path) { return fixtures::OpenSqlite(path); }},
    {"JetOnSqliteFile",
     [](const QString& path) { return fixtures::OpenSqlite(path, QStringLiteral("Microsoft.Jet.OLEDB.4.0")); }},
    {"OdbcSqlite3",
     [](const QString& path) {
         auto cn = std::make_shared<Connection>();
         // Needs an ODBC driver registered under the name SQLite3 on the machine that runs the
         // tests.
         cn->Open(QStringLiteral("Driver={SQLite3};Database=") + path);
         return cn;
     }},
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one of QueryRunFixture.
class QueryOnBackend : public QueryRunFixture, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override
    {
        const QString path = dir_.path() + QStringLiteral("/goods.db");
        // The blank in the table name makes the brackets necessary in every statement that uses
        // it. The column types matter as well, since the control sorts the columns into its text,
        // date, number and yes/no lists.
        fixtures::MakeSqliteDatabase(path, {
            QStringLiteral("CREATE TABLE [Goods List] (id INTEGER, name VARCHAR(40), price DOUBLE, launched DATETIME, "
                           "on_sale BIT, note TEXT)"),
            QStringLiteral("INSERT INTO [Goods List] VALUES (1, '绿茶 Green', 12.5, '2024-03-05 00:00:00', 1, '100%纯'), "
                           "(2, '红茶', 30, '2024-03-05 23:59:59', 0, 'a_b'), "
                           "(3, '乌龙茶', 45.5, '2024-03-06 00:00:00', 1, NULL), "
                           "(4, 'coffee', 8, '2023-12-31 12:00:00', -1, 'x''y'), "
                           "(5, '茶 具', 120, NULL, 0, '--')"),
        });
        cn_ = GetParam().open(path);
        // Init belongs to SetUp here because all the tests use the same statement. If the ASSERT
        // fails, GoogleTest skips the test body.
        ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * From  [Goods List]"), cn_, &grid_, true));
    }

    QTemporaryDir dir_;
};

// One criterion set on a cleared bar, and the records it leaves.
struct Criterion {
    const char* name;
    // Receives the driver of the control, so one table of criteria can serve the control of any
    // backend.
    std::function<void(QueryDriver&)> set;
    // Worked out from the five goods. For example "number >" with 30 leaves 45.5 and 120, and
    // "date >" 5 March leaves 23:59:59 of that day and 6 March; the record without a date matches
    // no date criterion.
    qint64 expected;
};

void SetText(QueryDriver& bar, const char* box, const QString& text)
{
    bar.Child<TextBoxW>(box)->SetText(text);
}

// A negative op leaves the operator alone, which after a click on Clear is LIKE. Such an entry
// therefore tests the default too.
void TextCriterion(QueryDriver& bar, const char* field, int op, const QString& text)
{
    bar.Select("cboTextField", QString::fromLatin1(field));
    if (op >= 0)
        bar.List("cboTextOperator")->SetListIndex(op);
    SetText(bar, "txtText", text);
}

// Both boxes are written even when one of them is empty, so no bound from elsewhere can slip in. A
// negative op keeps BETWEEN.
void NumberCriterion(QueryDriver& bar, int op, const QString& from, const QString& to)
{
    bar.Select("cboNumberField", QStringLiteral("price"));
    if (op >= 0)
        bar.List("cboNumberOperator")->SetListIndex(op);
    SetText(bar, "txtNumberFrom", from);
    SetText(bar, "txtNumberEnd", to);
}

// The end date is set for single operators as well, although they use only the start; a negative
// op keeps BETWEEN.
void DateCriterion(QueryDriver& bar, int op, QDate from, QDate to)
{
    bar.Select("cboDateField", QStringLiteral("launched"));
    if (op >= 0)
        bar.List("cboDateOperator")->SetListIndex(op);
    bar.Child<DTPicker>("dtpDTPickerFrom")->SetValue(runtime::ToOleDate(from));
    bar.Child<DTPicker>("dtpDTPickerEnd")->SetValue(runtime::ToOleDate(to));
}

// Takes 0, 1 or 2 as the check box does; 2 is the grey state, which filters like 0.
void YesNoCriterion(QueryDriver& bar, int check)
{
    bar.Select("cboBooleanField", QStringLiteral("on_sale"));
    bar.Child<CheckBoxW>("chkBoolean")->SetValue(check);
}

// Operator indices: text = <> LIKE NOT LIKE; number = > >= < <= <> BETWEEN; date = > >= < <= BETWEEN.
const Criterion kCriteria[] = {
    {"none", [](QueryDriver&) {}, 5},
    {"text LIKE", [](QueryDriver& b) { TextCriterion(b, "name", -1, QStringLiteral("茶")); }, 4},
    {"text of blanks only is no criterion", [](QueryDriver& b) { TextCriterion(b, "name", -1, QStringLiteral("   ")); }, 5},
    {"text =", [](QueryDriver& b) { TextCriterion(b, "name", 0, QStringLiteral("红茶")); }, 1},
    {"text NOT LIKE", [](QueryDriver& b) { TextCriterion(b, "name", 3, QStringLiteral("茶")); }, 1},
    // "%" itself matches anything not Null: the value is a pattern as the user wrote it.
    {"text LIKE %", [](QueryDriver& b) { TextCriterion(b, "note", -1, QStringLiteral("%")); }, 4},
    {"number BETWEEN 0 and the end", [](QueryDriver& b) { NumberCriterion(b, -1, QString(), QStringLiteral("12.5")); }, 2},
    {"number BETWEEN the start and itself", [](QueryDriver& b) { NumberCriterion(b, -1, QStringLiteral("30"), QString()); }, 1},
    {"number BETWEEN start and end", [](QueryDriver& b) { NumberCriterion(b, -1, QStringLiteral("10"), QStringLiteral("45.5")); }, 3},
    {"number >", [](QueryDriver& b) { NumberCriterion(b, 1, QStringLiteral("30"), QString()); }, 2},
    {"number > with an empty start is no criterion", [](QueryDriver& b) { NumberCriterion(b, 1, QString(), QStringLiteral("1")); }, 5},
    // The whole day, 00:00:00 to 23:59:59.
    {"date BETWEEN", [](QueryDriver& b) { DateCriterion(b, -1, QDate(2024, 3, 5), QDate(2024, 3, 5)); }, 2},
    // The start date alone, time of day included.
    {"date =", [](QueryDriver& b) { DateCriterion(b, 0, QDate(2024, 3, 5), QDate(2024, 3, 5)); }, 1},
    {"date >", [](QueryDriver& b) { DateCriterion(b, 1, QDate(2024, 3, 5), QDate(2024, 3, 5)); }, 2},
    {"date <=", [](QueryDriver& b) { DateCriterion(b, 4, QDate(2024, 3, 5), QDate(2024, 3, 5)); }, 2},
    {"yes/no not ticked", [](QueryDriver& b) { YesNoCriterion(b, 0); }, 2},
    {"yes/no ticked", [](QueryDriver& b) { YesNoCriterion(b, 1); }, 3},
    {"yes/no grey counts as not ticked", [](QueryDriver& b) { YesNoCriterion(b, 2); }, 2},
};

TEST_P(QueryOnBackend, EachCriterionAloneFiltersAsItSays)
{
    for (const Criterion& c : kCriteria) {
        SCOPED_TRACE(c.name);
        // Puts lists, boxes and operators back to their defaults, without which the criteria of
        // earlier entries would pile up. The click also runs a query, but Run() below gives the
        // count of its own run.
        Child<CommandButtonW>("btnClear")->click();
        c.set(driver_);
        EXPECT_EQ(Run(), c.expected);
    }
    // Checked once after the loop: a refused statement in any entry, or in the run that Clear
    // starts, would have left a box.
    EXPECT_TRUE(boxes_.empty());
}

// The filter text is plain ASCII while the value it finds also holds CJK characters, so a backend
// that loses characters on the way back fails here and not in the search.
TEST_P(QueryOnBackend, ResultValuesKeepEveryCharacter)
{
    Select("cboTextField", u"name");
    Child<TextBoxW>("txtText")->SetText(QStringLiteral("Green"));
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(last_->Fields().Item(QStringLiteral("name")).Value().ToString(), QStringLiteral("绿茶 Green"));
    EXPECT_EQ(grid_.DataSource(), last_);
}

// The generated name becomes part of the test name, where GoogleTest accepts only letters, digits
// and underscores and wants no duplicates. A new backend therefore needs a name without blanks.
INSTANTIATE_TEST_SUITE_P(Backends, QueryOnBackend, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

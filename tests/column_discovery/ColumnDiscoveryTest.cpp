/*
 * Checks how the columns of a query are sorted into the bar's text, number, date and yes/no lists.
 * Two plain mappings come first, from ADO type code to kind and from connection string to database
 * type; the rest drives the Query control on a temporary SQLite database. Init probes the
 * statement for its columns unless the host has handed over a recordset with SetFieldRecordset,
 * which then feeds the lists until it is replaced by null. Text columns get a second look at the
 * type their table declares, and that can move them to the date list.
 */
#include "ColumnDiscovery.h"
#include "Fixtures.h"
#include "MessageBoxRecorder.h"
#include "Query.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace querybar;
using namespace ado;

namespace {

TEST(FieldKinds, ByAdoType)
{
    struct Case { int type; FieldKind kind; };
    // The numbers are ADO data type codes. Other stands for types that exist but fit none of the
    // four lists, such as 205 for long binary; None stands for codes that give no kind at all. The
    // array flag 8192 must not be masked away: 8192 | 3 is an array of integers and yields None,
    // although 3 alone is a number.
    const Case cases[] = {
        {8, FieldKindText}, {72, FieldKindText}, {129, FieldKindText}, {130, FieldKindText}, {200, FieldKindText},
        {201, FieldKindText}, {202, FieldKindText}, {203, FieldKindText},
        {2, FieldKindNumber}, {3, FieldKindNumber}, {4, FieldKindNumber}, {5, FieldKindNumber}, {6, FieldKindNumber},
        {10, FieldKindNumber}, {14, FieldKindNumber}, {16, FieldKindNumber}, {17, FieldKindNumber}, {18, FieldKindNumber},
        {19, FieldKindNumber}, {20, FieldKindNumber}, {21, FieldKindNumber}, {64, FieldKindNumber}, {131, FieldKindNumber},
        {139, FieldKindNumber},
        {7, FieldKindDate}, {133, FieldKindDate}, {134, FieldKindDate}, {135, FieldKindDate},
        {11, FieldKindBoolean},
        {9, FieldKindOther}, {12, FieldKindOther}, {13, FieldKindOther}, {128, FieldKindOther}, {132, FieldKindOther},
        {136, FieldKindOther}, {138, FieldKindOther}, {204, FieldKindOther}, {205, FieldKindOther},
        {0, FieldKindNone}, {8192, FieldKindNone}, {8192 | 3, FieldKindNone}, {-1, FieldKindNone}, {1, FieldKindNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFieldKind(c.type), c.kind) << c.type;
}

TEST(DatabaseTypes, ByMarkersInTheConnectionString)
{
    struct Case { const char16_t* text; const char16_t* type; };
    // Markers are found regardless of case, as .ACCDB shows. Access markers win over those of SQL
    // Server: a string with sqloledb whose data source ends in .mdb counts as ACCESS. A string
    // without a marker, the empty one included, gives UNKNOWN.
    const Case cases[] = {
        {u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/x/Test.mdb", u"ACCESS"},
        {u"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/x/a.ACCDB", u"ACCESS"},
        {u"Provider='sqloledb';Data Source='1.2.3.4,32022';Initial Catalog='Northwind'", u"SQLSERVER"},
        {u"Driver={SQL Server};SERVER=host", u"SQLSERVER"},
        {u"Provider=sqloledb;Data Source=/backup/old.mdb", u"ACCESS"},
        {u"Provider=SQLite;Data Source=/x/a.db", u"UNKNOWN"},
        {u"", u"UNKNOWN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDatabaseType(QString::fromUtf16(c.text)), QString::fromUtf16(c.type));
}

// The control on a real database: the four field lists and their rows after a fill.
class FieldLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = dir_.path() + QStringLiteral("/kinds.sqlite");
        // Column order matters, because tests compare list order and the ordinals kept as item
        // data: 客户 is column 1 and OrderDate column 13, counted from 0. 照片 is binary and must turn
        // up in no list. 文本日期 is declared as text here, so only a catalogue that says otherwise
        // can make it a date.
        fixtures::MakeSqliteDatabase(path_, {
            QStringLiteral("CREATE TABLE 订单 (编号 INTEGER, 客户 VARCHAR(30), 备注 MEMO, 代码 CHAR(4), 金额 CURRENCY, "
                           "数量 SHORT, 折扣 DOUBLE, 订单日期 DATETIME, 已付款 YESNO, 照片 LONGBINARY, name VARCHAR(10), "
                           "NAME2 INTEGER, [Order] VARCHAR(10), OrderDate DATETIME, 文本日期 VARCHAR(19))"),
            QStringLiteral("INSERT INTO 订单 (编号, 客户, 订单日期, 已付款) VALUES (1, '甲', '2024-01-02 03:04:05', 1)"),
            QStringLiteral("CREATE TABLE 明细 (编号 INTEGER, 产品 VARCHAR(20))"),
        });
        // The provider name passed in is Jet's, although the file behind it is SQLite.
        cn_ = fixtures::OpenSqlite(path_, QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    }

    ComboBoxW* List(const char* name) { return query_.findChild<ComboBoxW*>(QString::fromLatin1(name)); }
    // Returns the items as they stand, with the blank one at index 0, so expected lists begin with
    // an empty string.
    QStringList Items(const char* name)
    {
        QStringList items;
        for (int i = 0; i < List(name)->ListCount(); ++i)
            items.append(List(name)->List(i));
        return items;
    }

    // Declared first and therefore destroyed last: the control and the connection are gone before
    // the directory and its database file are removed.
    QTemporaryDir dir_;
    QString path_;
    ConnectionPtr cn_;
    Query query_;
    MessageBoxRecorder recorder_;
};

TEST_F(FieldLists, ColumnsLandInTheListOfTheirKind)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 订单"), cn_));
    EXPECT_EQ(Items("cboTextField"), (QStringList{QString(), QStringLiteral("客户"), QStringLiteral("备注"),
                                                  QStringLiteral("代码"), QStringLiteral("name"), QStringLiteral("Order"),
                                                  QStringLiteral("文本日期")}));
    EXPECT_EQ(Items("cboNumberField"), (QStringList{QString(), QStringLiteral("编号"), QStringLiteral("金额"),
                                                    QStringLiteral("数量"), QStringLiteral("折扣"), QStringLiteral("NAME2")}));
    EXPECT_EQ(Items("cboDateField"), (QStringList{QString(), QStringLiteral("订单日期"), QStringLiteral("OrderDate")}));
    EXPECT_EQ(Items("cboBooleanField"), (QStringList{QString(), QStringLiteral("已付款")}));
    // Item data is the column's ordinal in the query, not its place in the list: OrderDate is item
    // 2 of the date list but column 13 of the table.
    EXPECT_EQ(List("cboTextField")->ItemData(1), 1);
    EXPECT_EQ(List("cboDateField")->ItemData(2), 13);
    for (const char* list : {"cboTextField", "cboNumberField", "cboDateField", "cboBooleanField"}) {
        // After a fill the blank item is selected, so no field takes part in a query until one is
        // chosen.
        EXPECT_EQ(List(list)->ListIndex(), 0) << list;
        EXPECT_TRUE(List(list)->isEnabled()) << list;
    }
    // The yes/no list has a column to offer but stands on its blank item, and that keeps the check
    // box off.
    EXPECT_FALSE(query_.findChild<CheckBoxW*>(QStringLiteral("chkBoolean"))->isEnabled());
    // The probe's own recordset is not kept as the field recordset; that one is set by the host
    // alone.
    EXPECT_FALSE(query_.FieldRecordset());
}

TEST_F(FieldLists, NamesEqualIgnoringCaseAreListedOncePerList)
{
    // Opened directly: the column probe's sub-query would rename the duplicates itself.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 订单"), cn_));
    auto rs = std::make_shared<Recordset>();
    // Each pair of aliases differs only in case and shares a kind. The first of a pair stays, with
    // its own ordinal: A is column 0, and a, column 1, is dropped. The same holds for a2 and A2
    // among the numbers.
    rs->Open(QStringLiteral("SELECT 客户 AS A, 备注 AS a, 编号 AS a2, 数量 AS A2 FROM 订单"), cn_, adOpenKeyset, adLockOptimistic);
    query_.SetFieldRecordset(rs);
    EXPECT_EQ(Items("cboTextField"), (QStringList{QString(), QStringLiteral("A")}));
    EXPECT_EQ(List("cboTextField")->ItemData(1), 0);
    EXPECT_EQ(Items("cboNumberField"), (QStringList{QString(), QStringLiteral("a2")}));
}

TEST_F(FieldLists, DefaultsSelectTheFirstItemThatBeginsWithThem)
{
    // The defaults go to the text, number, yes/no and date lists in that order. The match is by
    // prefix and ignores case: "ord" finds Order, "已" finds 已付款, and "Order" finds OrderDate
    // because the date list has no shorter name. "无此" matches nothing and leaves the blank item
    // selected.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 订单"), cn_, nullptr, false, QStringLiteral("ord"),
                            QStringLiteral("无此"), QStringLiteral("已"), QStringLiteral("Order")));
    EXPECT_EQ(List("cboTextField")->Text(), QStringLiteral("Order"));
    EXPECT_EQ(List("cboNumberField")->ListIndex(), 0);
    EXPECT_EQ(List("cboBooleanField")->Text(), QStringLiteral("已付款"));
    EXPECT_EQ(List("cboDateField")->Text(), QStringLiteral("OrderDate"));
    // A default chosen by Init has the same effect as a choice by the user: the check box comes
    // on.
    EXPECT_TRUE(query_.findChild<CheckBoxW*>(QStringLiteral("chkBoolean"))->isEnabled());
    // A picture of the bar after a fill, for people to look at.
    const QString picture = fixtures::BuildDir() + QStringLiteral("/criteria-bar-filled.png");
    EXPECT_TRUE(query_.grab().save(picture));

    // A longer name listed before the exact one is the first that begins with the default.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT 客户 AS Orders, [Order] FROM 订单"), cn_, nullptr, false,
                            QStringLiteral("Order")));
    EXPECT_EQ(List("cboTextField")->Text(), QStringLiteral("Orders"));
}

TEST_F(FieldLists, RowsWithoutColumnsAreSwitchedOffAndEmptied)
{
    // The editors are filled before Init so that the check below can tell emptying from never
    // having held a value.
    query_.findChild<TextBoxW*>(QStringLiteral("txtNumberFrom"))->SetText(QStringLiteral("5"));
    query_.findChild<TextBoxW*>(QStringLiteral("txtText"))->SetText(QStringLiteral("x"));
    // Only a date column is returned, and both defaults name columns that are not in the result.
    // They must neither select anything nor keep their rows switched on.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT 订单日期 FROM 订单"), cn_, nullptr, false, QStringLiteral("客户"),
                            QStringLiteral("编号")));
    for (const char* name : {"cboTextField", "cboTextOperator", "txtText", "cboNumberField", "cboNumberOperator",
                             "txtNumberFrom", "txtNumberEnd", "cboBooleanField", "chkBoolean"})
        EXPECT_FALSE(query_.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(List("cboDateField")->isEnabled());
    // Index -1 means that nothing is selected, unlike the blank item at 0 in a list that has
    // columns.
    EXPECT_EQ(List("cboTextField")->ListIndex(), -1);
    EXPECT_EQ(query_.findChild<TextBoxW*>(QStringLiteral("txtNumberFrom"))->Text(), QString());
    EXPECT_EQ(query_.findChild<TextBoxW*>(QStringLiteral("txtText"))->Text(), QString());
}

TEST_F(FieldLists, NoRecordsetLeavesOnlyTheEmptyItems)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 订单"), cn_));
    // The spy is made after Init, so it counts only what SetFieldRecordset raises. The selection
    // moves from 0 to -1, and this must happen without a Click.
    QSignalSpy clicks(List("cboBooleanField"), &ComboBoxW::Click);
    query_.SetFieldRecordset(nullptr);
    for (const char* list : {"cboTextField", "cboNumberField", "cboDateField", "cboBooleanField"}) {
        EXPECT_EQ(Items(list), QStringList{QString()}) << list;
        EXPECT_EQ(List(list)->ListIndex(), -1) << list;
        EXPECT_FALSE(List(list)->isEnabled()) << list;
    }
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(FieldLists, HostRecordsetFeedsTheListsAndStopsTheProbe)
{
    // This recordset comes before any Init, so the control has no connection of its own yet.
    auto rs = std::make_shared<Recordset>();
    rs->SetCursorLocation(adUseClient);
    rs->Open(QStringLiteral("SELECT 客户, 已付款 FROM 订单"), cn_, adOpenStatic, adLockBatchOptimistic);
    // Without a connection a text column cannot be looked at in its table.
    try {
        query_.SetFieldRecordset(rs);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.Number(), runtime::err::ObjectNotSet);
    }
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT 编号 FROM 订单"), cn_));

    rs = std::make_shared<Recordset>();
    rs->SetCursorLocation(adUseClient);
    rs->Open(QStringLiteral("SELECT 客户, 已付款 FROM 订单"), cn_, adOpenStatic, adLockBatchOptimistic);
    // Takes effect at once, without another Init: 编号 from the probe gives way to the host's two
    // columns.
    query_.SetFieldRecordset(rs);
    EXPECT_EQ(Items("cboTextField"), (QStringList{QString(), QStringLiteral("客户")}));
    EXPECT_EQ(List("cboBooleanField")->ListIndex(), 0);
    EXPECT_FALSE(query_.findChild<CheckBoxW*>(QStringLiteral("chkBoolean"))->isEnabled());

    // With a host recordset in place the statement's own columns are not listed. 备注 is part of
    // SELECT * but not of the recordset, so as a default it finds nothing and the blank item stays
    // selected.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 订单"), cn_, nullptr, false, QStringLiteral("备注")));
    EXPECT_EQ(Items("cboTextField"), (QStringList{QString(), QStringLiteral("客户")}));
    EXPECT_EQ(List("cboTextField")->ListIndex(), 0);
    EXPECT_EQ(query_.FieldRecordset(), rs);

    // Null ends the hold of the host's recordset. The Init that follows probes again and lists the
    // blank item and the six text columns, seven in all.
    query_.SetFieldRecordset(nullptr);
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 订单"), cn_));
    EXPECT_EQ(Items("cboTextField").size(), 7);
}

TEST_F(FieldLists, TextColumnThatTheTableDeclaresAsADateIsADateColumn)
{
    // The cast reports variable-length text; the table probe finds the declared date.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT CAST(订单日期 AS VARCHAR(19)) AS 订单日期, 客户 FROM 订单"), cn_));
    EXPECT_EQ(Items("cboDateField"), (QStringList{QString(), QStringLiteral("订单日期")}));
    EXPECT_EQ(Items("cboTextField"), (QStringList{QString(), QStringLiteral("客户")}));
}

TEST_F(FieldLists, TextColumnsTheTableCannotPlaceStayText)
{
    // 合成 is an expression that no table declares, and in the second statement x is a name inside
    // the query rather than a table. In such cases the lookup must leave the column as text
    // instead of failing.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT 订单.编号, 明细.产品, 'x' || 客户 AS 合成 FROM 订单 INNER JOIN 明细 ON 订单.编号 = 明细.编号"), cn_));
    EXPECT_EQ(Items("cboTextField"), (QStringList{QString(), QStringLiteral("产品"), QStringLiteral("合成")}));
    ASSERT_TRUE(query_.Init(QStringLiteral("WITH x AS (SELECT 客户 FROM 订单) SELECT * FROM x"), cn_));
    EXPECT_EQ(Items("cboTextField"), (QStringList{QString(), QStringLiteral("客户")}));
}

TEST_F(FieldLists, SqlServerCatalogueNamesDateColumns)
{
    // An SQLite database that carries a catalogue of its own, under a connection string that
    // column discovery reads as SQL Server.
    const QString catalogue = dir_.path() + QStringLiteral("/catalogue.db");
    fixtures::MakeSqliteDatabase(catalogue, {
        QStringLiteral("CREATE TABLE COLUMNS (TABLE_NAME VARCHAR(128), COLUMN_NAME VARCHAR(128), DATA_TYPE VARCHAR(128))"),
        QStringLiteral("INSERT INTO COLUMNS VALUES ('订单', '文本日期', 'datetime2'), ('订单', '客户', 'nvarchar'), "
                       "('订单', 'name', 'DATETIME')"),
    });
    auto cn = std::make_shared<Connection>();
    // "Server=" is the marker that counts here; a string with the SQLite provider and a plain data
    // source would be UNKNOWN.
    cn->Open(QStringLiteral("Provider=SQLite;Data Source=") + path_ + QStringLiteral(";Server=fixture"));
    auto attach = std::make_shared<Recordset>();
    // SQLite addresses an attached database by its alias, so INFORMATION_SCHEMA.COLUMNS now leads
    // to the table made above. An attachment belongs to one connection, so cn_ does not see it.
    attach->Open(QStringLiteral("ATTACH DATABASE '") + catalogue + QStringLiteral("' AS INFORMATION_SCHEMA"), cn);

    EXPECT_EQ(GetSQLServerDataType(cn, QStringLiteral("订单"), QStringLiteral("文本日期")), QStringLiteral("datetime2"));
    // The table name is compared as given: in brackets it matches no row, and the answer is an
    // empty string. The connection without a catalogue also gives an empty string instead of an
    // error.
    EXPECT_EQ(GetSQLServerDataType(cn, QStringLiteral("[订单]"), QStringLiteral("文本日期")), QString());
    EXPECT_EQ(GetSQLServerDataType(cn_, QStringLiteral("订单"), QStringLiteral("文本日期")), QString());

    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT 客户, 文本日期, name, 订单日期 FROM 订单"), cn));
    // 文本日期 becomes a date through the catalogue's datetime2, while 订单日期 is one by its own type and
    // has no catalogue row. The name column stays text although its row says DATETIME, in
    // capitals.
    EXPECT_EQ(Items("cboDateField"), (QStringList{QString(), QStringLiteral("文本日期"), QStringLiteral("订单日期")}));
    EXPECT_EQ(Items("cboTextField"), (QStringList{QString(), QStringLiteral("客户"), QStringLiteral("name")}));
}

TEST_F(FieldLists, FailingProbeReachesTheCallerWithStateAlreadyTaken)
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM 订单"), cn_));
    // The statement names a table that does not exist and ends in a semicolon and blanks. The
    // error must pass through Init to the caller.
    EXPECT_THROW(query_.Init(QStringLiteral("SELECT * FROM 不存在 ;  "), cn_), runtime::Error);
    EXPECT_FALSE(query_.FieldRecordset());
    // The probe was released, so the next Init probes again.
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT 客户 FROM 订单"), cn_));
    EXPECT_EQ(Items("cboTextField"), (QStringList{QString(), QStringLiteral("客户")}));
}

} // namespace

/*
 * Follows named parameters from statement text to query result. The scan collects the names after
 * @ and rewrites them as question marks, each value becomes an ADO parameter with type and size
 * chosen from its variant type, and GetRsByName joins the two and opens the record set. Question
 * marks carry no names, so values must be bound in the order the names first appear. The scan and
 * the parameters are tested on plain values; the query tests run on a small SQLite table made
 * afresh for each test.
 */
#include "Fixtures.h"
#include "NamedParameters.h"
#include "OleDate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace querybar;
using runtime::OrderedDictionary;
using runtime::Variant;

namespace {

TEST(NamedParameterScan, NamesAndPlaceholders)
{
    struct Case { const char16_t* statement; QStringList names; const char16_t* rewritten; };
    // A name ends at the first character that is not a name character: @dFrom_Order Date yields
    // dFrom_Order and leaves " Date" in the text. An @ before such a character, as in "@ AND" or
    // "@é", has an empty name and is still replaced. Quotes are not respected, so 'mail@host'
    // yields host. A repeated @x is listed once but replaced both times.
    const Case cases[] = {
        {u"SELECT * FROM T WHERE [名称1] LIKE @p_名称1", {QStringLiteral("p_名称1")}, u"SELECT * FROM T WHERE [名称1] LIKE ?"},
        {u"x = @a_Z9_㐀丂豈", {QStringLiteral("a_Z9_㐀丂豈")}, u"x = ?"},
        {u"[Order Date] >= @dFrom_Order Date", {QStringLiteral("dFrom_Order")}, u"[Order Date] >= ? Date"},
        {u"@a-b @c.d @é", {QStringLiteral("a"), QStringLiteral("c"), QString()}, u"?-b ?.d ?é"},
        {u"a = @ AND b = @b", {QString(), QStringLiteral("b")}, u"a = ? AND b = ?"},
        {u"WHERE A = @x OR B = @x", {QStringLiteral("x")}, u"WHERE A = ? OR B = ?"},
        {u"b = @b AND a = @a", {QStringLiteral("b"), QStringLiteral("a")}, u"b = ? AND a = ?"},
        {u"v = @", {QString()}, u"v = ?"},
        {u"@", {}, u"@"},
        {u"@x@", {QStringLiteral("x")}, u"?@"},
        {u"'mail@host' = @m", {QStringLiteral("host"), QStringLiteral("m")}, u"'mail?' = ?"},
        {u"@\U00020000x", {QString()}, u"?\U00020000x"},
        {u"no parameters", {}, u"no parameters"},
    };
    for (const Case& c : cases) {
        const QString statement = QString::fromUtf16(c.statement);
        SCOPED_TRACE(statement.toStdString());
        // The keys are compared as a list, so their order counts as well: "b = @b AND a = @a" must
        // give b before a.
        EXPECT_EQ(GetParameterNames(statement).Keys(), c.names);
        EXPECT_EQ(ReplaceNamedParameters(statement), QString::fromUtf16(c.rewritten));
    }
}

TEST(NamedParameterScan, NameCharacters)
{
    // The Chinese characters here are the first and last of their ranges: 4E00 to 9FA5, 3400 to
    // 4DBF and F900 to FAFF. A longer string passes when all its characters do.
    for (const char16_t* yes : {u"a", u"Z", u"0", u"_", u"\u4E00", u"\u9FA5", u"\u3400", u"\u4DBF", u"\uF900", u"\uFAFF", u"abc名"})
        EXPECT_TRUE(IsParameterNameChar(QString::fromUtf16(yes))) << QString::fromUtf16(yes).toStdString();
    // 9FA6 lies one past the end of its range, and half a surrogate pair is refused too. "a b"
    // shows that a good first character is not enough, and the empty string has no character to
    // accept.
    for (const char16_t* no : {u"", u" ", u"-", u".", u"é", u"\u9FA6", u"\uFF21", u"\u3042", u"\uAC00", u"\xD840", u"a b"})
        EXPECT_FALSE(IsParameterNameChar(QString::fromUtf16(no))) << QString::fromUtf16(no).toStdString();
}

TEST(ParameterBinding, TypeSizeAndValueByVariantType)
{
    const double date = runtime::ToOleDate(QDate(2024, 3, 5), QTime(14, 7, 9));
    struct Case { Variant value; int type; qint64 size; Variant passed; };
    // Text up to 4096 characters, the empty one included, gets type 200 with size 4096; one
    // character more gives type 201 with the real length, 4097. Other types have size 0. Both
    // qint32 and qint64 give type 20, while qint16 gives 3.
    const Case cases[] = {
        {Variant(qint16(7)), 3, 0, Variant(qint16(7))},
        {Variant(qint32(7)), 20, 0, Variant(qint32(7))},
        {Variant(1.5f), 5, 0, Variant(1.5f)},
        {Variant(2.5), 5, 0, Variant(2.5)},
        {Variant::Currency(12345), 6, 0, Variant::Currency(12345)},
        {Variant::Date(date), 7, 0, Variant(QStringLiteral("2024-03-05 14:07:09"))},
        {Variant::Date(runtime::ToOleDate(QDate(2024, 3, 5))), 7, 0, Variant(QStringLiteral("2024-03-05 00:00:00"))},
        {Variant(QString()), 200, 4096, Variant(QString())},
        {Variant(QString(4096, u'x')), 200, 4096, Variant(QString(4096, u'x'))},
        {Variant(QString(4097, u'x')), 201, 4097, Variant(QString(4097, u'x'))},
        {Variant(true), 11, 0, Variant(true)},
        {Variant::Null(), 1, 0, Variant::Null()},
        {Variant(), 0, 0, Variant()},
        {Variant::Decimal(QStringLiteral("1.5")), 14, 0, Variant::Decimal(QStringLiteral("1.5"))},
        {Variant::Byte(9), 17, 0, Variant::Byte(9)},
        {Variant(qint64(9)), 20, 0, Variant(qint64(9))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.Type());
        const ado::Parameter p = ParameterFor(QStringLiteral("n"), c.value);
        EXPECT_EQ(p.Type, c.type);
        EXPECT_EQ(p.Size, c.size);
        // The value passed differs from the one given for dates alone: they keep type 7 but travel
        // as text with the time written out, even at midnight.
        EXPECT_EQ(p.Value, c.passed);
        EXPECT_EQ(p.Direction, ado::adParamInput);
    }
}

class GetRsByNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir_.path() + QStringLiteral("/t.db");
        // Row 3 has Null in both other columns, so a comparison on either column does not select
        // it.
        fixtures::MakeSqliteDatabase(path, {
            QStringLiteral("CREATE TABLE t (id INTEGER, 名称 VARCHAR(20), d DATETIME)"),
            QStringLiteral("INSERT INTO t VALUES (1, '甲', '2024-03-05 14:07:09'), (2, '乙', '2024-03-06 00:00:00'), (3, NULL, NULL)"),
        });
        cn_ = fixtures::OpenSqlite(path, QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    }
    // Members are destroyed in reverse order, so declaring the folder first lets the connection go
    // before the folder is removed.
    QTemporaryDir dir_;
    ado::ConnectionPtr cn_;
};

TEST_F(GetRsByNameTest, BindsNamesInOrderOfFirstAppearance)
{
    OrderedDictionary values;
    values.Add(QStringLiteral("a"), Variant(qint32(1)));
    values.Add(QStringLiteral("b"), Variant(QStringLiteral("乙")));
    // Bound in the dictionary's order, a would meet [名称] and b would meet id: no row.
    const ado::RecordsetPtr rs = GetRsByName(cn_, QStringLiteral("SELECT id FROM t WHERE [名称] = @b OR id = @a"), &values);
    // With b bound first, 乙 finds row 2 through [名称] and 1 finds row 1 through id, which makes two
    // records.
    EXPECT_EQ(rs->RecordCount(), 2);
}

TEST_F(GetRsByNameTest, RepeatedNameLeavesAPlaceholderUnbound)
{
    OrderedDictionary values;
    values.Add(QStringLiteral("x"), Variant(qint32(1)));
    // The scan lists x once while the statement has two question marks, so a single value is bound
    // and the second placeholder has none.
    EXPECT_THROW(GetRsByName(cn_, QStringLiteral("SELECT id FROM t WHERE id = @x OR id = @x"), &values), runtime::Error);
}

TEST_F(GetRsByNameTest, ResultIsOpenClientSideWithExactCount)
{
    OrderedDictionary values;
    // The range takes in its lower end and leaves out its upper one. Row 1, at 14:07:09 on the
    // 5th, is inside; row 2, at midnight on the 6th, equals the upper end and is out. That leaves
    // one record.
    values.Add(QStringLiteral("dFrom_d"), Variant::Date(runtime::ToOleDate(QDate(2024, 3, 5))));
    values.Add(QStringLiteral("dTo_d"), Variant::Date(runtime::ToOleDate(QDate(2024, 3, 6))));
    const ado::RecordsetPtr rs = GetRsByName(cn_, QStringLiteral("SELECT * FROM t WHERE ([d] >= @dFrom_d) AND ([d] < @dTo_d)"), &values);
    EXPECT_EQ(rs->State(), ado::adStateOpen);
    EXPECT_EQ(rs->CursorLocation(), ado::adUseClient);
    EXPECT_EQ(rs->CursorType(), ado::adOpenStatic);
    EXPECT_EQ(rs->LockType(), ado::adLockBatchOptimistic);
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Properties().Item(QStringLiteral("Update Criteria")).Value, Variant(qint32(0)));

    // An empty dictionary is enough for a statement that names no parameters.
    OrderedDictionary none;
    EXPECT_EQ(GetRsByName(cn_, QStringLiteral("SELECT * FROM t"), &none)->RecordCount(), 3);
}

TEST_F(GetRsByNameTest, MissingValueRaisesTheControlsOwnError)
{
    struct Case { const char16_t* statement; const char16_t* description; };
    const Case cases[] = {
        {u"SELECT * FROM t WHERE id = @id", u"缺少参数: id"},
        {u"SELECT * FROM t WHERE id = @", u"缺少参数: "},
        {u"SELECT * FROM t WHERE id = @ID", u"缺少参数: ID"},
    };
    OrderedDictionary values;
    // Names are looked up with case taken into account, so the key "Id" serves neither @id nor
    // @ID. The bare @ asks for an empty name, which is why its message ends after the colon.
    values.Add(QStringLiteral("Id"), Variant(qint32(1)));
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.statement).toStdString());
        try {
            GetRsByName(cn_, QString::fromUtf16(c.statement), &values);
            FAIL();
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.Number(), -2147220504);
            EXPECT_EQ(e.Source(), QStringLiteral("GetRsByName"));
            EXPECT_EQ(e.Description(), QString::fromUtf16(c.description));
        }
    }
}

TEST_F(GetRsByNameTest, WithoutValuesTheStatementReachesTheProviderUnchanged)
{
    // SQLite reads "@id" as a parameter of its own, left without a value.
    EXPECT_THROW(GetRsByName(cn_, QStringLiteral("SELECT * FROM t WHERE id = @id"), nullptr), runtime::Error);
    // Without a dictionary nothing is rewritten. With one, the scan would take the x inside the
    // quotes for a name, as it does with 'mail@host' above.
    EXPECT_EQ(GetRsByName(cn_, QStringLiteral("SELECT '@x' AS a FROM t"), nullptr)->Fields().Item(0).Value().ToString(),
              QStringLiteral("@x"));
}

TEST_F(GetRsByNameTest, HostileValuesStayValues)
{
    OrderedDictionary values;
    // The text is bound as one value and used whole as the LIKE pattern, which no name in the
    // table matches. The count of 3 afterwards shows the table is still there with all its rows.
    values.Add(QStringLiteral("p"), Variant(QStringLiteral("%'; DROP TABLE t; --%")));
    EXPECT_EQ(GetRsByName(cn_, QStringLiteral("SELECT * FROM t WHERE [名称] LIKE @p"), &values)->RecordCount(), 0);
    OrderedDictionary none;
    EXPECT_EQ(GetRsByName(cn_, QStringLiteral("SELECT * FROM t"), &none)->RecordCount(), 3);
}

} // namespace

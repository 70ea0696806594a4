/*
 * Pins down which table names GetTableNames takes from an SQL statement, in what order and in what
 * spelling. Most statements sit in one table of cases run by a single parameterised test; separate
 * tests cover the shrinking of blanks and call two of the parsing functions directly on a caller's
 * list. Many expectations record the results of plain text matching rather than of SQL grammar, so
 * a change that makes the parser cleverer will fail here.
 */
#include "TableNames.h"

#include <gtest/gtest.h>

using namespace querybar;

namespace {

// One statement with the names it must yield; label describes the case in failure output.
struct Case {
    const char* label;
    QString statement;
    QStringList expected;
};

// GoogleTest finds this through the namespace of Case, so it has to stay beside the struct;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

// Decodes UTF-8 explicitly, which the cases with letters beyond ASCII depend on.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

class GetTableNamesCases : public testing::TestWithParam<Case> {};

TEST_P(GetTableNamesCases, YieldsTheNamesInOrder)
{
    // List equality covers order, count and spelling, so a duplicate or a name in the wrong place
    // fails too.
    EXPECT_EQ(GetTableNames(GetParam().statement), GetParam().expected);
}

// An expected {} means no name at all, while {QString()} means one entry that is empty. Names come
// back in upper case with any brackets kept. The GROUP BY case with a sub-query shows the cutting:
// the list runs from the first FROM to the WHERE, is split at its comma into "T1 GROUP BY X" and
// "Y HAVING X IN (...", and the first word of each piece gives T1 and Y. AS is treated differently
// from a blank: [ORDER DETAILS] is cut to [ORDER when alone but stays whole before AS D.
const Case kCases[] = {
    // SELECT
    {"demo host statement keeps brackets", S("SELECT * From  [Orders]"), {S("[ORDERS]")}},
    {"aliases with and without AS", S("select a.x, b.y from t1 as a, t2 b where a.id = b.id"), {S("T1"), S("T2")}},
    {"join names only the first table", S("SELECT * FROM T1 A INNER JOIN T2 B ON A.ID = B.ID"), {S("T1")}},
    {"a name only once", S("SELECT * FROM T1, T1"), {S("T1")}},
    {"bracketed name cut at the blank", S("SELECT * FROM [ORDER DETAILS]"), {S("[ORDER")}},
    {"bracketed name before AS whole", S("SELECT * FROM [ORDER DETAILS] AS D"), {S("[ORDER DETAILS]")}},
    {"WHERE in a sub-query is tried before GROUP BY",
     S("SELECT X, Y FROM T1 GROUP BY X, Y HAVING X IN (SELECT X FROM T2 WHERE Z = 1)"), {S("T1"), S("Y")}},
    {"first FROM inside a sub-query", S("SELECT (SELECT MAX(X) FROM U) AS M FROM T"), {S("U)")}},
    {"trailing semicolon stays", S("SELECT * FROM T;"), {S("T;")}},
    {"line break before FROM", S("SELECT *\r\nFROM T"), {}},
    {"line break after FROM", S("SELECT * FROM\r\nT"), {}},
    {"WITH is not a SELECT", S("WITH X AS (SELECT 1) SELECT * FROM X"), {}},
    {"opening parenthesis", S("(SELECT * FROM T)"), {}},
    {"leading line break", S("\r\nSELECT * FROM T"), {}},
    {"leading blanks and tabs", S("  \t SELECT * FROM T"), {S("T")}},
    {"tabs become blanks", S("SELECT\t*\tFROM\tT\tWHERE\tA = 1"), {S("T")}},
    {"line break inside the list stays on the name", S("SELECT * FROM T1,\r\nT2"), {S("T1"), S("\r\nT2")}},
    {"ORDER  BY with three blanks is no marker", S("SELECT * FROM T1 ORDER   BY A, B"), {S("T1"), S("B")}},
    {"ORDER BY ends the list", S("SELECT * FROM T1, T2 ORDER BY A, B"), {S("T1"), S("T2")}},
    {"HAVING ends the list", S("SELECT * FROM T1, T2 HAVING A, B"), {S("T1"), S("T2")}},
    {"WHERE wins over an earlier GROUP BY", S("SELECT * FROM T1, T2 GROUP BY A, B WHERE C"), {S("T1"), S("T2"), S("B")}},
    {"empty pieces are skipped", S("SELECT * FROM T1, , T2,"), {S("T1"), S("T2")}},
    {"no FROM", S("SELECT 1"), {}},
    {"keyword test looks at six letters only", S("SELECTX FROM T"), {S("T")}},
    {"CJK names are kept", S("SELECT * FROM 订单 WHERE 1=1"), {S("订单")}},
    {"upper-casing beyond ASCII", S("SELECT * FROM größe"), {S("GRÖßE")}},
    {"a ligature keeps its length", S("SELECT * FROM ﬁle AS F"), {S("ﬁLE")}},
    {"a letter outside the basic plane", S("SELECT * FROM 𐐨𐐩 WHERE 1=1"), {S("𐐀𐐁")}},
    {"a letter that upper-cases to two keeps its place before AS", S("SELECT * FROM ŉ AS N, T"), {S("ŉ"), S("T")}},
    // INSERT
    {"insert with a column list", S("INSERT INTO T (A, B) VALUES (1, 2)"), {S("T")}},
    {"a blank further on wins over the parenthesis", S("INSERT INTO T(A,B) VALUES(1,2)"), {S("T(A,B)")}},
    {"parenthesis ends the name without a blank", S("INSERT INTO T(A,B)"), {S("T")}},
    {"insert without INTO", S("INSERT T VALUES (1)"), {}},
    {"three blanks after INTO give an empty name", S("INSERT INTO   T"), {QString()}},
    {"insert of a name alone", S("INSERT INTO T"), {S("T")}},
    // UPDATE
    {"update", S("UPDATE T SET A = 1"), {S("T")}},
    {"bracketed update cut at the blank", S("UPDATE [MY TABLE] SET A = 1"), {S("[MY")}},
    {"keyword alone", S("UPDATE"), {QString()}},
    {"line break after the keyword", S("UPDATE\r\nT SET A = 1"), {S("\r\nT")}},
    {"name ends at a line break", S("UPDATE T\r\nSET"), {S("T")}},
    // DELETE
    {"delete", S("DELETE FROM T WHERE ID = 1"), {S("T")}},
    {"delete with a star", S("DELETE * FROM T"), {}},
    {"delete without FROM", S("DELETE T WHERE ID = 1"), {}},
    {"delete of a name alone", S("DELETE FROM T"), {S("T")}},
    // Other statements
    {"empty text", QString(), {}},
    {"blanks only", S("    "), {}},
    {"other statement", S("CREATE TABLE T (A INT)"), {}},
};

// Cases are numbered by their position in the array, so inserting one shifts the numbers of those
// after it; the label identifies a case reliably.
INSTANTIATE_TEST_SUITE_P(Statements, GetTableNamesCases, testing::ValuesIn(kCases));

// Each pair of blanks becomes one and the result is not scanned again, so n blanks leave n / 2
// rounded up.
TEST(GetTableNames, DoubleBlanksAreHalvedInOneNonOverlappingPass)
{
    // INSERT INTO keeps what follows up to the first blank, so the blanks left show the pass.
    const QStringList noName{QString()};
    EXPECT_EQ(GetTableNames(QStringLiteral("INSERT INTO  T")), QStringList{QStringLiteral("T")});   // 2 -> 1
    // Three blanks are one pair and a single, which leaves two. The name starts after the first
    // and ends at the second, hence the empty entry.
    EXPECT_EQ(GetTableNames(QStringLiteral("INSERT INTO   T")), noName);                            // 3 -> 2
    // Two pairs leave two blanks, where repeated passes would leave one and yield T.
    EXPECT_EQ(GetTableNames(QStringLiteral("INSERT INTO    T")), noName);                           // 4 -> 2
    // Three blanks remain before T2, yet in a SELECT list they do not cost the name, unlike after
    // INSERT INTO.
    EXPECT_EQ(GetTableNames(QStringLiteral("SELECT * FROM T1,     T2")),                            // 5 -> 3
              (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
}

// The parser appends to the caller's list instead of clearing it, and the check for duplicates
// includes entries already there.
TEST(ParseSelectTables, AddsToWhatTheListHolds)
{
    // T2 stands first although the statement names it second, which shows that existing entries
    // keep their place: T2 is not added again, and T1 and T3 follow X.
    QStringList names{QStringLiteral("T2"), QStringLiteral("X")};
    ParseSelectTables(QStringLiteral("SELECT * FROM T1, T2, T3"), names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("T2"), QStringLiteral("X"), QStringLiteral("T1"),
                                  QStringLiteral("T3")}));
}

// "UPD" is shorter than the keyword itself, so there is nothing after it to read; the call must
// cope with that and still add one entry, as the case of UPDATE alone does through GetTableNames.
TEST(ParseUpdateTable, ShortTextGivesAnEmptyName)
{
    QStringList names;
    ParseUpdateTable(QStringLiteral("UPD"), names);
    EXPECT_EQ(names, QStringList{QString()});
}

} // namespace

// Text on Access files as the engine treats it: comparisons without regard to case in every script
// (accents still count), and "&" that reads a Null as "". SQLite files keep SQLite's rules.
#include "AccessSupport.h"
#include "Fixtures.h"
#include "access/AccessSql.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ado;
using access_tests::OpenJet;
using fixtures::OpenClient;
using runtime::Variant;

namespace {

class TextOnNwind : public ::testing::Test {
protected:
    void SetUp() override { cn_ = OpenJet(fixtures::AccessTestFile(QStringLiteral("nwind.mdb"))); }

    qint64 Count(const QString& sql) { return OpenClient(cn_, sql)->Fields().Item(0).Value().ToInt64(); }
    Variant Scalar(const QString& sql) { return OpenClient(cn_, sql)->Fields().Item(0).Value(); }

    ConnectionPtr cn_;
};

TEST_F(TextOnNwind, ComparisonsIgnoreCaseInEveryScript)
{
    struct Case {
        const char* sql;
        qint64 count;
    };
    const Case cases[] = {
        // Six orders of ALFKI; ALFKI is the only customer before ANATR.
        {"SELECT COUNT(*) FROM Orders WHERE CustomerID = 'alfki'", 6},
        {"SELECT COUNT(*) FROM Orders WHERE CustomerID <> 'alfki'", 824},
        {"SELECT COUNT(*) FROM Orders WHERE CustomerID < 'anatr'", 6},
        {"SELECT COUNT(*) FROM Orders WHERE 'anatr' > CustomerID", 6},
        {"SELECT COUNT(*) FROM Orders WHERE CustomerID IN ('alfki', 'Anatr')", 10},
        // Fourteen orders go to an address on the Ave. Bolívar.
        {"SELECT COUNT(*) FROM Orders WHERE ShipAddress LIKE '%BOLÍVAR%'", 14},
        {"SELECT COUNT(*) FROM Orders WHERE ShipAddress LIKE 'CARRERA 52 CON AVE. BOL_VAR%'", 14},
        {"SELECT COUNT(*) FROM Orders WHERE ShipAddress NOT LIKE '%bolívar%'", 816},
        {"SELECT COUNT(*) FROM Orders WHERE ShipAddress = 'CARRERA 52 CON AVE. BOLÍVAR #65-98 LLANO LARGO'", 14},
        // Accents still count.
        {"SELECT COUNT(*) FROM Orders WHERE ShipAddress LIKE '%BOLIVAR%'", 0},
        {"SELECT COUNT(*) FROM Orders WHERE ShipAddress = 'Carrera 52 con Ave. Bolivar #65-98 Llano Largo'", 0},
        // Every letter with a case, not only ASCII.
        {"SELECT COUNT(*) FROM Customers WHERE CompanyName = 'KÖNIGLICH ESSEN'", 1},
        {"SELECT COUNT(*) FROM Customers WHERE CompanyName LIKE '%KÖNIGLICH%'", 1},
        // A saved query compares as its tables do.
        {"SELECT COUNT(*) FROM [Alphabetical List of Products] WHERE ProductName = 'CHAI'", 1},
        // An escaped wildcard is a plain character.
        {"SELECT COUNT(*) FROM Customers WHERE CustomerID LIKE 'alf_i'", 1},
        {"SELECT COUNT(*) FROM Customers WHERE CustomerID LIKE 'alf!_i' ESCAPE '!'", 0},
        {"SELECT COUNT(*) FROM Customers WHERE CustomerID LIKE 'alf!ki' ESCAPE '!'", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Count(QString::fromUtf8(c.sql)), c.count);
    }
}

TEST_F(TextOnNwind, OrderGroupAndDistinctIgnoreCase)
{
    // "ul. Filtrowa 68" sorts among the U's, not after every capital.
    const RecordsetPtr sorted = OpenClient(cn_, QStringLiteral("SELECT Address FROM Customers ORDER BY Address"));
    QStringList addresses;
    for (qint64 r = 0; r < sorted->RecordCount(); ++r)
        addresses << sorted->ValueAt(r, 0).ToString();
    ASSERT_TRUE(addresses.contains(QStringLiteral("ul. Filtrowa 68")));
    EXPECT_NE(addresses.last(), QStringLiteral("ul. Filtrowa 68"));
    for (qsizetype i = 1; i < addresses.size(); ++i) {
        EXPECT_LE(addresses[i - 1].compare(addresses[i], Qt::CaseInsensitive), 0) << addresses[i].toStdString();
    }

    // Each ID beside its lower-case twin: one group, one distinct value.
    const QString twins = QStringLiteral(
        "(SELECT CustomerID AS id FROM Customers UNION ALL SELECT lower(CustomerID) FROM Customers)");
    const RecordsetPtr groups = OpenClient(cn_, QStringLiteral("SELECT id, COUNT(*) AS n FROM ") + twins
                                                    + QStringLiteral(" AS t GROUP BY id"));
    EXPECT_EQ(groups->RecordCount(), 91);
    for (qint64 r = 0; r < groups->RecordCount(); ++r)
        EXPECT_EQ(groups->ValueAt(r, 1).ToInt64(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT id) FROM ") + twins + QStringLiteral(" AS t")), 91);
    EXPECT_EQ(OpenClient(cn_, QStringLiteral("SELECT DISTINCT id FROM ") + twins + QStringLiteral(" AS t"))->RecordCount(), 91);
}

TEST_F(TextOnNwind, AmpersandReadsANullAsEmptyText)
{
    struct Case {
        const char* sql;
        Variant value;
    };
    const Case cases[] = {
        // ALFKI has no Region.
        {"SELECT CompanyName & ' / ' & Region FROM Customers WHERE CustomerID = 'ALFKI'",
         Variant(QStringLiteral("Alfreds Futterkiste / "))},
        {"SELECT Region & ', ' & Country FROM Customers WHERE CustomerID = 'ALFKI'", Variant(QStringLiteral(", Germany"))},
        {"SELECT Region & Region FROM Customers WHERE CustomerID = 'ALFKI'", Variant::Null()},
        // "&" binds looser than arithmetic and tighter than comparison.
        {"SELECT 1 + 2 & 'x' FROM Customers WHERE CustomerID = 'ALFKI'", Variant(QStringLiteral("3x"))},
        {"SELECT CustomerID FROM Customers WHERE CustomerID = 'ALF' & 'KI'", Variant(QStringLiteral("ALFKI"))},
        {"SELECT (City & '-') & (Region & '-') FROM Customers WHERE CustomerID = 'ALFKI'", Variant(QStringLiteral("Berlin--"))},
        {"SELECT 'a&b' & '&' FROM Customers WHERE CustomerID = 'ALFKI'", Variant(QStringLiteral("a&b&"))},
        {"SELECT(City)&'-' FROM Customers WHERE CustomerID = 'ALFKI'", Variant(QStringLiteral("Berlin-"))},
        {"SELECT City & -- a comment\n '-' FROM Customers WHERE CustomerID = 'ALFKI'", Variant(QStringLiteral("Berlin-"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const Variant value = Scalar(QString::fromUtf8(c.sql));
        EXPECT_EQ(value, c.value) << value.ToString().toStdString();
    }
    // A saved query's text goes through the same "&".
    QString problem;
    const QString saved = access::ToSqlite(
        QStringLiteral("SELECT [Region] & \", \" & [Country] AS Place FROM Customers WHERE CustomerID = \"ALFKI\""), problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(Scalar(saved), Variant(QStringLiteral(", Germany")));
}

// An SQLite file, also under the Jet name, compares as SQLite does: by bytes, LIKE folding ASCII only.
TEST(TextOnSqliteFiles, KeepSqliteRules)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("text.mdb"));
    fixtures::MakeSqliteDatabase(path, {QStringLiteral("CREATE TABLE t (name TEXT)"),
                                        QStringLiteral("INSERT INTO t VALUES ('ALFKI'), ('Bolívar'), ('a' || NULL)")});
    for (const char* provider : {"SQLite", "Microsoft.Jet.OLEDB.4.0"}) {
        SCOPED_TRACE(provider);
        const ConnectionPtr cn = fixtures::OpenSqlite(path, QString::fromUtf8(provider));
        const auto count = [&](const char* where) {
            return OpenClient(cn, QStringLiteral("SELECT COUNT(*) FROM t WHERE ") + QString::fromUtf8(where))
                ->Fields().Item(0).Value().ToInt64();
        };
        EXPECT_EQ(count("name = 'alfki'"), 0);
        EXPECT_EQ(count("name LIKE 'alfki'"), 1);
        EXPECT_EQ(count("name LIKE 'BOLÍVAR'"), 0);
        EXPECT_EQ(count("name IS NULL"), 1);
    }
}

} // namespace

// The order of the tables schema: under the Access engine's provider names, by type and then by name
// without regard to case, as the engine lists them; under SQLite's own, the file's catalogue order.
#include "Fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ado;

namespace {

struct SchemaOrderCase {
    const char* provider;
    // The lists are compared element by element, so the order counts as well as the names.
    QStringList tables;
    QStringList views;
};

class SchemaOrder : public ::testing::TestWithParam<SchemaOrderCase> {};

TEST_P(SchemaOrder, FollowsTheProvider)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("order.mdb"));
    // Tables and views are created interleaved and out of alphabetical order. The tables tell
    // catalogue order from sorted order. The views tell whether case is ignored: by character code
    // Vz would precede va, since capitals sort first.
    fixtures::MakeSqliteDatabase(path, {QStringLiteral("CREATE TABLE zeta (x)"), QStringLiteral("CREATE VIEW Vz AS SELECT 1"),
                                        QStringLiteral("CREATE TABLE Alpha (x)"), QStringLiteral("CREATE TABLE beta (x)"),
                                        QStringLiteral("CREATE VIEW va AS SELECT 2")});
    const ConnectionPtr cn = fixtures::OpenSqlite(path, QString::fromUtf8(GetParam().provider));
    EXPECT_EQ(fixtures::SchemaNames(cn, QStringLiteral("TABLE")), GetParam().tables);
    EXPECT_EQ(fixtures::SchemaNames(cn, QStringLiteral("VIEW")), GetParam().views);
}

const QStringList kByName{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("zeta")};
const QStringList kViewsByName{QStringLiteral("va"), QStringLiteral("Vz")};

// The suffixes are chosen by position, because a test name may not contain the dots of a provider
// name. A case inserted or moved here needs the lambda changed with it.
INSTANTIATE_TEST_SUITE_P(
    Providers, SchemaOrder,
    ::testing::Values(SchemaOrderCase{"SQLite", {QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral("beta")},
                                      {QStringLiteral("Vz"), QStringLiteral("va")}},
                      SchemaOrderCase{"Microsoft.Jet.OLEDB.4.0", kByName, kViewsByName},
                      SchemaOrderCase{"Microsoft.ACE.OLEDB.12.0", kByName, kViewsByName}),
    [](const auto& info) { return std::string(info.index == 0 ? "SQLite" : info.index == 1 ? "Jet" : "Ace"); });

// Without a type asked for, the tables come before the views.
TEST(SchemaOrderOnAccess, NwindListsTablesThenViewsEachByName)
{
    auto cn = std::make_shared<Connection>();
    cn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + fixtures::AccessTestFile(QStringLiteral("nwind.mdb")));
    const RecordsetPtr rs = cn->OpenSchema(adSchemaTables);
    QStringList types, names;
    for (; !rs->Eof(); rs->MoveNext()) {
        types << rs->Fields().Item(QStringLiteral("TABLE_TYPE")).Value().ToString();
        names << rs->Fields().Item(QStringLiteral("TABLE_NAME")).Value().ToString();
    }
    // Calling first() on an empty list is not allowed, so the test ends here if no rows came.
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), QStringLiteral("Categories"));
    const qsizetype firstView = types.indexOf(QStringLiteral("VIEW"));
    // The index is -1 without any view and 0 if a view leads the list. Both fail, so at least one
    // row precedes the views.
    ASSERT_GT(firstView, 0);
    // The last table directly before the first view means that no table follows a view and no
    // other type sits between them.
    EXPECT_EQ(types.lastIndexOf(QStringLiteral("TABLE")), firstView - 1);
    for (qsizetype i = 1; i < names.size(); ++i) {
        // The name order starts afresh with each type, so neighbours of different types are not
        // compared. Within a type the comparison is strict, so names differing only in case fail
        // too.
        if (types[i] == types[i - 1]) {
            EXPECT_LT(names[i - 1].compare(names[i], Qt::CaseInsensitive), 0) << names[i].toStdString();
        }
    }
    EXPECT_LT(names.indexOf(QStringLiteral("Orders Qry")), names.indexOf(QStringLiteral("Quarterly Orders")));
}

} // namespace

/*
 * Runs one set of round-trip tests against PostgreSQL and SQLite through their ODBC drivers, then
 * two more against PostgreSQL alone. A Backend value supplies what differs between the two: how to
 * make a database, the table of column kinds and the types expected back. The fixture creates the
 * database, opens a connection on it, and releases the connection before the database. Tests write
 * through Exec, which goes straight to the provider, and read back through a Recordset with a
 * client cursor, so both directions of the value conversion are covered.
 */
#include "Ado.h"
#include "ConnectionString.h"
#include "Error.h"
#include "Fixtures.h"
#include "OleDate.h"

#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace ado;
using runtime::Variant;

namespace {

// A data source reached through an ODBC driver. Each test gets a database of its own.
struct Backend {
    // It also becomes the suffix of the test names, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    // Makes a fresh database and gives its connection string; state is whatever it needs to live.
    std::function<QString(const QString& folder, std::shared_ptr<void>& state)> create;
    // CREATE TABLE kinds with a column of each kind, and the ADO types and sizes its columns report.
    QString kindsTable;
    // The entries follow the column order of kindsTable, because the test pairs them by index. A
    // negative size means that the size isn't checked.
    std::vector<std::pair<int, qint64>> kindsTypes;
};

void PrintTo(const Backend& backend, std::ostream* os)
{
    *os << backend.name;
}

// An unset variable gives an empty string.
QString Env(const char* name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromUtf8(name));
}

// Replaces the value up to the next semicolon, whatever the case of the key: with database b,
// "Server=h;Database=a;Uid=u" becomes "Server=h;Database=b;Uid=u". Text without such a key comes
// back unchanged.
QString WithDatabase(const QString& connectionString, const QString& database)
{
    QString text = connectionString;
    text.replace(QRegularExpression(QStringLiteral("Database=[^;]*"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("Database=") + database);
    return text;
}

QString CreatePostgres(const QString&, std::shared_ptr<void>& state)
{
    auto database = std::make_shared<fixtures::PostgresDatabase>();
    // A shared_ptr<void> still remembers how to destroy the object it was made from, so releasing
    // the state later runs the PostgresDatabase destructor although its type is no longer visible.
    state = database;
    return database->ConnectionString();
}

// Text sizes here are the declared lengths, 20 for v and 5 for c, and the uuid's 16 is its length
// in bytes. The size of bytea is -1, so only its type is compared.
const Backend kPostgres{
    "PostgreSQL",
    CreatePostgres,
    QStringLiteral("CREATE TABLE kinds (s smallint, i integer, big bigint, r real, d double precision, "
                   "n numeric(12,3), flag boolean, day date, tm time, ts timestamp, v varchar(20), c char(5), "
                   "memo text, bin bytea, id uuid)"),
    {{adSmallInt, 2}, {adInteger, 4}, {adBigInt, 8}, {adSingle, 4}, {adDouble, 8}, {adNumeric, 12},
     {adBoolean, 2}, {adDBDate, 6}, {adDBTime, 6}, {adDBTimeStamp, 16}, {adVarWChar, 20}, {adWChar, 5},
     {adLongVarWChar, 8190}, {adLongVarBinary, -1}, {adGUID, 16}},
};

const Backend kSqlite{
    "SQLite3",
    [](const QString& folder, std::shared_ptr<void>&) -> QString {
        // The database is a file in the test's temporary folder and goes away with it, so the
        // state pointer stays empty.
        return QStringLiteral("Driver={SQLite3};Database=") + folder + QStringLiteral("/odbc.db");
    },
    QStringLiteral("CREATE TABLE kinds (s smallint, i integer, big bigint, r real, d double, "
                   "n numeric(12,3), flag bit, day date, tm time, ts timestamp, v varchar(20), c char(5), "
                   "memo text, bin blob, id guid)"),
    // This driver reports reals and numerics as doubles, texts as narrow and blobs of a fixed size.
    {{adSmallInt, 2}, {adInteger, 4}, {adBigInt, 8}, {adDouble, 8}, {adDouble, 8}, {adDouble, 8},
     {adBoolean, 2}, {adDBDate, 6}, {adDBTime, 6}, {adDBTimeStamp, 16}, {adVarChar, 20}, {adVarChar, 5},
     {adLongVarChar, 65536}, {adBinary, 255}, {adVarChar, 255}},
};

// Each test gets a fresh instance, and with it a folder, a database and an open connection that no
// other test shares. That is why tests can create tables under fixed names.
class OdbcBackend : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        // A failed assertion here returns at once, and GoogleTest then skips the test body, so
        // nothing runs with a null connection.
        ASSERT_TRUE(dir_.isValid());
        connectionString_ = GetParam().create(dir_.path(), state_);
        cn_ = std::make_shared<Connection>();
        cn_->Open(connectionString_);
    }

    void TearDown() override
    {
        // The connection has to go before the state, because the state may own the database that
        // the connection is using.
        cn_.reset();
        state_.reset();
    }

    void Exec(const QString& sql, const std::vector<BoundParameter>& parameters = {})
    {
        // Parameters are matched to the question marks by position. The tests therefore leave
        // their names empty.
        cn_->OpenProvider().Execute(sql, parameters);
    }

    RecordsetPtr Query(const QString& sql)
    {
        auto rs = std::make_shared<Recordset>();
        // The tests depend on RecordCount being known right after the open and on ValueAt reaching
        // rows in any order, so they ask for a static client-side cursor.
        rs->SetCursorLocation(adUseClient);
        rs->Open(sql, cn_, adOpenStatic, adLockBatchOptimistic);
        return rs;
    }

    RecordsetPtr QueryWith(const QString& sql, const std::vector<Parameter>& parameters)
    {
        auto cmd = std::make_shared<Command>();
        cmd->SetActiveConnection(cn_);
        cmd->SetCommandText(sql);
        for (const Parameter& p : parameters)
            cmd->Parameters().Append(cmd->CreateParameter(p.Name, p.Type, adParamInput, p.Size, p.Value));
        auto rs = std::make_shared<Recordset>();
        rs->SetCursorLocation(adUseClient);
        rs->Open(cmd, nullptr, adOpenStatic, adLockBatchOptimistic);
        return rs;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the state
    // and the connection that may have files in it.
    QTemporaryDir dir_;
    std::shared_ptr<void> state_;
    QString connectionString_;
    ConnectionPtr cn_;
};

TEST_P(OdbcBackend, ColumnsReportTheirAdoTypes)
{
    // The table stays empty, so the types checked below can come only from the column
    // descriptions, not from values.
    Exec(GetParam().kindsTable);
    const RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM kinds"));
    const auto& expected = GetParam().kindsTypes;
    // This has to stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(rs->Fields().Count(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < rs->Fields().Count(); ++i) {
        const Field field = rs->Fields().Item(i);
        EXPECT_EQ(field.Type(), expected[size_t(i)].first) << field.Name().toStdString();
        if (expected[size_t(i)].second >= 0) {
            EXPECT_EQ(field.DefinedSize(), expected[size_t(i)].second) << field.Name().toStdString();
        }
    }
    EXPECT_EQ(rs->RecordCount(), 0);
    // A recordset without rows is at its beginning and at its end at once.
    EXPECT_TRUE(rs->Eof() && rs->Bof());
}

TEST_P(OdbcBackend, ValuesComeBackAsTheRuntimeHoldsThem)
{
    Exec(GetParam().kindsTable);
    // The text mixes Chinese characters, an emoji that takes two UTF-16 units and an accented
    // Latin letter, so a conversion that confuses bytes, units and characters shows up.
    const QString cjk = QStringLiteral("张三 \U0001F600 Zoë");
    // Longer than the size some drivers report for the column.
    QByteArray bytes(1000, '\0');
    // Multiplying by 7 runs through all 256 byte values before repeating, as 7 and 256 share no
    // factor. Zero bytes therefore come up in the middle too, at 256, 512 and 768, and would
    // expose code that stops at the first one.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    // The column c is left out and so stays Null, while memo gets an empty string. The checks
    // below tell these two apart.
    Exec(QStringLiteral("INSERT INTO kinds (s, i, big, r, d, n, flag, day, ts, v, memo, bin) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {{{}, adSmallInt, 0, Variant(qint16(-7))},
          {{}, adInteger, 0, Variant(qint32(123456))},
          {{}, adBigInt, 0, Variant(qint64(9007199254740993LL))},
          {{}, adSingle, 0, Variant(1.5f)},
          {{}, adDouble, 0, Variant(2.25)},
          {{}, adNumeric, 0, Variant::Decimal(QStringLiteral("1234.567"))},
          {{}, adBoolean, 0, Variant(true)},
          {{}, adDate, 0, Variant(QStringLiteral("2024-02-29 00:00:00"))},
          {{}, adDate, 0, Variant(QStringLiteral("1999-12-31 23:59:58"))},
          {{}, adVarChar, 4096, Variant(cjk)},
          {{}, adLongVarChar, 0, Variant(QString())},
          {{}, adLongVarBinary, 0, Variant(bytes)}});
    // Only i is set, which makes the other columns of this second row Null.
    Exec(QStringLiteral("INSERT INTO kinds (i) VALUES (2)"));

    // Descending order puts the full row, with i = 123456, first and the row of Nulls second.
    const RecordsetPtr rs = Query(QStringLiteral("SELECT s, i, big, r, d, n, flag, day, ts, v, memo, c, bin FROM kinds ORDER BY i DESC"));
    ASSERT_EQ(rs->RecordCount(), 2);
    // It reads from the current record on each call, so the same lambda serves the second row
    // after MoveNext.
    const auto value = [&](const char* name) { return rs->Fields().Item(QString::fromUtf8(name)).Value(); };
    EXPECT_EQ(value("s").ToInt64(), -7);
    EXPECT_EQ(value("i").Type(), runtime::vbLong);
    EXPECT_EQ(value("i").ToInt64(), 123456);
    // This is 2^53 + 1, which a double can't hold. A detour through floating point would give
    // 9007199254740992.
    EXPECT_EQ(value("big").ToInt64(), 9007199254740993LL);
    EXPECT_EQ(value("r").ToDouble(), 1.5);
    EXPECT_EQ(value("d").ToDouble(), 2.25);
    // One driver reports this column as a numeric and the other as a double, so the value is
    // compared as a number and not by its exact text.
    EXPECT_EQ(value("n").ToString().toDouble(), 1234.567);
    EXPECT_TRUE(value("flag").ToBool());
    EXPECT_EQ(value("day").Type(), runtime::vbDate);
    // A date without a time is formatted with midnight, hence the zeros.
    EXPECT_EQ(runtime::FormatOleDate(value("day").DateValue()), QStringLiteral("2024-02-29 00:00:00"));
    EXPECT_EQ(runtime::FormatOleDate(value("ts").DateValue()), QStringLiteral("1999-12-31 23:59:58"));
    EXPECT_EQ(value("v").ToString(), cjk);
    EXPECT_EQ(value("memo").ToString(), QString());
    EXPECT_FALSE(value("memo").IsNull());
    EXPECT_TRUE(value("c").IsNull());
    EXPECT_EQ(value("bin").ToBytes(), bytes);
    rs->MoveNext();
    EXPECT_EQ(value("i").ToInt64(), 2);
    for (const char* name : {"s", "big", "r", "d", "n", "flag", "day", "ts", "v", "memo", "bin"})
        EXPECT_TRUE(value(name).IsNull()) << name;
}

TEST_P(OdbcBackend, LongTextsAndManyRowsArriveWhole)
{
    Exec(QStringLiteral("CREATE TABLE notes (id integer, body text, tag varchar(8))"));
    QString body;
    // Each round adds five UTF-16 units, as U+20000 takes two, so the finished text is 15,000
    // units long.
    for (int i = 0; i < 3000; ++i)
        body += QStringLiteral("长文\U00020000x");
    // Row 0 is the only one with a Null tag, and it already carries the long text, so the first
    // row read is a long one.
    Exec(QStringLiteral("INSERT INTO notes VALUES (?, ?, ?)"),
         {{{}, adInteger, 0, Variant(qint32(0))}, {{}, adLongVarChar, 0, Variant(body)}, {{}, adVarChar, 4096, Variant::Null()}});
    Exec(QStringLiteral("CREATE TABLE digits (d integer)"));
    for (int d = 0; d < 10; ++d)
        Exec(QStringLiteral("INSERT INTO digits VALUES (?)"), {{{}, adInteger, 0, Variant(qint32(d))}});
    // Joining the ten digits with themselves four times counts from 1 to 10,000, and the filter
    // keeps 1 to 2500; the digits 0, 6, 9, 9 give 700, for example. Every third body is Null, the
    // others hold their own number as text, and the tag ends in the number modulo 100.
    Exec(QStringLiteral("INSERT INTO notes SELECT n, CASE WHEN n % 3 = 0 THEN NULL ELSE CAST(n AS varchar(10)) END, "
                        "'标签' || CAST(n % 100 AS varchar(3)) FROM (SELECT a.d * 1000 + b.d * 100 + c.d * 10 + e.d + 1 AS n "
                        "FROM digits a, digits b, digits c, digits e) numbers WHERE n <= 2500"));
    // Long values inside later blocks of rows, and texts just within and just past a bound buffer.
    const std::map<qint64, QString> longer{{700, QString(255, u'a')}, {701, QString(256, u'b')},
                                           {702, QString(254, u'c') + QStringLiteral("\U00020000")},
                                           {1234, body}, {2500, body}};
    // Row 702 is divisible by 3, so here a Null turns into text. Its value has 254 letters and one
    // character of two units, so it is 256 units long and a cut after 255 would split that pair.
    for (const auto& [id, text] : longer)
        Exec(QStringLiteral("UPDATE notes SET body = ? WHERE id = ?"),
             {{{}, adLongVarChar, 0, Variant(text)}, {{}, adInteger, 0, Variant(qint32(id))}});

    const RecordsetPtr rs = Query(QStringLiteral("SELECT id, body, tag FROM notes ORDER BY id"));
    // The 2500 generated rows plus row 0.
    ASSERT_EQ(rs->RecordCount(), 2501);
    // ValueAt counts rows and columns from zero. Ids start at 0 and are sorted, so row index and
    // id are the same number here.
    EXPECT_EQ(rs->ValueAt(0, 1).ToString(), body);
    EXPECT_TRUE(rs->IsNullAt(0, 2));
    for (qint64 row = 1; row <= 2500; ++row) {
        ASSERT_EQ(rs->ValueAt(row, 0).ToInt64(), row);
        // The updated rows come first because they no longer follow the rule for Nulls that holds
        // for the rest.
        if (const auto it = longer.find(row); it != longer.end()) {
            ASSERT_EQ(rs->ValueAt(row, 1).ToString(), it->second) << row;
        } else {
            ASSERT_EQ(rs->IsNullAt(row, 1), row % 3 == 0) << row;
        }
        // Only rows that are neither Null nor updated still hold their number as text.
        if (row % 3 && !longer.count(row)) {
            ASSERT_EQ(rs->ValueAt(row, 1).ToString(), QString::number(row));
        }
        ASSERT_EQ(rs->ValueAt(row, 2).ToString(), QStringLiteral("标签%1").arg(row % 100));
    }

    // This time no long column is selected, so rows made up only of short values are read as well.
    // Row 0 is filtered out, which shifts the index: row 2499 holds id 2500, whose tag ends in 0
    // because 2500 % 100 is 0.
    const RecordsetPtr shortOnly = Query(QStringLiteral("SELECT tag, id FROM notes WHERE id > 0 ORDER BY id"));
    ASSERT_EQ(shortOnly->RecordCount(), 2500);
    EXPECT_EQ(shortOnly->ValueAt(2499, 1).ToInt64(), 2500);
    EXPECT_EQ(shortOnly->ValueAt(2499, 0).ToString(), QStringLiteral("标签0"));
}

TEST_P(OdbcBackend, DriverErrorsCarryTheirState)
{
    try {
        // The error is expected while the recordset opens, before any row is read.
        Query(QStringLiteral("SELECT * FROM no_such_table"));
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_FALSE(e.Description().isEmpty());
        // An SQLSTATE has five characters.
        EXPECT_EQ(e.SqlState().size(), 5);
        EXPECT_TRUE(e.Description().contains(u"no_such_table")) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, OdbcBackend, ::testing::Values(kPostgres, kSqlite),
                         [](const auto& info) { return std::string(info.param.name); });

// Against PostgreSQL only: its catalogue, its logins.
class OdbcPostgres : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database is a member, so it is already there when SetUp runs.
        connectionString_ = database_.ConnectionString();
        cn_ = std::make_shared<Connection>();
        cn_->Open(connectionString_);
    }

    // Fixture members are destroyed only after TearDown, so the connection is let go while the
    // database still exists.
    void TearDown() override { cn_.reset(); }

    fixtures::PostgresDatabase database_;
    QString connectionString_;
    ConnectionPtr cn_;
};

// Column discovery's catalogue lookup, run as the control runs it: both names bound, never in the text.
TEST_F(OdbcPostgres, CatalogueLookupFindsDeclaredTypes)
{
    ASSERT_TRUE(cn_->ConnectionString().contains(u"Server=", Qt::CaseInsensitive));
    // The column seen is declared with a domain, and the catalogue must answer with the type
    // beneath it, date, and not with the name day_text.
    cn_->OpenProvider().Execute(QStringLiteral("CREATE DOMAIN day_text AS date"), {});
    cn_->OpenProvider().Execute(QStringLiteral("CREATE TABLE visits (id integer, seen day_text, who varchar(20))"), {});
    // Gives the type name from the first matching row, or an empty string if no column matches.
    const auto lookup = [&](const QString& table, const QString& column) {
        auto cmd = std::make_shared<Command>();
        cmd->SetActiveConnection(cn_);
        cmd->SetCommandText(QStringLiteral(
            "SELECT DATA_TYPE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = ? AND COLUMN_NAME = ?"));
        cmd->Parameters().Append(cmd->CreateParameter(QStringLiteral("t"), adVarWChar, adParamInput, 255, Variant(table)));
        cmd->Parameters().Append(cmd->CreateParameter(QStringLiteral("c"), adVarWChar, adParamInput, 255, Variant(column)));
        auto rs = std::make_shared<Recordset>();
        rs->Open(cmd, nullptr, adOpenForwardOnly, adLockReadOnly);
        return rs->Eof() ? QString() : rs->Fields().Item(QStringLiteral("DATA_TYPE")).Value().ToString();
    };
    EXPECT_EQ(lookup(QStringLiteral("visits"), QStringLiteral("seen")), QStringLiteral("date"));
    EXPECT_EQ(lookup(QStringLiteral("visits"), QStringLiteral("who")), QStringLiteral("character varying"));
    // Because the name is bound, its quotes are plain characters. No table is called that, so the
    // lookup finds nothing; pasted into the statement, the same text would change the condition.
    EXPECT_EQ(lookup(QStringLiteral("visits' OR '1'='1"), QStringLiteral("who")), QString());
    EXPECT_EQ(lookup(QStringLiteral("visits"), QStringLiteral("nobody")), QString());

}

TEST_F(OdbcPostgres, WrongPasswordNeverShowsAPassword)
{
    QString wrong = connectionString_;
    // A random part makes the password unique to this run, so finding it in a message can't be a
    // coincidence with other text.
    const QString password = QStringLiteral("Wr0ngPassw0rd-%1").arg(QRandomGenerator::global()->generate());
    wrong.replace(QRegularExpression(QStringLiteral("Pwd=[^;]*"), QRegularExpression::CaseInsensitiveOption),
                  QStringLiteral("Pwd=") + password);
    Connection cn;
    try {
        cn.Open(wrong);
        FAIL() << "logged in with a wrong password";
    } catch (const runtime::Error& e) {
        EXPECT_FALSE(e.Description().isEmpty());
        // Both the description and what() are checked, since either could repeat the connection
        // text.
        EXPECT_FALSE(e.Description().contains(password));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(password));
    }
    // The fixture has already opened this connection, so it is closed before being opened again.
    cn_->Close();
    // The database put in is the one the string already names, so this logs in to the same place
    // with the right password. The string the connection reports afterwards must not contain that
    // password.
    cn_->Open(WithDatabase(connectionString_, ConnectionString(connectionString_).Value(QStringLiteral("Database"))));
    EXPECT_FALSE(cn_->ConnectionString().contains(Env("QUERYBAR_PG_PASSWORD")));
}

} // namespace

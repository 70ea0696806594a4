/*
 * Runs one set of checks on the ADO-style data layer against several backends, then tests opening,
 * connection strings and in-memory recordsets on their own. Each entry of kBackends has a function
 * that builds a fresh copy of the people table and opens a connection on it, along with the column
 * types and amounts expected there. The DataLayer fixture calls that function before each test and
 * holds the connection, and whatever the copy needs to live, until the test ends. Many expected
 * counts are worked out from the rows in People, so a change there reaches most of the backend
 * tests.
 */
#include "Ado.h"
#include "ConnectionString.h"
#include "Fixtures.h"
#include "OleDate.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace ado;
using runtime::Variant;

namespace {

// The shared fixture: a table "people" with five rows, a view "adults" and an empty table whose name
// holds a blank, in the dialect of the backend, whose booleans are written as yes and no.
QStringList People(const QString& columns, const QString& yes, const QString& no)
{
    // The inserts name no columns, so the list passed in must keep the order id, name, born,
    // height, paid, member, note. The rows cover special cases: row 3 doubles the quote to store
    // O'Brien, row 2 has the wildcards % and _ in its note, rows 1 and 4 have a NULL note and row
    // 5 an empty one. The view comes after the table it reads from.
    return {
        QStringLiteral("CREATE TABLE people (") + columns + u')',
        QStringLiteral("INSERT INTO people VALUES (1, '张三', '1980-05-01 08:30:00', 1.75, 12.3456, ") + yes + QStringLiteral(", NULL)"),
        QStringLiteral("INSERT INTO people VALUES (2, 'Anna Müller', '1999-12-31 23:59:59', 1.62, 0, ") + no + QStringLiteral(", 'a%b_c')"),
        QStringLiteral("INSERT INTO people VALUES (3, 'O''Brien', '2001-01-01 00:00:00', 1.80, 100, ") + yes + QStringLiteral(", 'x')"),
        QStringLiteral("INSERT INTO people VALUES (4, '李四', '1950-07-15 12:00:00', 1.70, -5.5, ") + no + QStringLiteral(", NULL)"),
        QStringLiteral("INSERT INTO people VALUES (5, 'Zoë', '2010-02-28 06:15:30', 1.20, 7, ") + yes + QStringLiteral(", '')"),
        QStringLiteral("CREATE VIEW adults AS SELECT id, name FROM people WHERE born < '2005-01-01'"),
        QStringLiteral("CREATE TABLE \"Ant Hill\" (id INTEGER)"),
    };
}

// SQLite accepts any type name in a declaration; CURRENCY and YESNO are expected back as
// adCurrency and adBoolean in kSqliteColumns.
const QStringList kSqlitePeople = People(
    QStringLiteral("id INTEGER, name VARCHAR(50), born DATETIME, height DOUBLE, paid CURRENCY, member YESNO, note TEXT"),
    QStringLiteral("1"), QStringLiteral("0"));

// A column as the backend reports it.
struct Column {
    const char16_t* name;
    int type;
    // The expected DefinedSize, whose unit depends on the type: 50 for a varchar(50), 8 for a
    // double, but the precision 19 for a numeric(19,4).
    qint64 size;
};

// A backend that holds the shared fixture, and what it reports of it.
struct Backend {
    // Ends up in the test names, so it must be unique within kBackends and consist of letters,
    // digits or underscores.
    const char* name;
    // Opens a connection on a fresh copy of the fixture; state is whatever the copy needs to live.
    std::function<ConnectionPtr(const QString& folder, std::shared_ptr<void>& state)> open;
    std::vector<Column> columns;
    // "paid" of the first and the fourth person (12.3456 and -5.5) as the runtime holds them.
    Variant paidFirst, paidFourth;
    // A name as written in this backend's statements.
    QString (*quote)(const QString& name);
};

// GoogleTest finds this overload by argument-dependent lookup when it prints the test parameter;
// without it the output would be a dump of the object's bytes.
void PrintTo(const Backend& backend, std::ostream* os)
{
    *os << backend.name;
}

// Makes [Ant Hill] out of Ant Hill, so that the blank does not end the name. Nothing is escaped,
// so the name must hold no closing bracket.
QString Bracketed(const QString& name)
{
    return u'[' + name + u']';
}

// The standard SQL form, needed for PostgreSQL, which does not take brackets. Quoting there also
// keeps the capitals, which would otherwise be folded to lower case. The name must hold no double
// quote.
QString DoubleQuoted(const QString& name)
{
    return u'"' + name + u'"';
}

// Builds the file first and then opens it under the given provider name, so two providers can be
// tested on the same kind of file.
ConnectionPtr OpenSqliteBackend(const QString& folder, const QString& provider, const QString& file)
{
    const QString path = folder + u'/' + file;
    fixtures::MakeSqliteDatabase(path, kSqlitePeople);
    return fixtures::OpenSqlite(path, provider);
}

ConnectionPtr OpenConnection(const QString& connectionString)
{
    auto cn = std::make_shared<Connection>();
    cn->Open(connectionString);
    return cn;
}

// Must stand before kBackends, which copies it: globals of one source file are initialised from
// top to bottom.
const std::vector<Column> kSqliteColumns = {
    {u"id", adInteger, 4}, {u"name", adVarWChar, 50}, {u"born", adDate, 8}, {u"height", adDouble, 8},
    {u"paid", adCurrency, 8}, {u"member", adBoolean, 2}, {u"note", adVarWChar, 255},
};

// Currency amounts are written as whole ten-thousandths: 123456 is 12.3456 and -55000 is -5.5.
const Backend kBackends[] = {
    {"SQLite",
     [](const QString& f, std::shared_ptr<void>&) { return OpenSqliteBackend(f, QStringLiteral("SQLite"), QStringLiteral("people.db")); },
     kSqliteColumns, Variant::Currency(123456), Variant::Currency(-55000), Bracketed},
    {"JetOnSqliteFile",
     [](const QString& f, std::shared_ptr<void>&) {
         // The file is a SQLite database in spite of its extension and the Jet provider name, and
         // the columns must come out just as they do for the SQLite provider.
         return OpenSqliteBackend(f, QStringLiteral("Microsoft.Jet.OLEDB.4.0"), QStringLiteral("people.mdb"));
     },
     kSqliteColumns, Variant::Currency(123456), Variant::Currency(-55000), Bracketed},
    // The driver knows neither CURRENCY nor YESNO; it reports texts as narrow and dates as time stamps.
    {"OdbcSqlite3",
     [](const QString& f, std::shared_ptr<void>&) {
         const QString path = f + QStringLiteral("/people.db");
         // Although paid is declared as NUMERIC(19,4), it is expected as adDouble through this
         // driver, which is why the amounts of this entry are plain doubles.
         fixtures::MakeSqliteDatabase(path, People(QStringLiteral("id INTEGER, name VARCHAR(50), born DATETIME, height DOUBLE, "
                                                                  "paid NUMERIC(19,4), member BIT, note TEXT"),
                                                   QStringLiteral("1"), QStringLiteral("0")));
         return OpenConnection(QStringLiteral("Driver={SQLite3};Database=") + path);
     },
     {{u"id", adInteger, 4}, {u"name", adVarChar, 50}, {u"born", adDBTimeStamp, 16}, {u"height", adDouble, 8},
      {u"paid", adDouble, 8}, {u"member", adBoolean, 2}, {u"note", adLongVarChar, 65536}},
     Variant(12.3456), Variant(-5.5), Bracketed},
    {"OdbcPostgreSQL",
     [](const QString&, std::shared_ptr<void>& state) {
         auto database = std::make_shared<fixtures::PostgresDatabase>();
         // PostgreSQL does not take 1 and 0 for a boolean column, hence true and false. A
         // numeric(19,4) keeps its four decimals, so -5.5 is expected back as -5.5000.
         database->Run(People(QStringLiteral("id integer, name varchar(50), born timestamp, height double precision, "
                                             "paid numeric(19,4), member boolean, note text"),
                              QStringLiteral("true"), QStringLiteral("false")));
         // Hands the database object over to the fixture. Without this its last owner would go
         // when the function returns, and the connection would be left without its database.
         state = database;
         return OpenConnection(database->ConnectionString());
     },
     {{u"id", adInteger, 4}, {u"name", adVarWChar, 50}, {u"born", adDBTimeStamp, 16}, {u"height", adDouble, 8},
      {u"paid", adNumeric, 19}, {u"member", adBoolean, 2}, {u"note", adLongVarWChar, 8190}},
     Variant::Decimal(QStringLiteral("12.3456")), Variant::Decimal(QStringLiteral("-5.5000")), DoubleQuoted},
};

// Each test runs once per backend on a copy of its own, so it may close the connection without
// disturbing the next one.
class DataLayer : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        // If this fails, SetUp returns at once and GoogleTest does not run the test body, so no
        // test meets an empty cn_.
        ASSERT_TRUE(dir_.isValid());
        cn_ = GetParam().open(dir_.path(), state_);
    }

    void TearDown() override
    {
        // The connection is released before the state it may depend on. The folder goes last, when
        // the fixture object itself is destroyed.
        cn_.reset();
        state_.reset();
    }

    RecordsetPtr OpenClient(const QString& sql) { return fixtures::OpenClient(cn_, sql); }
    RecordsetPtr OpenCommand(const QString& sql, const std::vector<Parameter>& parameters)
    {
        return fixtures::OpenCommand(cn_, sql, parameters);
    }

    QTemporaryDir dir_;
    std::shared_ptr<void> state_;
    ConnectionPtr cn_;
};

TEST_P(DataLayer, ClientResultHasExactCountAndColumnTypes)
{
    const RecordsetPtr rs = OpenClient(QStringLiteral("SELECT * FROM people ORDER BY id"));
    EXPECT_EQ(rs->State(), adStateOpen);
    // A client cursor has fetched the whole result, so the count is known before any move; ADO
    // gives -1 where it cannot tell.
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_FALSE(rs->Bof());
    EXPECT_FALSE(rs->Eof());

    const std::vector<Column>& expected = GetParam().columns;
    ASSERT_EQ(rs->Fields().Count(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < rs->Fields().Count(); ++i) {
        SCOPED_TRACE(i);
        const Column& column = expected[size_t(i)];
        EXPECT_EQ(rs->Fields().Item(i).Name(), QString::fromUtf16(column.name));
        EXPECT_EQ(rs->Fields().Item(i).Type(), column.type);
        EXPECT_EQ(rs->Fields().Item(i).DefinedSize(), column.size);
    }
}

TEST_P(DataLayer, ValuesReadBackWithTheirTypes)
{
    const RecordsetPtr rs = OpenClient(QStringLiteral("SELECT * FROM people ORDER BY id"));
    // The fields follow the current record, so this one reference gives the values of row 1 now
    // and those of row 4 after three moves.
    const FieldCollection& f = rs->Fields();
    EXPECT_EQ(f.Item(0).Value(), Variant(qint32(1)));
    EXPECT_EQ(f.Item(1).Value().ToString(), QStringLiteral("张三"));
    EXPECT_EQ(f.Item(2).Value().Type(), runtime::vbDate);
    EXPECT_EQ(runtime::FormatOleDate(f.Item(2).Value().DateValue()), QStringLiteral("1980-05-01 08:30:00"));
    EXPECT_DOUBLE_EQ(f.Item(3).Value().ToDouble(), 1.75);
    EXPECT_EQ(f.Item(4).Value(), GetParam().paidFirst);
    EXPECT_EQ(f.Item(5).Value(), Variant(true));
    EXPECT_TRUE(f.Item(6).Value().IsNull());
    // Field names are found whatever their case; the column was created as name.
    EXPECT_EQ(f.Item(QStringLiteral("NAME")).Value().ToString(), QStringLiteral("张三"));

    rs->MoveNext();
    rs->MoveNext();
    rs->MoveNext();
    EXPECT_EQ(f.Item(4).Value(), GetParam().paidFourth);
    rs->MoveNext();
    // Row 5 has an empty note, which must come back as a text and not as Null, unlike the note of
    // row 1.
    EXPECT_EQ(f.Item(6).Value(), Variant(QString()));
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    // Past the last record the fields are still there, but reading a value is an error.
    EXPECT_THROW(f.Item(0).Value(), runtime::Error);
}

TEST_P(DataLayer, UnknownFieldNameRaisesItemNotFound)
{
    const RecordsetPtr rs = OpenClient(QStringLiteral("SELECT id FROM people"));
    try {
        rs->Fields().Item(QStringLiteral("missing"));
        // Reached only if nothing was thrown. EXPECT_THROW would check the type of the error but
        // not its number.
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.Number(), runtime::err::ItemNotFound);
    }
}

TEST_P(DataLayer, ParametersBindByTheirType)
{
    // The declared type of a parameter need not match that of its value: dates are given as text,
    // and a qint16 is bound as adInteger. The last case wraps both sides in coalesce because a
    // comparison with NULL is never true in SQL; this way it finds the NULL notes of rows 1 and 4.
    struct Case { const char* sql; Parameter parameter; qint64 count; };
    // The counts follow from the rows. Heights from 1.7 to 1.8 are 1.75, 1.80 and 1.70, so 3.
    // Currency 70000 is 7.0000, and only 12.3456 and 100 are above it, not the 7 of row 5. The
    // date bounds equal a stored moment: >= includes row 2 and gives 3, while < leaves out row 1
    // and gives 1. The text with OR in it matches nobody, as it is bound as a value and not read
    // as SQL.
    const Case cases[] = {
        {"SELECT id FROM people WHERE id = ?", {QStringLiteral("a"), adInteger, 1, 0, Variant(qint16(3))}, 1},
        {"SELECT id FROM people WHERE id > ?", {QStringLiteral("a"), adBigInt, 1, 0, Variant(qint32(3))}, 2},
        {"SELECT id FROM people WHERE height BETWEEN ? AND 1.8", {QStringLiteral("a"), adDouble, 1, 0, Variant(1.7)}, 3},
        {"SELECT id FROM people WHERE paid > ?", {QStringLiteral("a"), adCurrency, 1, 0, Variant::Currency(70000)}, 2},
        {"SELECT id FROM people WHERE born >= ?",
         {QStringLiteral("a"), adDate, 1, 0, Variant(QStringLiteral("1999-12-31 23:59:59"))}, 3},
        {"SELECT id FROM people WHERE born < ?",
         {QStringLiteral("a"), adDate, 1, 0, Variant(QStringLiteral("1980-05-01 08:30:00"))}, 1},
        {"SELECT id FROM people WHERE name LIKE ?", {QStringLiteral("a"), adVarChar, 1, 4096, Variant(QStringLiteral("%李%"))}, 1},
        {"SELECT id FROM people WHERE name = ?", {QStringLiteral("a"), adVarChar, 1, 4096, Variant(QStringLiteral("O'Brien"))}, 1},
        {"SELECT id FROM people WHERE name = ?", {QStringLiteral("a"), adVarChar, 1, 4096, Variant(QStringLiteral("x' OR '1'='1"))}, 0},
        {"SELECT id FROM people WHERE note = ?", {QStringLiteral("a"), adLongVarChar, 1, 5, Variant(QStringLiteral("a%b_c"))}, 1},
        {"SELECT id FROM people WHERE member <> ?", {QStringLiteral("a"), adInteger, 1, 0, Variant(qint16(0))}, 3},
        {"SELECT id FROM people WHERE member = ?", {QStringLiteral("a"), adBoolean, 1, 0, Variant(false)}, 2},
        {"SELECT id FROM people WHERE coalesce(note, 'none') = coalesce(?, 'none')", {QStringLiteral("a"), 1, 1, 0, Variant::Null()}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(OpenCommand(QString::fromUtf8(c.sql), {c.parameter})->RecordCount(), c.count);
    }
}

TEST_P(DataLayer, LongTextParameterIsBoundWhole)
{
    // This character takes three bytes in UTF-8, while length counts characters. A result of 5000
    // therefore shows that the text was not cut and that its size was not taken for a number of
    // bytes.
    const QString longText(5000, u'字');
    const RecordsetPtr rs = OpenCommand(QStringLiteral("SELECT length(?) AS n"),
                                        {{QStringLiteral("a"), adLongVarChar, 1, 5000, Variant(longText)}});
    EXPECT_EQ(rs->Fields().Item(0).Value().ToInt64(), 5000);
}

TEST_P(DataLayer, MorePlaceholdersThanParametersIsAProviderError)
{
    try {
        // The second placeholder gets no value. That must be an error; if it were silently taken
        // as NULL, the query would simply return the first person.
        OpenCommand(QStringLiteral("SELECT id FROM people WHERE id = ? OR id = ?"),
                    {{QStringLiteral("a"), adInteger, 1, 0, Variant(qint16(1))}});
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.Number(), runtime::err::MissingParameterValue);
        EXPECT_FALSE(e.Description().isEmpty());
    }
}

TEST_P(DataLayer, ResultStaysUsableWithoutItsConnection)
{
    const RecordsetPtr rs = OpenClient(QStringLiteral("SELECT id, name FROM people ORDER BY id"));
    // Detaching has to come before Close, since in ADO closing a connection also closes the
    // recordsets still attached to it.
    rs->SetActiveConnection(nullptr);
    cn_->Close();
    EXPECT_EQ(rs->RecordCount(), 5);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields().Item(1).Value().ToString(), QStringLiteral("Zoë"));
}

TEST_P(DataLayer, GetRowsGivesFieldByRecordFromTheCurrentRecord)
{
    const RecordsetPtr rs = OpenClient(QStringLiteral("SELECT id, name FROM people ORDER BY id"));
    rs->MoveNext();
    // Reads from the current record to the end. After one move four records are left, so the
    // second bound is 3; the first index is the field, and two fields give the bound 1. At(1, 3)
    // is thus the name in the last record.
    const Array2D rows = rs->GetRows(adGetRowsRest);
    EXPECT_EQ(rows.UBound(1), 1);
    EXPECT_EQ(rows.UBound(2), 3);
    EXPECT_EQ(rows.At(0, 0), Variant(qint32(2)));
    EXPECT_EQ(rows.At(1, 3).ToString(), QStringLiteral("Zoë"));
    // Reading the rows also moves the recordset past its end.
    EXPECT_TRUE(rs->Eof());
    // Swaps the two indexes, so the record comes first: what was At(1, 3) is now At(3, 1).
    const Array2D transposed = rows.Transposed();
    EXPECT_EQ(transposed.UBound(1), 3);
    EXPECT_EQ(transposed.At(3, 1).ToString(), QStringLiteral("Zoë"));
}

TEST_P(DataLayer, SchemaListsTablesAndViewsByType)
{
    // Each backend lists in its own order; names are bare, also one that holds a blank.
    QStringList tables = fixtures::SchemaNames(cn_, QStringLiteral("TABLE"));
    tables.sort();
    // The view must not appear among the tables. The sort puts the capital A before the small p.
    EXPECT_EQ(tables, (QStringList{QStringLiteral("Ant Hill"), QStringLiteral("people")}));
    EXPECT_EQ(fixtures::SchemaNames(cn_, QStringLiteral("VIEW")), QStringList{QStringLiteral("adults")});
    // The bare name from the schema becomes usable in a statement once it is quoted the backend's
    // way. The table has no rows, yet its column is still described.
    const RecordsetPtr rs = OpenClient(QStringLiteral("SELECT * From  ") + GetParam().quote(QStringLiteral("Ant Hill")));
    EXPECT_EQ(rs->Fields().Item(0).Name(), QStringLiteral("id"));
    EXPECT_EQ(rs->RecordCount(), 0);
}

TEST_P(DataLayer, ColumnProbeThroughASubQueryKeepsTheTypes)
{
    // The condition 1=0 holds for no row, so the query returns the description of the columns
    // without any data.
    const RecordsetPtr rs = OpenClient(QStringLiteral("SELECT * From (SELECT * From  ") + GetParam().quote(QStringLiteral("people"))
                                       + QStringLiteral(") as NotData   WHERE 1=0"));
    EXPECT_EQ(rs->RecordCount(), 0);
    // Bof and Eof are true together only when there are no records.
    EXPECT_TRUE(rs->Bof());
    EXPECT_TRUE(rs->Eof());
    const std::vector<Column>& columns = GetParam().columns;
    // The indexes follow the column order of the fixture: 2 is born and 5 is member. Both must
    // have the same types as in a direct query on the table.
    EXPECT_EQ(rs->Fields().Item(QStringLiteral("born")).Type(), columns[2].type);
    EXPECT_EQ(rs->Fields().Item(QStringLiteral("member")).Type(), columns[5].type);
}

TEST_P(DataLayer, InvalidSqlIsAnErrorWithTheDatabaseMessage)
{
    // A misspelt keyword, an unknown table and two statements in one text. The last must be
    // refused as a whole, although its first statement is valid.
    for (const char* sql : {"SELEC * FROM people", "SELECT * FROM nowhere", "SELECT 1; DROP TABLE people"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(OpenClient(QString::fromUtf8(sql)), runtime::Error);
    }
    // Five rows show that the DROP did not run and that the connection still works after three
    // errors.
    EXPECT_EQ(OpenClient(QStringLiteral("SELECT * FROM people"))->RecordCount(), 5);
}

// Names each run after its backend, as in
// Providers/DataLayer.LongTextParameterIsBoundWhole/SQLite, instead of giving it a bare index.
INSTANTIATE_TEST_SUITE_P(Providers, DataLayer, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataLayerOpen, BadDataSourcesFailWithoutCreatingAnything)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + QStringLiteral("/missing.mdb");
    const QString text = dir.path() + QStringLiteral("/text.mdb");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    // Closing writes out the buffer, so the cases below find a file of 4096 bytes that is not a
    // database.
    file.close();

    struct Case { QString connectionString; qint32 number; };
    // The number tells two stages apart: a known provider that cannot open its source gives
    // ProviderFailure, while an unknown or absent provider name gives ProviderNotFound.
    const Case cases[] = {
        {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + missing, runtime::err::ProviderFailure},
        {QStringLiteral("Provider=SQLite;Data Source=") + missing, runtime::err::ProviderFailure},
        {QStringLiteral("Provider=SQLite;Data Source=") + text, runtime::err::ProviderFailure},
        {QStringLiteral("Provider=NoSuchProvider;Data Source=x"), runtime::err::ProviderNotFound},
        {QStringLiteral("Data Source=x"), runtime::err::ProviderNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connectionString.toStdString());
        Connection cn;
        try {
            cn.Open(c.connectionString);
            FAIL();
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_FALSE(e.Description().isEmpty());
        }
        EXPECT_EQ(cn.State(), adStateClosed);
    }
    // SQLite by default creates a file that is missing when it is opened, so this checks that a
    // mistyped path leaves no empty database behind.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(DataLayerOpen, ConnectionStringKeepsNoPassword)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/p.db");
    // The file has to exist beforehand, as opening a missing one is an error.
    fixtures::MakeSqliteDatabase(path, {QStringLiteral("CREATE TABLE t (a INTEGER)")});
    Connection cn;
    cn.Open(QStringLiteral("Provider=SQLite;Data Source=") + path + QStringLiteral(";Password=secret;User ID=me"));
    // Only the password is dropped from the string that can be read back; the user name after it
    // stays.
    EXPECT_FALSE(cn.ConnectionString().contains(u"secret"));
    EXPECT_TRUE(cn.ConnectionString().contains(u"User ID=me"));
}

TEST(ConnectionStringParse, PairsQuotesAndCase)
{
    // Covers values in single and double quotes. Inside quotes a semicolon belongs to the value,
    // as in North;wind, and a doubled quote stands for one, so 'it''s' reads as it's. Keys are
    // looked up without regard to case.
    const ConnectionString cs(QStringLiteral(
        "Provider='sqloledb';Data Source='1.2.3.4,32022';Initial Catalog=\"North;wind\";pwd='it''s';Empty="));
    EXPECT_EQ(cs.Value(QStringLiteral("PROVIDER")), QStringLiteral("sqloledb"));
    EXPECT_EQ(cs.Value(QStringLiteral("data source")), QStringLiteral("1.2.3.4,32022"));
    EXPECT_EQ(cs.Value(QStringLiteral("Initial Catalog")), QStringLiteral("North;wind"));
    EXPECT_EQ(cs.Value(QStringLiteral("PWD")), QStringLiteral("it's"));
    // A key with nothing after the equals sign still counts as present, which Value alone might
    // not show.
    EXPECT_TRUE(cs.Has(QStringLiteral("Empty")));
    // Quote has to keep both the quote mark and the semicolon inside the value. Otherwise B=y
    // could be read as a pair of its own and the size would be 2.
    EXPECT_EQ(ConnectionString(QStringLiteral("A=") + ConnectionString::Quote(QStringLiteral("x';B=y"))).Pairs().size(), 1u);
}

TEST(InMemoryRecordset, AppendAddNewAndUpdate)
{
    Recordset rs;
    rs.SetCursorLocation(adUseClient);
    // A recordset without a connection gets its columns from Append, which has to happen before
    // Open.
    rs.Fields().Append(QStringLiteral("n"), adInteger, 4);
    rs.Fields().Append(QStringLiteral("d"), adDate, 8);
    rs.Fields().Append(QStringLiteral("t"), adVarWChar, 20);
    rs.Open();
    EXPECT_TRUE(rs.Bof() && rs.Eof());
    rs.AddNew();
    rs.Fields().Item(0).SetValue(Variant(qint16(7)));
    rs.Fields().Item(1).SetValue(Variant::Date(runtime::ToOleDate(QDate(2024, 3, 5), QTime(14, 7, 9))));
    rs.Update();
    // This record is saved with no field set, so that the test can see what untouched fields hold.
    rs.AddNew();
    rs.Update();
    rs.MoveFirst();
    EXPECT_EQ(rs.RecordCount(), 2);
    // The value was set as a qint16 and comes back as a qint32: the field converts it to the type
    // of its column.
    EXPECT_EQ(rs.Fields().Item(0).Value(), Variant(qint32(7)));
    EXPECT_EQ(runtime::FormatOleDate(rs.Fields().Item(1).Value().DateValue()), QStringLiteral("2024-03-05 14:07:09"));
    // A field that was never set is Null, not an empty text.
    EXPECT_TRUE(rs.Fields().Item(2).Value().IsNull());
    rs.MoveNext();
    EXPECT_TRUE(rs.Fields().Item(0).Value().IsNull());
}

TEST(InMemoryRecordset, VariantFieldKeepsEachValueWithItsOwnType)
{
    // Values that a detour through another type would change. 9007199254740993 is 2^53 + 1, which
    // no double can hold, and the decimal has more digits than a double keeps. The byte array is
    // given its length because it begins with a zero byte, at which a plain C string would end.
    const Variant values[] = {
        Variant(qint64(9007199254740993)), Variant(1.0 / 3), Variant(std::nan("")), Variant(float(0.1f)),
        Variant::Date(45306.4375), Variant::Currency(123456), Variant(true), Variant(QStringLiteral("文字")),
        Variant(QByteArray("\0\xff", 2)), Variant::Decimal(QStringLiteral("12.345678901234567890")), Variant(qint16(-3)),
    };
    Recordset rs;
    rs.Fields().Append(QStringLiteral("v"), adVariant);
    rs.Open();
    for (const Variant& value : values) {
        rs.AddNew();
        rs.Fields().Item(0).SetValue(value);
        rs.Update();
    }
    rs.MoveFirst();
    for (const Variant& value : values) {
        SCOPED_TRACE(value.Type());
        const Variant stored = rs.Fields().Item(0).Value();
        EXPECT_EQ(stored.Type(), value.Type());
        // NaN is not equal even to itself, so it needs a check of its own.
        if (value.Type() == runtime::vbDouble && std::isnan(value.ToDouble())) {
            EXPECT_TRUE(std::isnan(stored.ToDouble()));
        } else {
            EXPECT_EQ(stored, value);
        }
        rs.MoveNext();
    }
}

} // namespace

// A disconnected copy shares the records until one side writes; a write never reaches the other.
TEST(InMemoryRecordset, DisconnectedCopyAndOriginalChangeIndependently)
{
    Recordset original;
    original.SetCursorLocation(adUseClient);
    original.Fields().Append(QStringLiteral("n"), adInteger, 4);
    original.Fields().Append(QStringLiteral("t"), adVarWChar, 20);
    original.Open();
    for (int i = 0; i < 3; ++i) {
        original.AddNew();
        original.Fields().Item(0).SetValue(Variant(qint32(i)));
        original.Fields().Item(1).SetValue(Variant(QStringLiteral("文字 %1").arg(i)));
        original.Update();
    }
    // Reads by row and column number from a const recordset, so taking the snapshot does not move
    // the current record. A row becomes a text such as 0|文字 0.
    const auto values = [](const Recordset& rs) {
        QStringList cells;
        for (qint64 r = 0; r < rs.RecordCount(); ++r)
            cells << rs.ValueAt(r, 0).ToString() + u'|' + rs.ValueAt(r, 1).ToString();
        return cells;
    };
    const QStringList before = values(original);

    const RecordsetPtr copy = original.DisconnectedCopy();
    EXPECT_EQ(copy->ActiveConnection(), nullptr);
    // The copy starts at its first record, although the original stands on the last one it added.
    EXPECT_EQ(copy->Fields().Item(0).Value(), Variant(qint32(0)));
    EXPECT_EQ(values(*copy), before);
    // There is no Update after this write; moving to another record is enough to keep it, as the
    // check of row 0 at the end shows.
    copy->Fields().Item(1).SetValue(Variant(QStringLiteral("changed in the copy")));
    copy->MoveLast();
    copy->AddNew();
    copy->Update();
    EXPECT_EQ(values(original), before);
    EXPECT_EQ(copy->RecordCount(), 4);

    const RecordsetPtr second = original.DisconnectedCopy();
    // Now the other direction: the original writes while two copies exist, one already changed and
    // one still untouched.
    original.MoveFirst();
    original.Fields().Item(0).SetValue(Variant(qint32(99)));
    EXPECT_EQ(values(*second), before);
    EXPECT_EQ(copy->ValueAt(0, 0), Variant(qint32(0)));
    EXPECT_EQ(copy->ValueAt(0, 1).ToString(), QStringLiteral("changed in the copy"));

    // The second copy must keep its records after the original is closed, whereas a closed
    // recordset has nothing to copy and raises an error.
    original.Close();
    EXPECT_EQ(values(*second), before);
    EXPECT_THROW(original.DisconnectedCopy(), runtime::Error);
}

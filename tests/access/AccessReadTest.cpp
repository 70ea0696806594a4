/*
 * Reads two real Access files through the connection layer and checks what arrives: table and view
 * lists, column types and sizes, exact values, parameters, refused writes and the sharing of
 * loaded files. One fixture opens nwind.mdb, the other DateTestDatabase.mdb, and each test starts
 * with a new connection. Tests that need an altered file work on a copy in a temporary directory,
 * so the fixture files stay as they are. The helpers compare column lists and turn dates into text
 * for readable failures.
 */
#include "AccessSupport.h"
#include "Fixtures.h"
#include "OleDate.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ado;
using fixtures::OpenClient;
using fixtures::OpenCommand;
using access_tests::OpenJet;
using runtime::Variant;

namespace {

// The path is kept beside the connection because some tests read or copy the file itself.
class Nwind : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = fixtures::AccessTestFile(QStringLiteral("nwind.mdb"));
        cn_ = OpenJet(path_);
    }

    QString path_;
    ConnectionPtr cn_;
};

// Opens its file under the ACE provider name, where the other fixture relies on the default of
// OpenJet.
class DateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = fixtures::AccessTestFile(QStringLiteral("DateTestDatabase.mdb"));
        cn_ = OpenJet(path_, QStringLiteral("Microsoft.ACE.OLEDB.12.0"));
    }

    QString path_;
    ConnectionPtr cn_;
};

// What a column must report. The sizes used below are characters for short text and bytes for
// numbers and dates.
struct ExpectedField {
    const char16_t* name;
    int type;
    qint64 size;
};

void ExpectFields(const Recordset& rs, std::initializer_list<ExpectedField> expected)
{
    // Guards the Item calls in the loop. A failed ASSERT leaves only this helper, so the calling
    // test goes on.
    ASSERT_EQ(rs.Fields().Count(), qsizetype(expected.size()));
    qsizetype i = 0;
    for (const ExpectedField& e : expected) {
        SCOPED_TRACE(QString::fromUtf16(e.name).toStdString());
        const Field& field = rs.Fields().Item(i++);
        EXPECT_EQ(field.Name(), QString::fromUtf16(e.name));
        EXPECT_EQ(field.Type(), e.type);
        EXPECT_EQ(field.DefinedSize(), e.size);
    }
}

QString DateText(const Variant& value)
{
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns text.
    EXPECT_EQ(value.Type(), runtime::vbDate);
    return runtime::FormatOleDate(value.DateValue());
}

TEST_F(Nwind, ListsUserTablesByNameAndSelectQueriesAsViews)
{
    // Compares the whole list, so a system table that slipped in or a change of order fails here.
    EXPECT_EQ(fixtures::SchemaNames(cn_, QStringLiteral("TABLE")),
              (QStringList{QStringLiteral("Categories"), QStringLiteral("Customers"), QStringLiteral("Employees"),
                           QStringLiteral("Order Details"), QStringLiteral("Orders"), QStringLiteral("Products"),
                           QStringLiteral("Shippers"), QStringLiteral("Suppliers"), QStringLiteral("Umsätze")}));
    // The views are checked by membership only, so other saved queries in the file do not matter.
    // "Invoices Filter" is listed although opening it raises an error, as the saved query tests
    // show.
    const QStringList views = fixtures::SchemaNames(cn_, QStringLiteral("VIEW"));
    // Select and union queries without parameters are views; parameter queries are not.
    for (const char16_t* name : {u"Alphabetical List of Products", u"Invoices", u"Invoices Filter", u"Order Subtotals",
                                 u"Customers and Suppliers by City", u"Ten Most Expensive Products"})
        EXPECT_TRUE(views.contains(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
    // The first two ask for parameters; "Order Details" is a table and must not turn up among the
    // views as well.
    for (const char16_t* name : {u"Employee Sales by Country", u"Sales by Year", u"Order Details"})
        EXPECT_FALSE(views.contains(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
}

TEST_F(Nwind, ColumnTypesFollowTheAccessTypes)
{
    const RecordsetPtr products = OpenClient(cn_, QStringLiteral("SELECT * From  [Products]"));
    ExpectFields(*products, {{u"ProductID", adInteger, 4}, {u"ProductName", adVarWChar, 40}, {u"SupplierID", adInteger, 4},
                             {u"CategoryID", adInteger, 4}, {u"QuantityPerUnit", adVarWChar, 20},
                             {u"UnitPrice", adCurrency, 8}, {u"UnitsInStock", adSmallInt, 2},
                             {u"UnitsOnOrder", adSmallInt, 2}, {u"ReorderLevel", adSmallInt, 2},
                             {u"Discontinued", adBoolean, 2}});
    const RecordsetPtr details = OpenClient(cn_, QStringLiteral("SELECT * From  [Order Details]"));
    // A single-precision column must not be widened to a double. ValuesAreExact reads such a
    // value.
    EXPECT_EQ(details->Fields().Item(4).Type(), adSingle);
    const RecordsetPtr categories = OpenClient(cn_, QStringLiteral("SELECT * From  [Categories]"));
    // The two large sizes are upper limits and not lengths found in the data: 536870910 is 2^29 -
    // 2 and 2147483647 is 2^31 - 1.
    ExpectFields(*categories, {{u"CategoryID", adInteger, 4}, {u"CategoryName", adVarWChar, 15},
                               {u"Description", adLongVarWChar, 536870910}, {u"Picture", adLongVarBinary, 2147483647}});
    const RecordsetPtr orders = OpenClient(cn_, QStringLiteral("SELECT OrderDate FROM Orders"));
    EXPECT_EQ(orders->Fields().Item(0).Type(), adDate);
}

TEST_F(Nwind, ProbeThroughASubQueryReportsTheSameTypes)
{
    const RecordsetPtr direct = OpenClient(cn_, QStringLiteral("SELECT * From  [Orders]"));
    // 1=0 lets no row through, so the types cannot be worked out from values and must come from
    // the column definitions, even through a sub-query.
    const RecordsetPtr probe = OpenClient(cn_, QStringLiteral("SELECT * From (SELECT * From  [Orders]) as NotData   WHERE 1=0"));
    EXPECT_EQ(probe->RecordCount(), 0);
    // Must hold before the loop, which uses one index for both recordsets.
    ASSERT_EQ(probe->Fields().Count(), direct->Fields().Count());
    for (qsizetype i = 0; i < probe->Fields().Count(); ++i) {
        EXPECT_EQ(probe->Fields().Item(i).Name(), direct->Fields().Item(i).Name());
        EXPECT_EQ(probe->Fields().Item(i).Type(), direct->Fields().Item(i).Type());
        EXPECT_EQ(probe->Fields().Item(i).DefinedSize(), direct->Fields().Item(i).DefinedSize());
    }
}

TEST_F(Nwind, ValuesAreExact)
{
    const RecordsetPtr orders = OpenClient(cn_, QStringLiteral("SELECT * FROM Orders WHERE OrderID = 10248"));
    ASSERT_EQ(orders->RecordCount(), 1);
    const FieldCollection& o = orders->Fields();
    EXPECT_EQ(o.Item(QStringLiteral("CustomerID")).Value().ToString(), QStringLiteral("VINET"));
    EXPECT_EQ(DateText(o.Item(QStringLiteral("OrderDate")).Value()), QStringLiteral("1994-08-04 00:00:00"));
    // Currency counts ten-thousandths, so 323800 is 32.38; the unit price 213500 further down is
    // 21.35.
    EXPECT_EQ(o.Item(QStringLiteral("Freight")).Value(), Variant::Currency(323800));
    // An empty region must arrive as Null, which is different from an empty string.
    EXPECT_TRUE(o.Item(QStringLiteral("ShipRegion")).Value().IsNull());
    EXPECT_EQ(o.Item(QStringLiteral("ShipVia")).Value(), Variant(qint32(3)));

    const RecordsetPtr product = OpenClient(cn_, QStringLiteral("SELECT * FROM Products WHERE ProductID = 5"));
    const FieldCollection& p = product->Fields();
    EXPECT_EQ(p.Item(QStringLiteral("ProductName")).Value().ToString(), QStringLiteral("Chef Anton's Gumbo Mix"));
    EXPECT_EQ(p.Item(QStringLiteral("Discontinued")).Value(), Variant(true));
    // The expected number is built as qint16 to fit the adSmallInt column, as ShipVia above uses
    // qint32 for adInteger.
    EXPECT_EQ(p.Item(QStringLiteral("UnitsInStock")).Value(), Variant(qint16(0)));
    EXPECT_EQ(p.Item(QStringLiteral("UnitPrice")).Value(), Variant::Currency(213500));

    const RecordsetPtr detail = OpenClient(cn_, QStringLiteral("SELECT Discount FROM [Order Details] WHERE OrderID = 10250 AND ProductID = 51"));
    // The f matters: 0.15 has no exact binary form, and the float and the double nearest to it are
    // different numbers.
    EXPECT_EQ(detail->Fields().Item(0).Value(), Variant(0.15f));
}

TEST_F(Nwind, Jet3TextsBecomeUnicode)
{
    // This name is plain ASCII and would read correctly under many code pages. The next one has an
    // umlaut and depends on the right one.
    const RecordsetPtr rs = OpenClient(cn_, QStringLiteral("SELECT CompanyName FROM Customers WHERE CustomerID = 'FRANK'"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields().Item(0).Value().ToString(), QStringLiteral("Frankenversand"));
    const RecordsetPtr umlaut = OpenClient(cn_, QStringLiteral("SELECT CompanyName FROM Customers WHERE CustomerID = 'KOENE'"));
    EXPECT_EQ(umlaut->Fields().Item(0).Value().ToString(), QString::fromUtf8("Königlich Essen"));
    // Here the umlaut is in the table name, so the name in the statement and the one decoded from
    // the file have to agree.
    const RecordsetPtr table = OpenClient(cn_, QString::fromUtf8("SELECT COUNT(*) FROM [Umsätze]"));
    EXPECT_EQ(table->Fields().Item(0).Value().ToInt64(), 830);
}

// RC4 over the header bytes that the engine keeps scrambled; the same call scrambles and unscrambles.
void Rc4(QByteArray& bytes, qsizetype start, qsizetype length)
{
    // The table is rebuilt from the key on every call, so a second call with the same start and
    // length produces the same stream and undoes the first.
    const unsigned char key[] = {0xc7, 0xda, 0x39, 0x6b};
    unsigned char state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<unsigned char>(i);
    // Shuffles the table under control of the key; i % 4 repeats its four bytes over all 256
    // places.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % 4]) & 255;
        std::swap(state[i], state[j]);
    }
    // The stream begins at start and not at the beginning of the file: with start 0x18, the byte
    // at 0x3C meets stream byte 36. The range must lie inside the array.
    for (qsizetype n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 255;
        j = (j + state[i]) & 255;
        std::swap(state[i], state[j]);
        // XOR with the same stream byte twice gives back the original byte, which is why one
        // function serves both directions.
        bytes[start + n] = char(bytes[start + n] ^ state[(state[i] + state[j]) & 255]);
    }
}

TEST_F(Nwind, Jet3TextsFollowTheFilesCodePage)
{
    // The same file marked as written in the Cyrillic code page: the byte of "ä" reads as "д".
    QFile original(path_);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    // Covers bytes 24 to 149, so the code page at 60 and 61 is readable afterwards.
    Rc4(bytes, 0x18, 126);
    // Proves that the header was unscrambled properly before it is patched. The casts to quint8
    // keep a byte of 128 or more from turning negative where char is signed.
    ASSERT_EQ(quint8(bytes[0x3C]) | (quint8(bytes[0x3D]) << 8), 1252);
    // The number is stored low byte first: 1251 is 4 * 256 + 227, so 227 goes here and 4 into the
    // next byte.
    bytes[0x3C] = char(1251 & 255);
    bytes[0x3D] = char(1251 >> 8);
    // The header has to be scrambled again, since the reader expects it in that state.
    Rc4(bytes, 0x18, 126);
    // Declared before the file and the connection, so it is destroyed after them and removes the
    // copy last.
    QTemporaryDir dir;
    const QString copy = dir.path() + QStringLiteral("/cyrillic.mdb");
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what QFile still buffers, so the reader gets the complete file.
    file.close();

    const ConnectionPtr cn = OpenJet(copy);
    // The byte 0xE4 is "ä" in code page 1252 and "д" in 1251. Table names must follow the code
    // page just as values do.
    EXPECT_TRUE(fixtures::SchemaNames(cn, QStringLiteral("TABLE")).contains(QString::fromUtf8("Umsдtze")));
    const RecordsetPtr rs = OpenClient(cn, QStringLiteral("SELECT CompanyName FROM Customers WHERE CustomerID = 'KOENE'"));
    // In the same way 0xF6 changes from "ö" to "ц", while the ASCII letters stay.
    EXPECT_EQ(rs->Fields().Item(0).Value().ToString(), QString::fromUtf8("Kцniglich Essen"));
}

TEST_F(Nwind, MemoAndPictureValuesAreWhole)
{
    const RecordsetPtr rs = OpenClient(cn_, QStringLiteral("SELECT Notes, Photo FROM Employees WHERE EmployeeID = 1"));
    ASSERT_EQ(rs->RecordCount(), 1);
    const QString notes = rs->Fields().Item(0).Value().ToString();
    EXPECT_TRUE(notes.startsWith(u"Education includes")) << notes.toStdString();
    const QByteArray photo = rs->Fields().Item(1).Value().ToBytes();
    // More than 10000 bytes cannot fit on one page of 2048 or 4096 bytes, so the picture has to be
    // put together from several.
    EXPECT_GT(photo.size(), 10000);
}

TEST_F(Nwind, RowCountsMatchTheFile)
{
    // The table is written as it goes into the statement, which is why the name with a blank
    // brings its own brackets.
    struct Count { const char* table; qint64 rows; };
    for (const Count& c : {Count{"Orders", 830}, Count{"[Order Details]", 2155}, Count{"Products", 77},
                           Count{"Customers", 91}, Count{"Suppliers", 29}, Count{"Employees", 9}}) {
        const RecordsetPtr rs = OpenClient(cn_, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(c.table));
        EXPECT_EQ(rs->Fields().Item(0).Value().ToInt64(), c.rows) << c.table;
    }
}

TEST_F(Nwind, NamedParameterKindsBindThroughCommands)
{
    // A statement, the parameters to bind to its question marks, and the number of rows expected.
    struct Case {
        const char* sql;
        std::vector<Parameter> parameters;
        qint64 rows;
    };
    // Question marks carry no names, so the parameters stand in the order of the marks. In LIKE, %
    // matches any run of characters and _ exactly one, so "_lfreds%" skips the first letter. The
    // dates are passed as text but typed adDate. The last case puts the mark inside a nested
    // sub-query.
    const Case cases[] = {
        {"SELECT * From  [Customers] WHERE ([Country] LIKE ?)",
         {{QStringLiteral("p_Country"), adVarWChar, 1, 255, Variant(QStringLiteral("%many%"))}}, 11},
        {"SELECT * From  [Customers] WHERE ([CompanyName] LIKE ?)",
         {{QStringLiteral("p_CompanyName"), adVarWChar, 1, 255, Variant(QStringLiteral("_lfreds%"))}}, 1},
        {"SELECT * From  [Orders] WHERE ([OrderDate] >= ? AND [OrderDate] <= ?)",
         {{QStringLiteral("dFrom_OrderDate"), adDate, 1, 0, Variant(QStringLiteral("1994-08-04 00:00:00"))},
          {QStringLiteral("dTo_OrderDate"), adDate, 1, 0, Variant(QStringLiteral("1994-08-05 23:59:59"))}}, 2},
        {"SELECT * From  [Products] WHERE ([UnitPrice] >= ? AND [UnitPrice] <= ?)",
         {{QStringLiteral("nFrom_UnitPrice"), adDouble, 1, 0, Variant(10.0)},
          {QStringLiteral("nTo_UnitPrice"), adDouble, 1, 0, Variant(20.0)}}, 29},
        {"SELECT * From  [Products] WHERE ([Discontinued] = ?)",
         {{QStringLiteral("b_Discontinued"), adBoolean, 1, 0, Variant(true)}}, 8},
        {"SELECT * FROM (SELECT * From  [Orders]) AS q WHERE q.[ShipVia] IN (SELECT ShipperID FROM Shippers WHERE CompanyName = ?)",
         {{QStringLiteral("p_Company"), adVarWChar, 1, 255, Variant(QStringLiteral("Speedy Express"))}}, 249},
    };
    // The trace adds the statement to a failure message, which otherwise would show two numbers
    // only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const RecordsetPtr rs = OpenCommand(cn_, QString::fromUtf8(c.sql), c.parameters);
        EXPECT_EQ(rs->RecordCount(), c.rows);
    }
}

TEST_F(Nwind, StatementsThatWouldChangeTheFileAreRefused)
{
    // The hash is taken before any statement runs. The lambda closes its file on return, so the
    // test holds no handle on it while the statements run.
    const QByteArray before = [&] {
        QFile file(path_);
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }();
    // Covers changes to rows as well as to the table structure.
    for (const char* sql : {"DELETE FROM Orders", "UPDATE Products SET UnitPrice = 0", "INSERT INTO Shippers (ShipperID) VALUES (9)",
                            "DROP TABLE Orders", "CREATE TABLE x (a INT)"}) {
        SCOPED_TRACE(sql);
        try {
            OpenClient(cn_, QString::fromUtf8(sql));
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            // The number tells the refusal apart from other errors, such as a syntax error or an
            // unknown table.
            EXPECT_EQ(e.Number(), runtime::err::ReadOnlyDatabase);
        }
    }
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Equal hashes show that not a single byte of the file on disk changed.
    EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), before);
    // The refusal changed nothing in the loaded copy either.
    EXPECT_EQ(OpenClient(cn_, QStringLiteral("SELECT COUNT(*) FROM Orders"))->Fields().Item(0).Value().ToInt64(), 830);
}

TEST_F(Nwind, SecondOpenOfTheSameFileSharesTheLoadedCopy)
{
    // A copy whose modification time changes is read again.
    QTemporaryDir dir;
    const QString copy = dir.path() + QStringLiteral("/nwind.mdb");
    ASSERT_TRUE(QFile::copy(path_, copy));
    // The test writes to the copy later, which would fail if the copy had taken over read-only
    // rights from its source.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    // Stays open to the end, where it is read once more after the file behind it was replaced.
    const ConnectionPtr first = OpenJet(copy);

    // Same path, size and time: the second open does not read the file again, so even a header
    // spoilt behind its back goes unnoticed.
    const QDateTime modified = QFileInfo(copy).lastModified();
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(4);
        // Eight bytes are overwritten in place, so the size stays the same. A header spoilt at
        // this spot would be rejected if it were read.
        file.write("Spoilt!!");
        file.close();
        // The file is closed and opened again before its time is set, because writing out buffered
        // bytes afterwards would move the time once more.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    // The next step rests on this: with a different time the spoilt file would be read and the
    // second open would fail.
    ASSERT_EQ(QFileInfo(copy).lastModified(), modified);
    const ConnectionPtr second = OpenJet(copy);
    // The right count can only come from the copy loaded by the first open.
    EXPECT_EQ(OpenClient(second, QStringLiteral("SELECT COUNT(*) FROM Orders"))->Fields().Item(0).Value().ToInt64(), 830);

    // Replace the file by another Access file: the new content is seen.
    const QString dates = fixtures::AccessTestFile(QStringLiteral("DateTestDatabase.mdb"));
    // QFile::copy does not overwrite an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(QFile::copy(dates, copy));
    QFile touched(copy);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // A minute ahead makes the time differ clearly, even on a file system that stores times
    // coarsely.
    touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    touched.close();
    const ConnectionPtr third = OpenJet(copy);
    EXPECT_EQ(fixtures::SchemaNames(third, QStringLiteral("TABLE")), QStringList{QStringLiteral("DateTest")});
    // The earlier connection still reads its own copy.
    EXPECT_EQ(OpenClient(first, QStringLiteral("SELECT COUNT(*) FROM Orders"))->Fields().Item(0).Value().ToInt64(), 830);
}

TEST_F(DateTest, DatesKeepTimesAndFarYears)
{
    // The sort gives the rows a fixed order, which the comparison by position below needs.
    const RecordsetPtr rs = OpenClient(cn_, QStringLiteral("SELECT * From  [DateTest] ORDER BY IDCol"));
    ExpectFields(*rs, {{u"IDCol", adInteger, 4}, {u"DateTimeCol", adDate, 8}, {u"DateCol", adDate, 8},
                       {u"TimeCol", adDate, 8}, {u"LongTextCol", adLongVarWChar, 536870910},
                       {u"ShortTextCol", adVarWChar, 255}});
    // All six rows are counted, but only the first four are compared value by value.
    ASSERT_EQ(rs->RecordCount(), 6);
    // The file keeps one year per column in each row: far future, before 1900, before 1000.
    const QStringList expected[] = {
        {QStringLiteral("2021-12-02 00:00:00"), QStringLiteral("2021-12-02 00:00:00"), QStringLiteral("2021-12-02 00:00:00")},
        {QStringLiteral("9999-01-01 00:00:00"), QStringLiteral("9999-01-01 00:00:00"), QStringLiteral("9999-01-01 00:00:00")},
        {QStringLiteral("1898-01-01 00:00:00"), QStringLiteral("1899-01-01 00:00:00"), QStringLiteral("1900-01-01 00:00:00")},
        {QStringLiteral("0632-01-01 00:00:00"), QStringLiteral("0633-01-01 00:00:00"), QStringLiteral("0634-01-01 00:00:00")},
    };
    for (const QStringList& row : expected) {
        SCOPED_TRACE(row.join(u' ').toStdString());
        // Items 1 to 3 are the three date columns; item 0 is the key. OLE dates count days from
        // 1899-12-30, so the years 632 to 634 are large negative numbers.
        EXPECT_EQ((QStringList{DateText(rs->Fields().Item(1).Value()), DateText(rs->Fields().Item(2).Value()),
                               DateText(rs->Fields().Item(3).Value())}),
                  row);
        // Moves on together with the list of expected rows; without it each pass would read the
        // first row again.
        rs->MoveNext();
    }
    // Dates compare as dates in SQL, far years included.
    const RecordsetPtr after = OpenCommand(cn_, QStringLiteral("SELECT IDCol FROM DateTest WHERE DateTimeCol > ? ORDER BY IDCol"),
                                           {{QStringLiteral("d"), adDate, 1, 0, Variant(QStringLiteral("2021-12-01 23:59:59"))}});
    // Of the rows compared above, the first two are later than the limit and the other two
    // earlier, so the last two rows of the file must match as well to make 4.
    EXPECT_EQ(after->RecordCount(), 4);
    // Here the limit is a text literal in the statement and not a typed parameter.
    const RecordsetPtr before = OpenClient(cn_, QStringLiteral("SELECT IDCol FROM DateTest WHERE DateCol < '1000-01-01'"));
    ASSERT_EQ(before->RecordCount(), 1);
    // Only the fourth row has a DateCol before the year 1000, namely 0633-01-01.
    EXPECT_EQ(before->Fields().Item(0).Value(), Variant(qint32(4)));
}

TEST_F(DateTest, MemoTextKeepsLineBreaks)
{
    const RecordsetPtr rs = OpenClient(cn_, QStringLiteral("SELECT LongTextCol FROM DateTest WHERE IDCol = 6"));
    // The line break must arrive as carriage return and line feed, neither shortened to one
    // character nor ending the text.
    EXPECT_EQ(rs->Fields().Item(0).Value().ToString(), QStringLiteral("New line\r\nin field"));
}

} // namespace

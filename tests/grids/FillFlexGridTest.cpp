/*
 * Fills a grid from SQLite results and from one-column results built in memory, then reads every
 * cell back as text. A fill puts field names in row 0 and records below, leaves column 0 empty,
 * and reports failure through its return value. Besides the texts, the tests check the state a
 * fill leaves behind: the record position, the height of row 1, remains of earlier fills and
 * whether painting is on again after an error.
 */
#include "FillFlexGrid.h"
#include "GridTestData.h"
#include "LateBinding.h"
#include "MSFlexGrid.h"
#include "OleDate.h"

#include <QHeaderView>
#include <gtest/gtest.h>

using namespace querybar;

namespace {

// A grid whose cell (2, 2) refuses its text, to see the fill fail half-way.
class RefusingFlexGrid : public MSFlexGrid {
    Q_OBJECT
public:
    // Q_INVOKABLE enters this method in the meta-object of the derived class, where a call by name
    // finds it. Cells other than (2, 2) go on to the base class, so what was written before the
    // error can still be read back.
    Q_INVOKABLE void SetTextMatrix(int row, int col, const QString& text)
    {
        if (row == 2 && col == 2)
            throw runtime::Error(30010, QStringLiteral("Invalid cell"));
        MSFlexGrid::SetTextMatrix(row, col, text);
    }
};

// An in-memory result of one field of the given type holding the given values.
ado::RecordsetPtr OneColumn(int type, const std::vector<runtime::Variant>& values)
{
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    rs->Fields().Append(QStringLiteral("v"), type, 8);
    rs->Open();
    for (const runtime::Variant& value : values) {
        rs->AddNew();
        // A Null is not written at all; the field stays as AddNew left it, and the date cases
        // below expect that to show as empty text.
        if (!value.IsNull())
            rs->Fields().Item(0).SetValue(value);
        rs->Update();
    }
    // The records were just appended, so the result is put back on its first one before it is
    // handed over.
    rs->MoveFirst();
    return rs;
}

// GoogleTest builds a new fixture for each test, so a grid starts unfilled and the table starts
// with its three rows. Fills affect one another only within a test.
class FillFlexGridTest : public ::testing::Test {
protected:
    SqliteResults db{PeopleTable()};
    MSFlexGrid grid;
};

TEST_F(FillFlexGridTest, ThreeFieldsTwoRecordsGiveAHeaderRowAndAnEmptyColumnZero)
{
    // Record 2 holds the Null name and date and is left out. Two records and the header make 3
    // rows; three fields and the empty column 0 make 4 columns.
    const ado::RecordsetPtr rs = db.Open(QStringLiteral("SELECT id, name, born FROM People WHERE id <> 2"));
    ASSERT_TRUE(FillFlexGrid(&grid, rs));

    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    const QList<QStringList> expected{
        {QString(), QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("born")},
        {QString(), QStringLiteral("1"), QStringLiteral("张三"), QStringLiteral("2024-01-05 13:45:10")},
        {QString(), QStringLiteral("3"), QStringLiteral("bob"), QStringLiteral("1999-12-31 00:00:00")},
    };
    EXPECT_EQ(Texts(grid), expected);
    EXPECT_TRUE(grid.Redraw());
    // The result is handed on standing after its last record.
    EXPECT_TRUE(rs->Eof());
    // Eof without Bof means there were records and the position has moved past the last. An empty
    // result has both set, as the next test shows.
    EXPECT_FALSE(rs->Bof());

    grid.SetColWidth(0, 210);
    EXPECT_FALSE(ShowAndPaint(grid, {420, 120}, QStringLiteral("msflexgrid.png")).isNull());
}

TEST_F(FillFlexGridTest, FieldsWithoutRecordsShowTheHeaderAloneAndAFollowingFillShowsRowOne)
{
    const ado::RecordsetPtr empty = db.Open(QStringLiteral("SELECT id, name FROM People WHERE 1=0"));
    ASSERT_TRUE(FillFlexGrid(&grid, empty));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 3);
    // With no records one row still remains below the fixed header row, so Rows is 2. Its height
    // of 0 keeps it out of sight.
    EXPECT_EQ(grid.RowHeight(1), 0);
    EXPECT_EQ(Texts(grid), (QList<QStringList>{{QString(), QStringLiteral("id"), QStringLiteral("name")},
                                               {QString(), QString(), QString()}}));
    EXPECT_TRUE(empty->Bof() && empty->Eof());

    ASSERT_TRUE(FillFlexGrid(&grid, db.Open(QStringLiteral("SELECT id FROM People WHERE id = 1"))));
    // The second fill must undo the height of 0 left by the first. Heights are in twips, 15 to a
    // pixel, so a default section of 30 pixels would read 450.
    EXPECT_EQ(grid.RowHeight(1), grid.verticalHeader()->defaultSectionSize() * 15);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("1"));
}

TEST_F(FillFlexGridTest, ASmallerFillLeavesNoTextOfTheEarlierOne)
{
    ASSERT_TRUE(FillFlexGrid(&grid, db.Open(QStringLiteral("SELECT id, name, born, id AS again FROM People"))));
    // A fill puts no text of its own in column 0, so these two are written by hand to show that
    // the next fill clears that column as well.
    grid.SetTextMatrix(0, 0, QStringLiteral("corner"));
    grid.SetTextMatrix(2, 0, QStringLiteral("left"));

    ASSERT_TRUE(FillFlexGrid(&grid, db.Open(QStringLiteral("SELECT name FROM People WHERE id = 3"))));
    EXPECT_EQ(Texts(grid), (QList<QStringList>{{QString(), QStringLiteral("name")}, {QString(), QStringLiteral("bob")}}));
    // Growing the grid again shows only empty cells where the earlier fill wrote.
    grid.SetRows(4);
    // Three people with four fields gave the first fill 4 rows and 5 columns. Growing back to that
    // size uncovers each cell it had written.
    grid.SetCols(5);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Cells (0, 1) and (1, 1) hold "name" and "bob" from the second fill; the rest must be
            // empty.
            if (c == 1 && r < 2)
                continue;
            EXPECT_EQ(grid.TextMatrix(r, c), QString()) << r << "," << c;
        }
    }
}

TEST_F(FillFlexGridTest, DateCellsOfTypeDateFollowOnePatternOtherTypesTheirOrdinaryText)
{
    const double midnight = runtime::ToOleDate(QDate(2024, 3, 9));
    const double afternoon = runtime::ToOleDate(QDate(2024, 3, 9), QTime(14, 7, 9));
    // An OLE date counts days from 1899-12-30 with the time of day as the fraction, so 18:00 on
    // that day is 0.75 and 0.0 is midnight.
    const double sixPm = runtime::ToOleDate(QDate(1899, 12, 30), QTime(18, 0));
    struct Case {
        int type;
        runtime::Variant value;
        QString text;
    };
    // The same midnight value tells the types apart: adDate keeps 00:00:00, while adDBDate and
    // adDBTimeStamp show the date alone. adDBTimeStamp adds the time once there is one, as at
    // 14:07:09. adDBTime shows no date, even for 0.0.
    const std::vector<Case> cases{
        {ado::adDate, runtime::Variant::Date(midnight), QStringLiteral("2024-03-09 00:00:00")},
        {ado::adDate, runtime::Variant::Date(sixPm), QStringLiteral("1899-12-30 18:00:00")},
        {ado::adDate, runtime::Variant::Null(), QString()},
        {ado::adDBDate, runtime::Variant::Date(midnight), QStringLiteral("2024-03-09")},
        {ado::adDBTime, runtime::Variant::Date(sixPm), QStringLiteral("18:00:00")},
        {ado::adDBTime, runtime::Variant::Date(0.0), QStringLiteral("00:00:00")},
        {ado::adDBTimeStamp, runtime::Variant::Date(midnight), QStringLiteral("2024-03-09")},
        {ado::adDBTimeStamp, runtime::Variant::Date(afternoon), QStringLiteral("2024-03-09 14:07:09")},
        {ado::adDBTimeStamp, runtime::Variant::Null(), QString()},
        {ado::adDouble, runtime::Variant(2.5), QStringLiteral("2.5")},
        {ado::adBoolean, runtime::Variant(true), runtime::Variant(true).ToString()},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(FillFlexGrid(&grid, OneColumn(c.type, {c.value})));
        EXPECT_EQ(grid.TextMatrix(1, 1), c.text) << "type " << c.type;
    }
}

// A TIME column of a real SQLite table shows its time of day, not a date on day 0.
TEST_F(FillFlexGridTest, TimeColumnShowsItsTimeOfDay)
{
    const SqliteResults shifts({QStringLiteral("CREATE TABLE Shifts (starts TIME, day DATETIME)"),
                                QStringLiteral("INSERT INTO Shifts VALUES ('18:00:00', '2024-03-09')")});
    ASSERT_TRUE(FillFlexGrid(&grid, shifts.Open(QStringLiteral("SELECT starts, day FROM Shifts"))));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("18:00:00"));
    // The DATETIME column was given a bare date, yet the cell has the time part too, the same
    // pattern as the adDate cases above.
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("2024-03-09 00:00:00"));
}

TEST_F(FillFlexGridTest, AFailureWhileCellsAreWrittenKeepsWhatWasWrittenAndResumesPainting)
{
    RefusingFlexGrid refusing;
    EXPECT_FALSE(FillFlexGrid(&refusing, db.Open(QStringLiteral("SELECT id, name FROM People"))));

    EXPECT_TRUE(refusing.Redraw());
    EXPECT_TRUE(refusing.updatesEnabled());
    // The grid already has its full size, a header and three records, when the error comes. Cells
    // are written row by row, so "2" at (2, 1) is there while (2, 2) and the whole of row 3 are
    // empty.
    EXPECT_EQ(refusing.Rows(), 4);
    EXPECT_EQ(Texts(refusing), (QList<QStringList>{{QString(), QStringLiteral("id"), QStringLiteral("name")},
                                                   {QString(), QStringLiteral("1"), QStringLiteral("张三")},
                                                   {QString(), QStringLiteral("2"), QString()},
                                                   {QString(), QString(), QString()}}));
}

TEST_F(FillFlexGridTest, AFailureInTheCopyLeavesTheGridAsItWas)
{
    ASSERT_TRUE(FillFlexGrid(&grid, db.Open(QStringLiteral("SELECT name FROM People WHERE id = 3"))));
    const ado::RecordsetPtr closed = db.Open(QStringLiteral("SELECT id FROM People"));
    closed->Close();
    // Painting is switched off beforehand so that the check below proves the failed fill switched
    // it on, rather than finding it on from the start.
    grid.SetRedraw(false);

    EXPECT_FALSE(FillFlexGrid(&grid, closed));
    EXPECT_TRUE(grid.Redraw());
    EXPECT_EQ(Texts(grid), (QList<QStringList>{{QString(), QStringLiteral("name")}, {QString(), QStringLiteral("bob")}}));
    // A null result is reported as false like other failures, not as an exception.
    EXPECT_FALSE(FillFlexGrid(&grid, nullptr));
}

} // namespace

#include "FillFlexGridTest.moc"

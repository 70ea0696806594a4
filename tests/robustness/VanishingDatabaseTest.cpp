/*
 * Changes the database through a second connection or the file system after a successful run, then
 * runs the query again. A lock or a missing table must give -1, one box and the error caption,
 * while the earlier result stays in place; a removed file must change nothing. The first run is
 * needed because it supplies the result that has to survive.
 */
#include "BarFixture.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// A second connection to the file, outside the data layer, as another program would hold it.
class OtherConnection {
public:
    explicit OtherConnection(const QString& path) { sqlite3_open16(path.utf16(), &db_); }
    ~OtherConnection() { sqlite3_close(db_); }
    bool Run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

TEST_F(BarFixture, ALockedDatabaseIsReportedAndTheNextRunAfterTheLockWorks)
{
    InitBar();
    ASSERT_EQ(Run(), 4);
    const ado::RecordsetPtr before = query_.CurrentResult();
    {
        // The block closes this connection before the run that expects the lock to be gone.
        OtherConnection other(database);
        ASSERT_TRUE(other.Run("BEGIN EXCLUSIVE"));
        // The delete is never committed, so the rollback brings all four records back for the last
        // run.
        ASSERT_TRUE(other.Run("DELETE FROM [订单😀]"));
        EXPECT_EQ(Run(), -1);
        const QString prompt = OnlyBox();
        EXPECT_TRUE(prompt.startsWith(QStringLiteral("查询错误 #"))) << prompt.toStdString();
        EXPECT_TRUE(prompt.contains(QStringLiteral("locked"))) << prompt.toStdString();
        // With no criterion set, the reported statement is the base statement without a WHERE
        // clause.
        EXPECT_TRUE(prompt.endsWith(QStringLiteral("\r\nSQL: SELECT * FROM [订单😀]"))) << prompt.toStdString();
        EXPECT_EQ(Caption(), QStringLiteral("查询错误"));
        EXPECT_EQ(query_.CurrentResult(), before);
        EXPECT_EQ(grid_.DataSource(), before);
        EXPECT_EQ(before->RecordCount(), 4);
        ASSERT_TRUE(other.Run("ROLLBACK"));
    }
    EXPECT_EQ(Run(), 4);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(BarFixture, ATableDroppedAfterInitIsReportedAndTheControlStaysUsable)
{
    InitBar();
    ASSERT_EQ(Run(), 4);
    // The temporary connection is closed at the end of this statement, so the next run meets a
    // renamed table and not a lock.
    ASSERT_TRUE(OtherConnection(database).Run("ALTER TABLE [订单😀] RENAME TO 旧订单"));
    EXPECT_EQ(Run(), -1);
    const QString prompt = OnlyBox();
    EXPECT_TRUE(prompt.contains(QStringLiteral("订单😀"))) << prompt.toStdString();
    EXPECT_EQ(Caption(), QStringLiteral("查询错误"));
    // The count comes from the result of the first run, which the failed one did not replace.
    EXPECT_EQ(query_.CurrentResult()->RecordCount(), 4);

    ASSERT_TRUE(OtherConnection(database).Run("ALTER TABLE 旧订单 RENAME TO [订单😀]"));
    EXPECT_EQ(Run(), 4);
    EXPECT_EQ(Caption(), QStringLiteral("共 4 条"));
}

TEST_F(BarFixture, AFileRemovedAfterInitLosesNothingTheConnectionHolds)
{
    InitBar();
    ASSERT_EQ(Run(), 4);
    ASSERT_TRUE(QFile::remove(database));
    // The open connection keeps the file it opened, so the run still finds every record.
    EXPECT_EQ(Run(), 4);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(Caption(), QStringLiteral("共 4 条"));
}

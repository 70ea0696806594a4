// The busy cursor while a query runs, gone however the run ends and before any message or event.
#include "Fixtures.h"
#include "MessageBoxRecorder.h"
#include "Query.h"
#include "VBFlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The override cursor's shape, or -1 when the program's cursor is its own.
int CursorShape()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

TEST(BusyCursor, ShowsWhileAQueryRunsAndIsGoneHoweverItEnds)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/茶.db");
    fixtures::MakeSqliteDatabase(path, {QStringLiteral("CREATE TABLE 茶 (名称 TEXT)"), QStringLiteral("INSERT INTO 茶 VALUES ('绿茶')")});
    const ado::ConnectionPtr cn = fixtures::OpenSqlite(path);
    Query query;
    VBFlexGrid grid;
    QList<int> whileFilling;
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, [&] { whileFilling << CursorShape(); });
    QList<int> atEvent;
    QObject::connect(&query, &Query::QueryExecuted, [&](ado::RecordsetPtr&) { atEvent << CursorShape(); });
    QList<int> atBox;
    const MessageBoxRecorder recorder; // takes the observer away again at the end
    messagebox::SetObserver([&](const messagebox::Request&) {
        atBox << CursorShape();
        return 1;
    });

    ASSERT_TRUE(query.Init(QStringLiteral("SELECT * FROM 茶"), cn, &grid));
    EXPECT_TRUE(query.ExecQuery());
    EXPECT_EQ(whileFilling, QList<int>{Qt::WaitCursor});
    EXPECT_EQ(atEvent, QList<int>{-1});
    EXPECT_EQ(CursorShape(), -1);

    // A run the database refuses: the error box and everything after it see the ordinary cursor.
    ASSERT_TRUE(query.Init(QStringLiteral("SELECT * FROM 茶 WHERE 名称 <> '@x'"), cn, &grid));
    EXPECT_TRUE(query.ExecQuery());
    EXPECT_EQ(atBox, QList<int>{-1});
    EXPECT_EQ(atEvent.size(), 1);
    EXPECT_EQ(CursorShape(), -1);
}

} // namespace

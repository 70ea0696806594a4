/*
 * Gives each test a fresh SQLite file of four records in a temporary folder and opens it through
 * the data layer. SetUp must finish before InitBar, which binds the query bar to the connection
 * opened there. A test then sets criteria with SetEditor and reads reported failures through
 * OnlyBox, which also empties the list of boxes.
 */
#include "BarFixture.h"

#include "Application.h"
#include "Fixtures.h"

#include <QFile>
#include <sqlite3.h>

QString TableName()
{
    return QStringLiteral("订单😀");
}

QString HostileName()
{
    // Text follows the NUL, so code that stops at the first NUL loses the last character and a
    // comparison with this value fails.
    return QStringLiteral("O'Brien \"]] -- 客户😀") + QChar(0) + QStringLiteral("末");
}

void BarFixture::SetUp()
{
    ASSERT_TRUE(temp.isValid());
    runtime::SetAppPath(temp.filePath(QStringLiteral("app")));
    dataHome.emplace("XDG_DATA_HOME", QFile::encodeName(temp.filePath(QStringLiteral("data"))));
    database = temp.filePath(QStringLiteral("库.db"));
    fixtures::MakeSqliteDatabase(database, {
        QStringLiteral("CREATE TABLE [订单😀] (名称 TEXT, 数量 INTEGER, 日期 DATETIME, 已付 BOOLEAN, [备注😀] TEXT)"),
        QStringLiteral("INSERT INTO [订单😀] VALUES ('绿茶', 3, '2024-03-05 10:00:00', 1, 'a'), "
                       "('红茶', 12, '2024-03-06 00:00:00', 0, 'b'), ('咖啡', 7, NULL, 1, NULL)"),
    });
    // The hostile value goes in bound, NUL and all, outside the data layer under test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open16(database.utf16(), &db), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare16_v2(db, u"INSERT INTO [订单😀] (名称, 数量) VALUES (?, 1)", -1, &insert, nullptr), SQLITE_OK);
    const QString value = HostileName();
    // The length is in bytes, two for each UTF-16 unit. A negative length would make SQLite stop
    // at the NUL and store a shortened name.
    sqlite3_bind_text16(insert, 1, value.utf16(), int(value.size() * 2), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    cn_ = fixtures::OpenSqlite(database);
}

void BarFixture::TearDown()
{
    runtime::SetAppPath(QString());
    dataHome.reset();
}

void BarFixture::InitBar()
{
    ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * FROM [") + TableName() + u']', cn_, &grid_, true));
}

void BarFixture::SetEditor(const char* editor, const QString& text)
{
    TextBoxW* box = Child<TextBoxW>(editor);
    ASSERT_NE(box, nullptr) << editor;
    box->SetText(text);
}

QString BarFixture::OnlyBox()
{
    EXPECT_EQ(boxes_.size(), 1u);
    // EXPECT_EQ lets the method go on, and back() on an empty vector is undefined, so that case
    // gets its own answer.
    const QString prompt = boxes_.empty() ? QString() : boxes_.back().prompt;
    boxes_.clear();
    return prompt;
}

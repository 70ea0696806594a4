/*
 * Sets up the surroundings of an export test in one temporary folder: the program folder, the data
 * home that holds the trash, and an SQLite file with three orders. SetUp redirects the
 * process-wide app path and XDG_DATA_HOME there before anything is exported, and TearDown puts
 * such settings back because they outlive the fixture object. QueriedBar and Result read through
 * the same connection.
 */
#include "ExportFixture.h"

#include "Application.h"
#include "CommandButtonW.h"
#include "Fixtures.h"
#include "Spreadsheet.h"

#include <QFile>
#include <QFileInfo>

void ExportFixture::SetUp()
{
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(root.mkpath(QStringLiteral("app")));
    runtime::SetAppPath(TempPath(QStringLiteral("app")));
    dataHome.emplace("XDG_DATA_HOME", QFile::encodeName(TempPath(QStringLiteral("data"))));
    database = TempPath(QStringLiteral("orders.db"));
    fixtures::MakeSqliteDatabase(database, {
        QStringLiteral("CREATE TABLE Orders (Customer TEXT, Quantity INTEGER, Weight REAL, Price MONEY, "
                       "Shipped DATETIME, Paid BOOLEAN, Note TEXT)"),
        QStringLiteral("INSERT INTO Orders VALUES ('Alfreds Futterkiste', 12, 2.5, 19.99, '2024-03-15 13:45:30', 1, '加急')"),
        QStringLiteral("INSERT INTO Orders VALUES ('北京烤鸭店', -3, 0.125, 1234.5678, '1999-12-31 00:00:00', 0, NULL)"),
        QStringLiteral("INSERT INTO Orders VALUES ('Ernst Handel', 0, -7.75, 0, '2000-02-29 23:59:59', 1, '')"),
    });
    connection = fixtures::OpenSqlite(database);
}

void ExportFixture::TearDown()
{
    runtime::SetAppPath(QString());
    spreadsheet::SetInstalled(true);
    dataHome.reset();
}

std::unique_ptr<Query> ExportFixture::QueriedBar()
{
    auto bar = std::make_unique<Query>();
    // EXPECT is used because the fatal ASSERT macros work only in functions that return void.
    EXPECT_TRUE(bar->Init(QStringLiteral("SELECT * From  [Orders]"), connection, nullptr, true));
    bar->ExecQuery();
    return bar;
}

void ExportFixture::PressExport(Query& bar)
{
    auto* button = bar.findChild<CommandButtonW*>(QStringLiteral("btnExport"));
    ASSERT_NE(button, nullptr);
    // click() does nothing on a disabled button, so this check names the cause before a test
    // stumbles over a missing file.
    ASSERT_TRUE(button->isEnabled());
    button->click();
}

ado::RecordsetPtr ExportFixture::Result(const QString& sql)
{
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    rs->Open(sql, connection, ado::adOpenStatic, ado::adLockBatchOptimistic);
    return rs;
}

QStringList ExportFixture::FilesIn(const QString& folder) const
{
    // Hidden files are listed too, so a leftover with a dot name shows up. Sorting by name lets
    // tests compare whole lists.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

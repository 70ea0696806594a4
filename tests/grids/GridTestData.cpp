/*
 * Makes a temporary SQLite database from given statements, opens client-side recordsets on it, and
 * saves pictures of painted grids to the build folder.
 */
#include "GridTestData.h"

#include "Fixtures.h"

#include <QWidget>

SqliteResults::SqliteResults(const QStringList& statements)
{
    const QString path = dir_.filePath(QStringLiteral("grid.db"));
    fixtures::MakeSqliteDatabase(path, statements);
    // The file must be made first. Since dir_ is declared before connection_, this object lets go
    // of its connection before the folder is removed.
    connection_ = fixtures::OpenSqlite(path);
}

ado::RecordsetPtr SqliteResults::Open(const QString& sql) const
{
    auto rs = std::make_shared<ado::Recordset>();
    rs->SetCursorLocation(ado::adUseClient);
    rs->Open(sql, connection_, ado::adOpenStatic, ado::adLockBatchOptimistic);
    return rs;
}

QStringList PeopleTable()
{
    return {QStringLiteral("CREATE TABLE People (id INTEGER, name TEXT, born DATETIME)"),
            QStringLiteral("INSERT INTO People VALUES (1, '张三', '2024-01-05 13:45:10')"),
            QStringLiteral("INSERT INTO People VALUES (2, NULL, NULL)"),
            QStringLiteral("INSERT INTO People VALUES (3, 'bob', '1999-12-31')")};
}

QPixmap ShowAndPaint(QWidget& grid, QSize size, const QString& name)
{
    grid.resize(size);
    grid.show();
    // grab renders the widget into a pixmap directly, without relying on what the screen shows.
    const QPixmap picture = grid.grab();
    picture.save(fixtures::BuildDir() + u'/' + name);
    return picture;
}

#pragma once

#include "Ado.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real SQLite file in a temporary folder and the client-side results opened on it, as the
// query run opens them.
class SqliteResults {
public:
    explicit SqliteResults(const QStringList& statements);
    ado::RecordsetPtr Open(const QString& sql) const;

private:
    QTemporaryDir dir_;
    ado::ConnectionPtr connection_;
};

// The table "People": id INTEGER, name TEXT, born DATETIME, three rows, one with Null name and date.
QStringList PeopleTable();

class QWidget;

// Shows a grid at the given size and paints it; the picture is left in the build folder as name.
QPixmap ShowAndPaint(QWidget& grid, QSize size, const QString& name);

// Every cell text of a grid by rows, fixed row and column included.
template <typename Grid>
QList<QStringList> Texts(const Grid& grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.Cols(); ++c)
            row << grid.TextMatrix(r, c);
        rows << row;
    }
    return rows;
}

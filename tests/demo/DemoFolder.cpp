/*
 * Prepares a temporary program folder for tests of the demo window and finds the window's
 * controls. SetUp copies the sample databases and points the application path at the folder, so a
 * window that looks for its databases there must be created afterwards. The helpers then change
 * the copies, never the samples.
 */
#include "DemoFolder.h"

#include "Application.h"
#include "ComboBoxW.h"
#include "Fixtures.h"
#include "ListBoxW.h"
#include "Query.h"
#include "TextBoxW.h"
#include "VBFlexGrid.h"

#include <QFile>

void DemoFolder::SetUp()
{
    ASSERT_TRUE(folder_.isValid());
    for (const QString& name : {QStringLiteral("Test.mdb"), QStringLiteral("IP.mdb")})
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUERYBAR_DEMO_DATA "/") + name, FilePath(name))) << name.toStdString();
    runtime::SetAppPath(folder_.path());
}

void DemoFolder::TearDown()
{
    // The application path outlives the fixture, while the folder is deleted with it.
    runtime::SetAppPath(QString());
}

QString DemoFolder::FilePath(const QString& name) const
{
    return folder_.filePath(name);
}

void DemoFolder::SetAddressRows(const QStringList& addresses) const
{
    QStringList statements{QStringLiteral("DELETE FROM A_SQLServer远程测试IP地址")};
    // Taken by value because replace changes the string in place. Doubling the quotes keeps an
    // address containing one inside its SQL literal.
    for (QString address : addresses)
        statements.append(QStringLiteral("INSERT INTO A_SQLServer远程测试IP地址 VALUES ('")
                          + address.replace(u'\'', QStringLiteral("''")) + QStringLiteral("')"));
    fixtures::RunSql(FilePath(QStringLiteral("IP.mdb")), statements);
}

void DemoFolder::ReplaceTestDatabase(const QStringList& statements) const
{
    const QString path = FilePath(QStringLiteral("Test.mdb"));
    // Removed first so that no table of the sample remains beside the new ones.
    QFile::remove(path);
    fixtures::MakeSqliteDatabase(path, statements);
}

// A control that is not found is left null. The export button is looked up inside the query
// control, which works because query is declared, and so initialized, first.
DemoControls::DemoControls(frmQueryDemo& window)
    : query(window.findChild<Query*>(QStringLiteral("Query1"))),
      grid(window.findChild<VBFlexGrid*>(QStringLiteral("grdList"))),
      tables(window.findChild<ListBoxW*>(QStringLiteral("Table_ListBoxW"))),
      views(window.findChild<ListBoxW*>(QStringLiteral("View_ListBoxW"))),
      source(window.findChild<ComboBoxW*>(QStringLiteral("DBType_ComboBoxW"))),
      notes(window.findChild<TextBoxW*>(QStringLiteral("txtNotes"))),
      exportButton(query ? query->findChild<QWidget*>(QStringLiteral("btnExport")) : nullptr),
      tableLabel(window.findChild<QWidget*>(QStringLiteral("Table_LabelW"))),
      viewLabel(window.findChild<QWidget*>(QStringLiteral("View_LabelW")))
{
}

int DemoControls::GridRecords() const
{
    return grid->Rows() - 1;
}

QString DemoControls::GridText(int row, int col) const
{
    return grid->TextMatrix(row, col);
}

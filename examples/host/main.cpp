// A window with the query bar above a grid, on an SQLite file it writes first. It runs the query
// once with no criteria and once with a text criterion, and fails unless the grid shows each result.
#include "ComboBoxW.h"
#include "Connection.h"
#include "Query.h"
#include "Recordset.h"
#include "TextBoxW.h"
#include "VBFlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <sqlite3.h>

namespace {

bool WriteOrders(const QString& path)
{
    sqlite3* db = nullptr;
    bool written = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
                   && sqlite3_exec(db,
                                   "CREATE TABLE Orders (Id INTEGER PRIMARY KEY, Customer TEXT, Amount REAL);"
                                   "INSERT INTO Orders (Customer, Amount) VALUES ('Alder', 12.5), ('Birch', 7),"
                                   " ('Alcott', 30);",
                                   nullptr, nullptr, nullptr)
                          == SQLITE_OK;
    sqlite3_close(db);
    return written;
}

bool Expect(const char* what, int shown, int expected)
{
    std::printf("%s: %d grid rows (expected %d)\n", what, shown, expected);
    return shown == expected;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("orders.sqlite"));
    if (!folder.isValid() || !WriteOrders(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
        return 1;
    }

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* query = new Query;
    auto* grid = new VBFlexGrid;
    layout->addWidget(query);
    layout->addWidget(grid);
    window.show();

    auto connection = std::make_shared<ado::Connection>();
    connection->Open(QStringLiteral("Provider=SQLite;Data Source=") + path);
    if (!query->Init(QStringLiteral("SELECT * FROM Orders"), connection, grid))
        return 1;

    // The grid's header row comes on top of the records.
    query->ExecQuery();
    bool shown = Expect("all orders", grid->Rows(), 3 + 1);
    query->TextField()->SelectItem(QStringLiteral("Customer"));
    query->Text()->SetText(QStringLiteral("Al"));
    query->ExecQuery();
    shown = Expect("customers with \"Al\"", grid->Rows(), 2 + 1) && shown;
    return shown ? 0 : 1;
}

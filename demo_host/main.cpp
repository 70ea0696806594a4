#include "frmQueryDemo.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The title that the program's message boxes bear.
    QApplication::setApplicationName(QStringLiteral("Query"));
    frmQueryDemo window;
    window.show();
    return app.exec();
}

/*
 * Answers program-wide questions about the folder, title and active window from Qt's application
 * object. One static string holds the folder override, and setting it to an empty string brings
 * back the executable's folder.
 */
#include "Application.h"

#include <QApplication>
#include <QWidget>

namespace runtime {
namespace {

QString& OverriddenAppPath()
{
    static QString path;
    return path;
}

} // namespace

QString AppPath()
{
    const QString& overridden = OverriddenAppPath();
    return overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden;
}

void SetAppPath(const QString& folder)
{
    OverriddenAppPath() = folder;
}

QString AppTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Query") : name;
}

QWidget* ActiveForm()
{
    QWidget* active = QApplication::activeWindow();
    return active ? active->window() : nullptr;
}

} // namespace runtime

/*
 * Gives the program's folder, which can be overridden for the whole process, and its title, with a
 * fallback name.
 */
#include "Application.h"

#include <QCoreApplication>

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
    // An empty path counts as no override, so setting one restores the executable's folder.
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

} // namespace runtime

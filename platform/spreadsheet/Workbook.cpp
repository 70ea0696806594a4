/*
 * Saves a workbook by writing it to a temporary file beside the target and renaming that file over
 * the target once it is complete. The application pointer doubles as the open flag: Close clears
 * it, and SaveAs refuses to run without it. Failures of the writer are raised again with a prefix
 * that says the save failed.
 */
#include "Workbook.h"

#include "Spreadsheet.h"
#include "SheetError.h"
#include "XlsxFile.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <sys/stat.h>

namespace spreadsheet {
namespace {

QString CannotSave(const QString& reason)
{
    return QStringLiteral("Cannot save the workbook: ") + reason;
}

// A temporary file is private to its owner; the saved workbook gets the mode any new file gets.
void GiveUsualPermissions(const QByteArray& path)
{
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
    // file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(path.constData(), 0666 & ~mask);
}

} // namespace

Workbook::Workbook(const Application* application)
    : application_(application), sheet_(std::make_shared<Worksheet>(QStringLiteral("Sheet1")))
{
}

std::shared_ptr<Worksheet> Workbook::ActiveSheet()
{
    return sheet_;
}

void Workbook::SaveAs(const QString& path)
{
    if (!application_)
        throw SheetError(QStringLiteral("The workbook has been closed"));
    const QFileInfo target(path);
    if (path.isEmpty() || target.isDir())
        throw SheetError(CannotSave(QStringLiteral("the path names a folder, not a file")));
    if (target.exists() && application_->DisplayAlerts())
        throw SheetError(CannotSave(QStringLiteral("a file of that name exists and nobody can confirm replacing it")));

    // The temporary file shares the target's folder because a rename cannot cross file systems.
    const QString folder = target.absolutePath();
    QTemporaryFile part(folder + QStringLiteral("/.~XXXXXX.xlsx"));
    if (!part.open())
        throw SheetError(CannotSave(part.errorString()));
    // Only the name is needed from here on; the writer opens the file itself. Until the rename
    // succeeds, leaving by an exception lets the destructor remove the file.
    part.close();
    const QByteArray partName = QFile::encodeName(part.fileName());
    try {
        WriteXlsx(*sheet_, partName, QFile::encodeName(folder));
    } catch (const runtime::Error& error) {
        throw SheetError(CannotSave(error.Description()));
    }
    GiveUsualPermissions(partName);
    std::error_code failure;
    std::filesystem::rename(partName.constData(), QFile::encodeName(target.absoluteFilePath()).constData(), failure);
    if (failure)
        throw SheetError(CannotSave(QString::fromLocal8Bit(failure.message())));
    // The file now stands under its final name, so there is no temporary left to remove.
    part.setAutoRemove(false);
}

} // namespace spreadsheet

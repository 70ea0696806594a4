/*
 * Saves a one-sheet workbook by checking the target, writing the sheet to a staged file beside it
 * and renaming that over the target as the last step. A refusal or a failed step surfaces as error
 * 1004 with its reason. Close clears the application pointer, which SaveAs tests before it looks
 * at the path.
 */
#include "Workbook.h"

#include "Spreadsheet.h"
#include "SheetError.h"
#include "StagedFile.h"
#include "XlsxFile.h"

#include <QFile>
#include <QFileInfo>

namespace spreadsheet {
namespace {

QString CannotSave(const QString& reason)
{
    return QStringLiteral("Cannot save the workbook: ") + reason;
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

    shell::StagedFile part(path);
    if (!part.Create())
        throw SheetError(CannotSave(part.ErrorString()));
    try {
        WriteXlsx(*sheet_, QFile::encodeName(part.FileName()), QFile::encodeName(target.absolutePath()));
    } catch (const runtime::Error& error) {
        // Only the description is carried over, so that a writer's error gets the same prefix as
        // the other save failures.
        throw SheetError(CannotSave(error.Description()));
    }
    if (!part.RenameOverTarget())
        throw SheetError(CannotSave(part.ErrorString()));
}

} // namespace spreadsheet

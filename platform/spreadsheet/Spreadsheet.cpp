/*
 * Creates the application object by its ProgID and keeps the list of workbooks that belong to it.
 * Each workbook gets the application's pointer, which CloseAll takes back before it drops the
 * list.
 */
#include "Spreadsheet.h"

#include "Error.h"

namespace spreadsheet {
namespace {

bool& Installed()
{
    static bool installed = true;
    return installed;
}

} // namespace

std::shared_ptr<Workbook> Workbooks::Add()
{
    books_.push_back(std::make_shared<Workbook>(application_));
    return books_.back();
}

void Workbooks::CloseAll()
{
    // A caller may still hold a workbook, so clearing the list alone would leave it pointing to an
    // application that may be gone.
    for (const auto& book : books_)
        book->Close();
    books_.clear();
}

std::shared_ptr<Application> CreateObject(const QString& progId)
{
    if (Installed() && progId.compare(u"Excel.Application", Qt::CaseInsensitive) == 0)
        return std::make_shared<Application>();
    throw runtime::Error(runtime::err::CannotCreateObject, QStringLiteral("Can't create object"));
}

void SetInstalled(bool installed)
{
    Installed() = installed;
}

} // namespace spreadsheet

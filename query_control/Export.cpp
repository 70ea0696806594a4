#include "Export.h"

#include "FileOperations.h"
#include "MsgBoxTimeout.h"
#include "Spreadsheet.h"
#include "StagedFile.h"

#include <QFileInfo>

namespace querybar {

namespace {

constexpr int kTimeoutMs = 2000;
constexpr int kStop = 16;
constexpr int kQuestion = 32;
// RGB(217, 217, 217) as the runtime's colour number, 0x00BBGGRR.
constexpr qint32 kHeaderFill = 14277081;
// Row 1 holds the field names.
constexpr qint64 kMaxRecords = spreadsheet::kMaxRows - 1;
// The runtime's "Path/File access error".
constexpr qint32 kPathFileAccessError = 75;

QString ErrorTitle()
{
    return QStringLiteral("错误");
}

// A result the sheet cannot hold whole is refused before anything is written.
bool FitsOnOneSheet(ado::Recordset& rs)
{
    const qint64 records = rs.RecordCount();
    if (records > kMaxRecords) {
        MsgBoxTimeout(QStringLiteral("共 ") + QString::number(records) + QStringLiteral(" 条记录，超过Excel工作表最多可容纳的 ")
                          + QString::number(kMaxRecords) + QStringLiteral(" 条记录，无法导出"),
                      kQuestion, ErrorTitle(), kTimeoutMs);
        return false;
    }
    // Field names take up a row, not a column, so the full column count is available here, while
    // the record limit is one below the row count.
    const qsizetype fields = rs.Fields().Count();
    if (fields > spreadsheet::kMaxColumns) {
        MsgBoxTimeout(QStringLiteral("共 ") + QString::number(fields) + QStringLiteral(" 个字段，超过Excel工作表最多可容纳的 ")
                          + QString::number(spreadsheet::kMaxColumns) + QStringLiteral(" 列，无法导出"),
                      kQuestion, ErrorTitle(), kTimeoutMs);
        return false;
    }
    return true;
}

void WriteWorkbook(ado::Recordset& rs, spreadsheet::Application& app, const QString& file)
{
    const auto book = app.Workbooks().Add();
    const auto sheet = book->ActiveSheet();
    const ado::FieldCollection& fields = rs.Fields();
    for (qsizetype i = 0; i < fields.Count(); ++i) {
        // Fields count from 0 and cells from 1, so field 0 lands in column 1.
        spreadsheet::Range cell = sheet->Cells(1, qint32(i + 1));
        cell.Font().SetBold(true);
        cell.Interior().SetColor(kHeaderFill);
        cell.SetValue(runtime::Variant(fields.Item(i).Name()));
    }
    spreadsheet::Range a2 = sheet->Range(QStringLiteral("A2"));
    // GetRows reads from the cursor to the end and returns [field, record], while a range wants
    // [row, column], hence the swap. With 3 fields and 10 records the 3 by 10 array becomes 10 by
    // 3 and fills A2:C11.
    WriteArrayToRange(a2, TransposeArray(rs.GetRows(ado::adGetRowsRest)));
    // The staged file already exists when SaveAs writes to it. With alerts on, Excel would stop
    // and ask before overwriting.
    app.SetDisplayAlerts(false);
    book->SaveAs(file);
}

[[noreturn]] void Refuse(const QString& reason)
{
    // Throwing, instead of returning a flag, lets every check in SaveInPlaceOf end in the same
    // handler, which quits the application and shows the reason.
    throw runtime::Error(kPathFileAccessError, reason, QStringLiteral("ExportToExcel"));
}

// Refuses a target that can take no workbook before anything is touched, then makes the target's
// folder path.
void PrepareTarget(const QString& path)
{
    const QFileInfo target(path);
    if (target.fileName().isEmpty())
        Refuse(QStringLiteral("路径中没有文件名"));
    // The file system ends a name at NUL: the workbook would land under a shorter name.
    if (path.contains(QChar(0)))
        Refuse(QStringLiteral("路径中含有空字符"));
    if (target.isDir())
        Refuse(QStringLiteral("目标路径是一个文件夹"));
    if (!FileExists(path))
        CreateFolder(GetParentFolder(path));
}

// Writes the workbook under a temporary name in the target's folder, then puts it in the place of
// the target. An old file goes to the trash only once the new one is complete; when the trash
// refuses it, it stays as it is and the new workbook is dropped: False, the refusal shown.
bool SaveInPlaceOf(ado::Recordset& rs, spreadsheet::Application& app, const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        Refuse(QStringLiteral("无法创建文件夹：") + folder);

    shell::StagedFile staged(path);
    if (!staged.Create())
        Refuse(QStringLiteral("无法在文件夹中写入文件：") + folder + QStringLiteral("（") + staged.ErrorString()
               + QStringLiteral("）"));
    WriteWorkbook(rs, app, staged.FileName());
    app.Quit();

    if (FileExists(path) && !DeleteFileEx(path))
        return false;
    if (!staged.RenameOverTarget())
        Refuse(QStringLiteral("无法写入文件（") + staged.ErrorString() + QStringLiteral("）"));
    return true;
}

QString Reason(const std::exception& failure)
{
    // A runtime error carries its text as a QString; other exceptions offer only bytes, which are
    // decoded in the local encoding.
    if (const auto* error = dynamic_cast<const runtime::Error*>(&failure))
        return error->Description();
    return QString::fromLocal8Bit(failure.what());
}

} // namespace

bool ExportToExcel(const ado::RecordsetPtr& rs, const QString& path)
{
    if (!rs || rs->RecordCount() == 0) {
        MsgBoxTimeout(QStringLiteral("请检查数据源，无数据可导出"), kQuestion, ErrorTitle(), kTimeoutMs);
        return false;
    }
    if (!FitsOnOneSheet(*rs))
        return false;
    const auto reportFailure = [&path](const std::exception& failure) {
        MsgBoxTimeout(QStringLiteral("导出Excel失败：") + path + QStringLiteral("\r\n") + Reason(failure), kStop,
                      ErrorTitle(), kTimeoutMs);
    };
    // The result and the target are ready before the spreadsheet program is asked for.
    rs->MoveFirst();
    try {
        PrepareTarget(path);
    } catch (const std::exception& failure) {
        reportFailure(failure);
        return false;
    }
    std::shared_ptr<spreadsheet::Application> app;
    try {
        app = spreadsheet::CreateObject(QStringLiteral("Excel.Application"));
    } catch (const runtime::Error&) {
        MsgBoxTimeout(QStringLiteral("需安装Excel才能使用此功能"), kQuestion, QStringLiteral("提示"), kTimeoutMs);
        return false;
    }
    try {
        return SaveInPlaceOf(*rs, *app, path);
    } catch (const std::exception& failure) {
        app->Quit();
        reportFailure(failure);
        return false;
    }
}

ado::Array2D TransposeArray(const ado::Array2D& array)
{
    return array.Transposed();
}

void WriteArrayToRange(spreadsheet::Range& range, const ado::Array2D& array)
{
    range.Resize(ArrayRowCount(array), ArrayColumnCount(array)).SetValue(array);
}

qint32 ArrayRowCount(const ado::Array2D& array)
{
    // Both bounds are inclusive, hence the 1: bounds 0 to 9 make 10 rows.
    return qint32(array.UBound(1) - array.LBound(1) + 1);
}

qint32 ArrayColumnCount(const ado::Array2D& array)
{
    return qint32(array.UBound(2) - array.LBound(2) + 1);
}

} // namespace querybar

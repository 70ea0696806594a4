#include "FillFlexGrid.h"

#include "Error.h"
#include "GuardedSlot.h"
#include "LateBinding.h"
#include "OleDate.h"

#include <QObject>
#include <exception>
#include <vector>

namespace querybar {

using controls::SkipOnFailure;
using runtime::CallByName;
using runtime::SetByName;

namespace {

// The copy: the result's fields and records in a client-side recordset tied to no connection,
// sharing the result's storage until either changes. Like a copy made record by record, it leaves
// the result past its last record. Returns whether the result has records.
bool CopyResult(ado::Recordset& rs, ado::RecordsetPtr& copy)
{
    copy = rs.DisconnectedCopy();
    const bool hasRecords = !(rs.Bof() && rs.Eof());
    if (hasRecords) {
        rs.MoveLast();
        rs.MoveNext();
    }
    return hasRecords;
}

QString CellText(const runtime::Variant& value, int fieldType)
{
    if (value.IsNull())
        return {};
    if (value.Type() != runtime::vbDate)
        return value.ToString();
    // Only adDate takes the fixed pattern; the other date and time types read as themselves.
    return fieldType == ado::adDate ? runtime::FormatOleDate(value.DateValue()) : runtime::DateText(value.DateValue());
}

void ResumePainting(QObject* grid)
{
    // Two separate wrappers, so that Refresh is still tried when setting Redraw fails.
    SkipOnFailure([grid] { SetByName(grid, "Redraw", true); });
    SkipOnFailure([grid] { CallByName(grid, "Refresh"); });
}

void FillGrid(QObject* grid, ado::Recordset& copy, bool hasRecords)
{
    const int n = int(copy.Fields().Count());
    SkipOnFailure([grid] { SetByName(grid, "Redraw", false); });
    CallByName(grid, "Clear");
    // Rows and Cols go down to 1 first, so that nothing of an earlier fill survives the rebuild.
    SetByName(grid, "Rows", 1);
    SetByName(grid, "Cols", 1);
    SetByName(grid, "Cols", n + 1);
    SetByName(grid, "Rows", 2);
    SetByName(grid, "FixedRows", 1);
    SetByName(grid, "FixedCols", 0);
    // Found once: the fill writes every cell through it.
    const runtime::MethodCall<int, int, QString> write(grid, "SetTextMatrix");
    for (int i = 0; i < n; ++i)
        write(0, i + 1, copy.Fields().Item(i).Name());

    if (!hasRecords) {
        // Only the header shows: the one data row left by Rows = 2 is hidden.
        CallByName(grid, "SetRowHeight", {1, 0});
        return;
    }
    const int records = int(copy.RecordCount());
    SetByName(grid, "Rows", records + 1);
    std::vector<int> types(static_cast<size_t>(n));
    for (int f = 0; f < n; ++f)
        types[size_t(f)] = copy.Fields().Item(f).Type();
    for (int r = 0; r < records; ++r)
        for (int f = 0; f < n; ++f)
            write(r + 1, f + 1, CellText(copy.ValueAt(r, f), types[size_t(f)]));
}

} // namespace

bool FillFlexGrid(QObject* grid, const ado::RecordsetPtr& rs)
{
    ado::RecordsetPtr copy;
    try {
        // A missing recordset takes the same way out as any other failure: the error is caught
        // below and the caller sees only False.
        if (!rs)
            throw runtime::Error(runtime::err::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
        const bool hasRecords = CopyResult(*rs, copy);
        FillGrid(grid, *copy, hasRecords);
    } catch (const std::exception&) {
        ado::CloseIfOpen(copy);
        ResumePainting(grid);
        return false;
    }
    ResumePainting(grid);
    // The grid is complete by now, so trouble in closing the copy does not change the result.
    SkipOnFailure([&copy] { ado::CloseIfOpen(copy); });
    return true;
}

} // namespace querybar

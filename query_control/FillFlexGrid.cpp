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

// The copy: the result's fields and records in a client-side recordset tied to no connection.
// Returns whether the result has records.
bool CopyResult(ado::Recordset& rs, ado::RecordsetPtr& copy)
{
    const qsizetype n = rs.Fields().Count();
    copy = std::make_shared<ado::Recordset>();
    copy->SetCursorLocation(ado::adUseClient);
    for (qsizetype i = 0; i < n; ++i) {
        const ado::Field field = rs.Fields().Item(i);
        copy->Fields().Append(field.Name(), field.Type(), field.DefinedSize(), ado::adFldUnspecified);
    }
    copy->Open();
    const bool hasRecords = !(rs.Bof() && rs.Eof());
    if (hasRecords) {
        rs.MoveFirst();
        while (!rs.Eof()) {
            copy->AddNew();
            for (qsizetype i = 0; i < n; ++i) {
                const runtime::Variant value = rs.Fields().Item(i).Value();
                // A Null is never written: the copy's new field reads Null already.
                if (!value.IsNull())
                    copy->Fields().Item(i).SetValue(value);
            }
            copy->Update();
            rs.MoveNext();
        }
        copy->MoveFirst();
    }
    copy->SetActiveConnection(nullptr);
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
    for (int i = 0; i < n; ++i)
        CallByName(grid, "SetTextMatrix", {0, i + 1, copy.Fields().Item(i).Name()});

    if (!hasRecords) {
        // Only the header shows: the one data row left by Rows = 2 is hidden.
        CallByName(grid, "SetRowHeight", {1, 0});
        return;
    }
    const ado::Array2D values = copy.GetRows(ado::adGetRowsRest);
    const int records = int(values.UBound(2) + 1);
    SetByName(grid, "Rows", records + 1);
    std::vector<int> types(static_cast<size_t>(n));
    for (int f = 0; f < n; ++f)
        types[size_t(f)] = copy.Fields().Item(f).Type();
    for (int r = 0; r < records; ++r)
        for (int f = 0; f < n; ++f)
            CallByName(grid, "SetTextMatrix", {r + 1, f + 1, CellText(values.At(f, r), types[size_t(f)])});
}

} // namespace

bool FillFlexGrid(QObject* grid, const ado::RecordsetPtr& rs)
{
    ado::RecordsetPtr copy;
    try {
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
    SkipOnFailure([&copy] { ado::CloseIfOpen(copy); });
    return true;
}

} // namespace querybar

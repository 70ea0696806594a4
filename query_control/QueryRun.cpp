/*
 * Takes a base SELECT statement and a connection, finds out which fields the statement yields, and
 * runs it with the criteria picked in the controls. Init stores the statement and probes it with
 * an empty result to fill the field lists. RunQuery then reads the controls, composes the
 * statement with its parameters, executes it and passes the recordset to the label, the export
 * button, the grid and the QueryExecuted signal. ExecQuery and both button handlers end in
 * RunQuery, which stops with a message while the statement or the connection is unset.
 */
#include "Blanks.h"
#include "FillFlexGrid.h"
#include "GuardedSlot.h"
#include "LateBinding.h"
#include "MessageBox.h"
#include "MsgBoxTimeout.h"
#include "NamedParameters.h"
#include "OleDate.h"
#include "Query.h"
#include "QueryComposition.h"
#include "TableNames.h"

#include <new>

namespace {

// The match is exact and case-sensitive, so "MSFlexGrid" is accepted and "msflexgrid" is not.
bool IsAcceptedGridClass(const QString& className)
{
    for (const char16_t* accepted : {u"MSFlexGrid", u"VSFlexGrid", u"VBFlexGrid", u"DataGrid"})
        if (className == QStringView(accepted))
            return true;
    return false;
}

} // namespace

bool Query::Init(const QString& strSQL, ado::ConnectionPtr Cnn, QObject* FlexGrid, bool AllowExport,
                 const QString& DefaultQueryFieldNameText, const QString& DefaultQueryFieldNameNumber,
                 const QString& DefaultQueryFieldNameBoolean, const QString& DefaultQueryFieldNameDate)
{
    cnn_ = std::move(Cnn);
    allowExport_ = AllowExport;
    baseSQL_ = TrimBlanks(strSQL);
    // The statement is later wrapped in parentheses as a sub-query, where a closing semicolon
    // would end it too early.
    if (baseSQL_.endsWith(u';'))
        baseSQL_.chop(1);
    // Only the first name is kept: "SELECT * FROM Orders, Products" gives "ORDERS". When no name
    // is found, tableName_ keeps its earlier value.
    const QStringList tables = GetTableNames(baseSQL_);
    if (!tables.isEmpty())
        tableName_ = tables.first();

    if (cnn_ && !fieldRecordset_) {
        // The probe lives only inside Init, also when filling the lists fails.
        struct ProbeRelease {
            // A reference, so the destructor clears the member itself. With fieldRecordset_ null
            // again, a second Init probes anew.
            ado::RecordsetPtr& probe;
            ~ProbeRelease() { probe.reset(); }
        } release{fieldRecordset_};
        // WHERE 1=0 lets no row through but still delivers the field descriptions. Wrapping the
        // statement leaves its own WHERE or GROUP BY untouched.
        fieldRecordset_ = GetRsByName(cnn_, QStringLiteral("SELECT * From (") + baseSQL_
                                                + QStringLiteral(") as NotData   WHERE 1=0"), nullptr);
        // The defaults go in as text, date, number, boolean, unlike the order of Init's own
        // parameters. All four are QString, so a mix-up would still compile.
        FillFieldLists(fieldRecordset_, DefaultQueryFieldNameText, DefaultQueryFieldNameDate,
                       DefaultQueryFieldNameNumber, DefaultQueryFieldNameBoolean);
        ado::CloseIfOpen(fieldRecordset_);
    }

    const QString className = runtime::TypeName(FlexGrid);
    if (IsAcceptedGridClass(className)) {
        flexGrid_ = FlexGrid;
        return true;
    }
    // Working without a grid is allowed; RunQuery skips the grid step while flexGrid_ is null.
    if (!FlexGrid)
        return true;
    // Only the grid is turned down here: the connection, the statement and the field lists set
    // above stay in place.
    MsgBoxTimeout(QStringLiteral("不支持的控件类型：") + className, 48, QStringLiteral("提示"), 2000, 0, nullptr);
    return false;
}

// The result is true whatever happened, because RunQuery shows its errors itself and hands back no
// outcome.
bool Query::ExecQuery()
{
    RunQuery();
    return true;
}

// A recordset set here before Init takes the place of the probe, since Init probes only while
// fieldRecordset_ is null.
void Query::SetFieldRecordset(ado::RecordsetPtr NewFieldRecordset)
{
    fieldRecordset_ = std::move(NewFieldRecordset);
    FillFieldLists(fieldRecordset_, QString(), QString(), QString(), QString());
}

void Query::btnQuery_Click()
{
    RunQuery();
}

void Query::RunQuery()
{
    // Declared outside the try and captured by reference, so showError can print it. It is still
    // empty if the failure came before ComposeQuery returned.
    QString statement;
    const auto showError = [&](qint32 number, const QString& description) {
        CountRst_LabelW->SetCaption(QStringLiteral("查询错误"));
        messagebox::UnicodeMsgBox(QStringLiteral("查询错误 #") + QString::number(number) + QStringLiteral(": ")
                                      + description + QStringLiteral("\r\nSQL: ") + statement,
                                  48, QString());
    };
    try {
        // Both early returns leave the label, the recordset and the grid as the previous run left
        // them.
        if (baseSQL_.isEmpty()) {
            MsgBoxTimeout(QStringLiteral("请先设置BaseSQL属性"), 48, QStringLiteral("提示"), 2000, 0, nullptr);
            return;
        }
        if (!cnn_) {
            MsgBoxTimeout(QStringLiteral("请先设置数据库连接"), 48, QStringLiteral("提示"), 2000, 0, nullptr);
            return;
        }

        CriteriaInputs criteria;
        criteria.textFieldIndex = cboTextField->ListIndex();
        criteria.textField = cboTextField->Text();
        criteria.textOperator = cboTextOperator->Text();
        criteria.text = txtText->Text();
        criteria.dateFieldIndex = cboDateField->ListIndex();
        criteria.dateField = cboDateField->Text();
        criteria.dateOperator = cboDateOperator->Text();
        criteria.dateFrom = dtpDTPickerFrom->Value();
        criteria.dateTo = dtpDTPickerEnd->Value();
        criteria.numberFieldIndex = cboNumberField->ListIndex();
        criteria.numberField = cboNumberField->Text();
        criteria.numberOperator = cboNumberOperator->Text();
        criteria.numberFrom = txtNumberFrom->Text();
        criteria.numberTo = txtNumberEnd->Text();
        criteria.booleanFieldIndex = cboBooleanField->ListIndex();
        criteria.booleanField = cboBooleanField->Text();
        criteria.booleanOperator = cmbBooleanOperator->Text();
        // Only 1 counts as ticked; the 0 set by btnClear_Click does not.
        criteria.ticked = chkBoolean->Value() == 1;
        ComposedQuery composed = ComposeQuery(baseSQL_, criteria);
        statement = composed.statement;

        // Held in a local first, so a failing call leaves the earlier result in queryRecordset_.
        ado::RecordsetPtr result = GetRsByName(cnn_, statement, &composed.queryParams);
        queryRecordset_ = std::move(result);

        const qint64 count = queryRecordset_->RecordCount();
        CountRst_LabelW->SetCaption(QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 条"));
        btnExport->setEnabled(count > 0 && allowExport_);

        if (flexGrid_) {
            // MSFlexGrid is filled by FillFlexGrid; the other accepted classes take the recordset
            // as a property, set by name because flexGrid_ is held as a plain QObject.
            const QString className = runtime::TypeName(flexGrid_);
            if (className == u"MSFlexGrid")
                FillFlexGrid(flexGrid_, queryRecordset_);
            else
                runtime::SetByName(flexGrid_, "DataSource", QVariant::fromValue(queryRecordset_));
            const QString upper = className.toUpper();
            if (upper == u"MSFLEXGRID" || upper == u"VBFLEXGRID")
                runtime::CallByName(flexGrid_, "SetColWidth", {QVariant::fromValue(qint16(0)), QVariant::fromValue(qint16(210))});
        }
        // Comes last, so listeners find the label, the button and the grid already updated. After
        // an error it is not emitted.
        Q_EMIT QueryExecuted(queryRecordset_);
    } catch (const runtime::Error& e) {
        showError(e.Number(), e.Description());
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, its base class, which would
        // otherwise take the error.
        showError(7, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        showError(runtime::err::InvalidProcedureCall, QString::fromUtf8(e.what()));
    }
}

void Query::btnClear_Click()
{
    // Each step of the clear button stands alone: a failing one is skipped.
    SkipOnFailure([&] { cboTextField->SetListIndex(0); });
    SkipOnFailure([&] { cboDateField->SetListIndex(0); });
    SkipOnFailure([&] { cboNumberField->SetListIndex(0); });
    SkipOnFailure([&] { cboBooleanField->SetListIndex(0); });
    SkipOnFailure([&] { txtText->SetText(QString()); });
    SkipOnFailure([&] { txtNumberFrom->SetText(QString()); });
    SkipOnFailure([&] { txtNumberEnd->SetText(QString()); });
    SkipOnFailure([&] { chkBoolean->SetValue(0); });
    SkipOnFailure([&] { dtpDTPickerFrom->SetValue(runtime::Today()); });
    SkipOnFailure([&] { dtpDTPickerEnd->SetValue(runtime::Today()); });
    // Operators are chosen by position, so reordering the items of these lists changes the
    // defaults.
    SkipOnFailure([&] { cboTextOperator->SetListIndex(2); });
    SkipOnFailure([&] { cboDateOperator->SetListIndex(5); });
    SkipOnFailure([&] { cboNumberOperator->SetListIndex(6); });
    SkipOnFailure([&] { cmbBooleanOperator->SetListIndex(0); });
    SkipOnFailure([&] { cboDateOperator_Click(); });
    SkipOnFailure([&] { cboNumberOperator_Click(); });
    SkipOnFailure([&] { cboBooleanField_Click(); });
    SkipOnFailure([&] { Q_EMIT QueryCleared(); });
    // Runs even when steps above failed, so the shown result matches what the controls now hold.
    RunQuery();
}

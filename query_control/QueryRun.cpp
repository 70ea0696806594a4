#include "Blanks.h"
#include "FillFlexGrid.h"
#include "LateBinding.h"
#include "MessageBox.h"
#include "MsgBoxTimeout.h"
#include "NamedParameters.h"
#include "Numbers.h"
#include "OleDate.h"
#include "Query.h"
#include "TableNames.h"

#include <new>

using runtime::Variant;

namespace {

const QString kBetween = QStringLiteral("BETWEEN");

// A name from the database written into the statement: bracketed, any "]" doubled, so that no
// column name can change what the statement does.
QString Bracketed(const QString& name)
{
    QString escaped = name;
    escaped.replace(u']', QStringLiteral("]]"));
    return u'[' + escaped + u']';
}

bool IsAcceptedGridClass(const QString& className)
{
    for (const char16_t* accepted : {u"MSFlexGrid", u"VSFlexGrid", u"VBFlexGrid", u"DataGrid"})
        if (className == QStringView(accepted))
            return true;
    return false;
}

void CloseIfOpen(const ado::RecordsetPtr& rs)
{
    if (rs && rs->State() != ado::adStateClosed)
        rs->Close();
}

} // namespace

bool Query::Init(const QString& strSQL, ado::ConnectionPtr Cnn, QObject* FlexGrid, bool AllowExport,
                 const QString& DefaultQueryFieldNameText, const QString& DefaultQueryFieldNameNumber,
                 const QString& DefaultQueryFieldNameBoolean, const QString& DefaultQueryFieldNameDate)
{
    cnn_ = std::move(Cnn);
    allowExport_ = AllowExport;
    baseSQL_ = TrimBlanks(strSQL);
    if (baseSQL_.endsWith(u';'))
        baseSQL_.chop(1);
    const QStringList tables = GetTableNames(baseSQL_);
    if (!tables.isEmpty())
        tableName_ = tables.first();

    if (cnn_ && !fieldRecordset_) {
        // The probe lives only inside Init, also when filling the lists fails.
        struct ProbeRelease {
            ado::RecordsetPtr& probe;
            ~ProbeRelease() { probe.reset(); }
        } release{fieldRecordset_};
        fieldRecordset_ = GetRsByName(cnn_, QStringLiteral("SELECT * From (") + baseSQL_
                                                + QStringLiteral(") as NotData   WHERE 1=0"), nullptr);
        FillFieldLists(fieldRecordset_, DefaultQueryFieldNameText, DefaultQueryFieldNameDate,
                       DefaultQueryFieldNameNumber, DefaultQueryFieldNameBoolean);
        CloseIfOpen(fieldRecordset_);
    }

    const QString className = runtime::TypeName(FlexGrid);
    if (IsAcceptedGridClass(className)) {
        flexGrid_ = FlexGrid;
        return true;
    }
    if (!FlexGrid)
        return true;
    MsgBoxTimeout(QStringLiteral("不支持的控件类型：") + className, 48, QStringLiteral("提示"), 2000, 0, nullptr);
    return false;
}

bool Query::ExecQuery()
{
    RunQuery();
    return true;
}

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
    QString statement;
    const auto showError = [&](qint32 number, const QString& description) {
        CountRst_LabelW->SetCaption(QStringLiteral("查询错误"));
        messagebox::UnicodeMsgBox(QStringLiteral("查询错误 #") + QString::number(number) + QStringLiteral(": ")
                                      + description + QStringLiteral("\r\nSQL: ") + statement,
                                  48, QString());
    };
    try {
        if (baseSQL_.isEmpty()) {
            MsgBoxTimeout(QStringLiteral("请先设置BaseSQL属性"), 48, QStringLiteral("提示"), 2000, 0, nullptr);
            return;
        }
        if (!cnn_) {
            MsgBoxTimeout(QStringLiteral("请先设置数据库连接"), 48, QStringLiteral("提示"), 2000, 0, nullptr);
            return;
        }

        QString conditions;
        runtime::OrderedDictionary queryParams;
        const QString joiner = QStringLiteral(" AND ");
        if (cboTextField->ListIndex() > 0 && !TrimBlanks(txtText->Text()).isEmpty())
            conditions += BuildTextCondition(cboTextField->Text(), cboTextOperator->Text(), txtText->Text(),
                                             queryParams) + joiner;
        if (cboDateField->ListIndex() > 0)
            conditions += BuildDateCondition(cboDateField->Text(), cboDateOperator->Text(), dtpDTPickerFrom->Value(),
                                             dtpDTPickerEnd->Value(), queryParams) + joiner;
        if (cboNumberField->ListIndex() > 0
            && (IsNumericText(txtNumberFrom->Text())
                || (cboNumberOperator->Text() == kBetween && IsNumericText(txtNumberEnd->Text()))))
            conditions += BuildNumberCondition(cboNumberField->Text(), cboNumberOperator->Text(), txtNumberFrom->Text(),
                                               txtNumberEnd->Text(), queryParams) + joiner;
        if (cboBooleanField->ListIndex() > 0)
            conditions += BuildBooleanCondition(cboBooleanField->Text(), cmbBooleanOperator->Text(),
                                                chkBoolean->Value() == 1, queryParams) + joiner;
        if (!conditions.isEmpty()) {
            conditions.chop(joiner.size());
            conditions = baseSQL_.toUpper().contains(u" WHERE ")
                             ? QString(QStringLiteral(" AND (") + conditions + u')')
                             : QString(QStringLiteral(" WHERE ") + conditions);
        }
        statement = baseSQL_ + conditions;

        ado::RecordsetPtr result = GetRsByName(cnn_, statement, &queryParams);
        queryRecordset_ = std::move(result);

        const qint64 count = queryRecordset_->RecordCount();
        CountRst_LabelW->SetCaption(QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 条"));
        btnExport->setEnabled(count > 0 && allowExport_);

        if (flexGrid_) {
            const QString className = runtime::TypeName(flexGrid_);
            if (className == u"MSFlexGrid")
                FillFlexGrid(flexGrid_, queryRecordset_);
            else
                runtime::SetByName(flexGrid_, "DataSource", QVariant::fromValue(queryRecordset_));
            const QString upper = className.toUpper();
            if (upper == u"MSFLEXGRID" || upper == u"VBFLEXGRID")
                runtime::CallByName(flexGrid_, "SetColWidth", {QVariant::fromValue(qint16(0)), QVariant::fromValue(qint16(210))});
        }
        Q_EMIT QueryExecuted(queryRecordset_);
    } catch (const runtime::Error& e) {
        showError(e.Number(), e.Description());
    } catch (const std::bad_alloc&) {
        showError(7, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        showError(runtime::err::InvalidProcedureCall, QString::fromUtf8(e.what()));
    }
}

QString Query::BuildTextCondition(const QString& field, const QString& op, const QString& text,
                                  runtime::OrderedDictionary& queryParams) const
{
    const QString name = QStringLiteral("p_") + field;
    const bool like = op == u"LIKE" || op == u"NOT LIKE";
    queryParams.Add(name, Variant(like ? QString(u'%' + text + u'%') : text));
    return Bracketed(field) + u' ' + op + QStringLiteral(" @") + name;
}

QString Query::BuildDateCondition(const QString& field, const QString& op, double fromDate, double toDate,
                                  runtime::OrderedDictionary& queryParams) const
{
    const QString nameFrom = QStringLiteral("dFrom_") + field;
    const QString nameTo = QStringLiteral("dTo_") + field;
    queryParams.Add(nameFrom, Variant::Date(fromDate));
    if (op != kBetween)
        return Bracketed(field) + u' ' + op + QStringLiteral(" @") + nameFrom;
    queryParams.Add(nameTo, Variant::Date(toDate + 1.0));
    return u'(' + Bracketed(field) + QStringLiteral(" >= @") + nameFrom + QStringLiteral(") AND (") + Bracketed(field)
         + QStringLiteral(" < @") + nameTo + u')';
}

QString Query::BuildNumberCondition(const QString& field, const QString& op, const QString& fromText,
                                    const QString& toText, runtime::OrderedDictionary& queryParams) const
{
    const QString nameFrom = QStringLiteral("nFrom_") + field;
    const QString nameTo = QStringLiteral("nTo_") + field;
    const double fromNumber = IsNumericText(fromText) ? LeadingNumber(fromText) : 0.0;
    const double toNumber = IsNumericText(toText) ? LeadingNumber(toText) : fromNumber;
    if (op == kBetween) {
        queryParams.Add(nameFrom, Variant(fromNumber));
        queryParams.Add(nameTo, Variant(toNumber));
        return Bracketed(field) + QStringLiteral(" BETWEEN @") + nameFrom + QStringLiteral(" AND @") + nameTo;
    }
    queryParams.Add(nameFrom, Variant(fromNumber));
    return Bracketed(field) + u' ' + op + QStringLiteral(" @") + nameFrom;
}

QString Query::BuildBooleanCondition(const QString& field, QString op, bool ticked,
                                     runtime::OrderedDictionary& queryParams) const
{
    const QString name = QStringLiteral("b_") + field;
    queryParams.Add(name, Variant(qint16(0)));
    op = ticked ? QStringLiteral("<>") : QStringLiteral("=");
    return Bracketed(field) + u' ' + op + QStringLiteral(" @") + name;
}

void Query::btnClear_Click()
{
    const auto guarded = [](auto step) {
        try {
            step();
        } catch (const std::exception&) {
            // Each step of the clear button stands alone: a failing one is skipped.
        }
    };
    guarded([&] { cboTextField->SetListIndex(0); });
    guarded([&] { cboDateField->SetListIndex(0); });
    guarded([&] { cboNumberField->SetListIndex(0); });
    guarded([&] { cboBooleanField->SetListIndex(0); });
    guarded([&] { txtText->SetText(QString()); });
    guarded([&] { txtNumberFrom->SetText(QString()); });
    guarded([&] { txtNumberEnd->SetText(QString()); });
    guarded([&] { chkBoolean->SetValue(0); });
    guarded([&] { dtpDTPickerFrom->SetValue(runtime::Today()); });
    guarded([&] { dtpDTPickerEnd->SetValue(runtime::Today()); });
    guarded([&] { cboTextOperator->SetListIndex(2); });
    guarded([&] { cboDateOperator->SetListIndex(5); });
    guarded([&] { cboNumberOperator->SetListIndex(6); });
    guarded([&] { cmbBooleanOperator->SetListIndex(0); });
    guarded([&] { cboDateOperator_Click(); });
    guarded([&] { cboNumberOperator_Click(); });
    guarded([&] { cboBooleanField_Click(); });
    guarded([&] { Q_EMIT QueryCleared(); });
    RunQuery();
}

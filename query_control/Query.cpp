// The control: its state, the query run, the clear and export flows, and the members for its
// place on a window. The editors live in CriteriaEditors; the steps of each flow in the free
// functions of the concern files.
#include "Query.h"

#include "Application.h"
#include "Blanks.h"
#include "BusyCursor.h"
#include "CriteriaEditors.h"
#include "Error.h"
#include "Export.h"
#include "FileNames.h"
#include "FileOperations.h"
#include "FillFlexGrid.h"
#include "GuardedSlot.h"
#include "LateBinding.h"
#include "MessageBox.h"
#include "MsgBoxTimeout.h"
#include "NamedParameters.h"
#include "QueryComposition.h"
#include "TableNames.h"

#include <QDateTime>
#include <QScopeGuard>
#include <new>

using namespace querybar;
using runtime::CallByName;
using runtime::GetByName;
using runtime::SetByName;

namespace {

bool IsAcceptedGridClass(const QString& className)
{
    for (const char16_t* accepted : {u"MSFlexGrid", u"VSFlexGrid", u"VBFlexGrid", u"DataGrid"})
        if (className == QStringView(accepted))
            return true;
    return false;
}

const QString kBackColor = QStringLiteral("BackColor");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kEnabled = QStringLiteral("Enabled");
const QString kOLEDropMode = QStringLiteral("OLEDropMode");

} // namespace

Query::Query(QWidget* parent) : UserControl(parent), editors_(std::make_unique<CriteriaEditors>(this))
{
    connect(editors_.get(), &CriteriaEditors::QueryRequested, this, controls::GuardedSlot([this] { RunQuery(); }));
    connect(editors_.get(), &CriteriaEditors::ClearRequested, this, controls::GuardedSlot([this] { ClearCriteria(); }));
    connect(editors_.get(), &CriteriaEditors::ExportRequested, this, controls::GuardedSlot([this] { ExportResult(); }));
    controls::SkipOnFailure([this] { SetAllowExport(false); });
    controls::SkipOnFailure([this] {
        SetExport(editors_->ExportButton());
        SetQueryButton(editors_->QueryButton());
        SetClear(editors_->ClearButton());
        SetTextField(editors_->TextField());
        SetDateField(editors_->DateField());
        SetNumberField(editors_->NumberField());
        SetBooleanField(editors_->BooleanField());
        SetText(editors_->Text());
        SetNumberFrom(editors_->NumberFrom());
        SetNumberEnd(editors_->NumberEnd());
        SetDTPickerFrom(editors_->DTPickerFrom());
        SetDTPickerEnd(editors_->DTPickerEnd());
        SetBooleanChk(editors_->BooleanChk());
    });
}

Query::~Query() = default;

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
        const auto release = qScopeGuard([this] { fieldRecordset_.reset(); });
        fieldRecordset_ = GetRsByName(cnn_, QStringLiteral("SELECT * From (") + baseSQL_
                                                + QStringLiteral(") as NotData   WHERE 1=0"), nullptr);
        editors_->FillFieldLists(fieldRecordset_, cnn_, tableName_,
                                 {DefaultQueryFieldNameText, DefaultQueryFieldNameDate, DefaultQueryFieldNameNumber,
                                  DefaultQueryFieldNameBoolean});
        ado::CloseIfOpen(fieldRecordset_);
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
    editors_->FillFieldLists(fieldRecordset_, cnn_, tableName_, {});
}

void Query::RunQuery()
{
    QString statement;
    const auto showError = [&](qint32 number, const QString& description) {
        editors_->ShowError(number, description, statement);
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

        {
            // The busy cursor shows until the result is in the grid, and is gone before any message.
            const controls::BusyCursor busy;
            ComposedQuery composed = ComposeQuery(baseSQL_, editors_->Inputs());
            statement = composed.statement;

            ado::RecordsetPtr result = GetRsByName(cnn_, statement, &composed.queryParams);
            queryRecordset_ = std::move(result);

            const qint64 count = queryRecordset_->RecordCount();
            editors_->ShowCount(count, allowExport_);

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

void Query::ClearCriteria()
{
    editors_->Reset();
    controls::SkipOnFailure([&] { Q_EMIT QueryCleared(); });
    RunQuery();
}

void Query::ExportResult()
{
    const QStringList tables = GetTableNames(baseSQL_);
    if (!tables.isEmpty())
        tableName_ = tables.first();
    QString file = path_;
    if (file.isEmpty()) {
        const QString prefix = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm")) + u'_';
        const QString suffix = QStringLiteral(".xlsx");
        file = runtime::AppPath() + QStringLiteral("/Files/") + prefix
               + FitFileNameBytes(prefix, querybar::GetRightFileName(tableName_, 150), suffix) + suffix;
    }
    bool saved = false;
    {
        // The busy cursor shows while the workbook is written; the success message comes after.
        const controls::BusyCursor busy;
        saved = ExportToExcel(queryRecordset_, file);
    }
    if (saved)
        MsgBoxTimeout(QStringLiteral("成功导出到：") + GetParentFolder(file), 0, QStringLiteral("导出结果"), 2000);
}

QString Query::TrimFilename(const QString& sFileName, bool bRemovePath, bool bRemoveExp) const
{
    return querybar::TrimFilename(sFileName, bRemovePath, bRemoveExp);
}

QString Query::TrimFilename(const QString& sFileName, bool bRemovePath, bool bRemoveExp, QString& retPath) const
{
    return querybar::TrimFilename(sFileName, bRemovePath, bRemoveExp, &retPath);
}

QString Query::TrimFilename(const QString& sFileName, bool bRemovePath, bool bRemoveExp, QString& retPath,
                            QString& retExp) const
{
    return querybar::TrimFilename(sFileName, bRemovePath, bRemoveExp, &retPath, &retExp);
}

QString Query::GetRightFileName(QString& sFileName, qint16 iMaxNameLen) const
{
    return querybar::GetRightFileName(sFileName, iMaxNameLen);
}

bool Query::RightFileName(QString& sFileName, qint16 iMaxNameLen) const
{
    return querybar::RightFileName(sFileName, iMaxNameLen);
}

QString Query::Name() const { return AmbientDisplayName(); }

QString Query::Tag() const { return GetByName(Extender(), "Tag").toString(); }
void Query::SetTag(const QString& Value) { SetByName(Extender(), "Tag", Value); }

QObject* Query::Parent() const { return UserControl::Parent(); }

QObject* Query::Container() const { return GetByName(Extender(), "Container").value<QObject*>(); }
void Query::SetContainer(QObject* Value) { SetByName(Extender(), "Container", QVariant::fromValue(Value)); }

float Query::Left() const { return GetByName(Extender(), "Left").toFloat(); }
void Query::SetLeft(float Value) { SetByName(Extender(), "Left", Value); }
float Query::Top() const { return GetByName(Extender(), "Top").toFloat(); }
void Query::SetTop(float Value) { SetByName(Extender(), "Top", Value); }
float Query::Width() const { return GetByName(Extender(), "Width").toFloat(); }
void Query::SetWidth(float Value) { SetByName(Extender(), "Width", Value); }
float Query::Height() const { return GetByName(Extender(), "Height").toFloat(); }
void Query::SetHeight(float Value) { SetByName(Extender(), "Height", Value); }

bool Query::Visible() const { return GetByName(Extender(), "Visible").toBool(); }
void Query::SetVisible(bool Value) { SetByName(Extender(), "Visible", Value); }

QString Query::ToolTipText() const { return GetByName(Extender(), "ToolTipText").toString(); }
void Query::SetToolTipText(const QString& Value) { SetByName(Extender(), "ToolTipText", Value); }

qint32 Query::HelpContextID() const { return GetByName(Extender(), "HelpContextID").value<qint32>(); }
void Query::SetHelpContextID(qint32 Value) { SetByName(Extender(), "HelpContextID", Value); }
qint32 Query::WhatsThisHelpID() const { return GetByName(Extender(), "WhatsThisHelpID").value<qint32>(); }
void Query::SetWhatsThisHelpID(qint32 Value) { SetByName(Extender(), "WhatsThisHelpID", Value); }

QPixmap Query::DragIcon() const { return GetByName(Extender(), "DragIcon").value<QPixmap>(); }
void Query::SetDragIcon(const QPixmap& Value) { SetByName(Extender(), "DragIcon", Value); }
qint16 Query::DragMode() const { return GetByName(Extender(), "DragMode").value<qint16>(); }
void Query::SetDragMode(qint16 Value) { SetByName(Extender(), "DragMode", QVariant::fromValue(Value)); }

// Without an argument the extender's method is called with none: it picks its own default.
void Query::Drag() { CallByName(Extender(), "Drag"); }
void Query::Drag(const QVariant& Action) { CallByName(Extender(), "Drag", {Action}); }
void Query::SetFocus() { CallByName(Extender(), "SetFocus"); }
void Query::ZOrder() { CallByName(Extender(), "ZOrder"); }
void Query::ZOrder(const QVariant& Position) { CallByName(Extender(), "ZOrder", {Position}); }

qint32 Query::hWndUserControl() { return hWnd(); }

void Query::Refresh() { UserControl::Refresh(); }

quint32 Query::BackColor() const { return UserControl::BackColor(); }
void Query::SetBackColor(quint32 Value)
{
    UserControl::SetBackColor(Value);
    UserControl::Refresh();
    Q_EMIT PropertyChanged(kBackColor);
}

quint32 Query::ForeColor() const { return UserControl::ForeColor(); }
void Query::SetForeColor(quint32 Value)
{
    UserControl::SetForeColor(Value);
    UserControl::Refresh();
    Q_EMIT PropertyChanged(kForeColor);
}

bool Query::Enabled() const { return UserControl::Enabled(); }
void Query::SetEnabled(bool Value)
{
    UserControl::SetEnabled(Value);
    Q_EMIT PropertyChanged(kEnabled);
}

qint32 Query::OLEDropMode() const { return UserControl::OLEDropMode(); }
void Query::SetOLEDropMode(qint32 Value)
{
    if (Value < 0 || Value > 1)
        throw runtime::Error(runtime::err::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    UserControl::SetOLEDropMode(qint16(Value));
    Q_EMIT PropertyChanged(kOLEDropMode);
}

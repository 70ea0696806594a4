#pragma once

#include "Ado.h"
#include "CheckBoxW.h"
#include "ComboBoxW.h"
#include "CommandButtonW.h"
#include "DTPicker.h"
#include "OrderedDictionary.h"
#include "TextBoxW.h"
#include "UserControl.h"

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <memory>

namespace querybar {
class CriteriaEditors;
}

// The query bar: two rows of criteria editors that filter a base statement, run it with bound
// parameters, show the count, hand the result to a grid and export it to a workbook.
class Query : public UserControl {
    Q_OBJECT
    Q_CLASSINFO("ClassIdentity", "Kelvarn.Query")
    Q_PROPERTY(CommandButtonW* Export READ Export WRITE SetExport)
    Q_PROPERTY(CommandButtonW* Query READ QueryButton WRITE SetQueryButton)
    Q_PROPERTY(CommandButtonW* Clear READ Clear WRITE SetClear)
    Q_PROPERTY(ComboBoxW* TextField READ TextField WRITE SetTextField)
    Q_PROPERTY(ComboBoxW* DateField READ DateField WRITE SetDateField)
    Q_PROPERTY(ComboBoxW* NumberField READ NumberField WRITE SetNumberField)
    Q_PROPERTY(ComboBoxW* BooleanField READ BooleanField WRITE SetBooleanField)
    Q_PROPERTY(TextBoxW* Text READ Text WRITE SetText)
    Q_PROPERTY(TextBoxW* NumberFrom READ NumberFrom WRITE SetNumberFrom)
    Q_PROPERTY(TextBoxW* NumberEnd READ NumberEnd WRITE SetNumberEnd)
    Q_PROPERTY(DTPicker* DTPickerFrom READ DTPickerFrom WRITE SetDTPickerFrom)
    Q_PROPERTY(DTPicker* DTPickerEnd READ DTPickerEnd WRITE SetDTPickerEnd)
    Q_PROPERTY(CheckBoxW* BooleanChk READ BooleanChk WRITE SetBooleanChk)
    Q_PROPERTY(bool AllowExport READ AllowExport WRITE SetAllowExport)
    Q_PROPERTY(QString Path READ Path WRITE SetPath)
    Q_PROPERTY(ado::RecordsetPtr FieldRecordset READ FieldRecordset WRITE SetFieldRecordset)
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QObject* Parent READ Parent)
    Q_PROPERTY(QObject* Container READ Container WRITE SetContainer)
    Q_PROPERTY(float Left READ Left WRITE SetLeft)
    Q_PROPERTY(float Top READ Top WRITE SetTop)
    Q_PROPERTY(float Width READ Width WRITE SetWidth)
    Q_PROPERTY(float Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE SetToolTipText)
    Q_PROPERTY(qint32 HelpContextID READ HelpContextID WRITE SetHelpContextID)
    Q_PROPERTY(qint32 WhatsThisHelpID READ WhatsThisHelpID WRITE SetWhatsThisHelpID)
    Q_PROPERTY(QPixmap DragIcon READ DragIcon WRITE SetDragIcon)
    Q_PROPERTY(qint16 DragMode READ DragMode WRITE SetDragMode)
    Q_PROPERTY(qint32 hWndUserControl READ hWndUserControl)
    Q_PROPERTY(std::shared_ptr<QFont> Font READ Font WRITE SetFont)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(qint32 OLEDropMode READ OLEDropMode WRITE SetOLEDropMode)
    Q_CLASSINFO("Export", "导出按钮，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("Query", "查询按钮，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("Clear", "清除按钮，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("TextField", "文本字段组合框，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("DateField", "日期字段组合框，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("NumberField", "数字字段组合框，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("BooleanField", "布尔字段组合框，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("Text", "文本查询条件文本框，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("NumberFrom", "数字查询条件（起）文本框，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("NumberEnd", "数字查询条件（止）文本框，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("DTPickerFrom", "日期查询条件（起）日期选择框，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("DTPickerEnd", "日期查询条件（止）日期选择框，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("BooleanChk", "布尔查询条件复选框，可根据需要设置其属性或调用方法")
    Q_CLASSINFO("Path", "导出的Excel文件保存路径，含文件名")
    Q_CLASSINFO("QueryCleared", "查询执行已取消事件")

public:
    // Calls CreateChildren() and then UserControl_Initialize(), so both have run before a host can
    // call any other member.
    explicit Query(QWidget* parent = nullptr);
    ~Query() override;

    // The thirteen references to the children; assigning one changes nothing the control does.
    CommandButtonW* Export() const { return refExport_; }
    // Stores the pointer and nothing else: no ownership is taken, no signal is raised, and
    // btnExport keeps pointing at the control's own button. The setters down to SetBooleanChk()
    // work the same way.
    void SetExport(CommandButtonW* control) { refExport_ = control; }
    // Named QueryButton because inside this class C++ reserves the name Query for the constructor;
    // the Qt property is still called Query.
    CommandButtonW* QueryButton() const { return refQuery_; }
    void SetQueryButton(CommandButtonW* control) { refQuery_ = control; }
    CommandButtonW* Clear() const { return refClear_; }
    void SetClear(CommandButtonW* control) { refClear_ = control; }
    ComboBoxW* TextField() const { return refTextField_; }
    void SetTextField(ComboBoxW* control) { refTextField_ = control; }
    ComboBoxW* DateField() const { return refDateField_; }
    void SetDateField(ComboBoxW* control) { refDateField_ = control; }
    ComboBoxW* NumberField() const { return refNumberField_; }
    void SetNumberField(ComboBoxW* control) { refNumberField_ = control; }
    ComboBoxW* BooleanField() const { return refBooleanField_; }
    void SetBooleanField(ComboBoxW* control) { refBooleanField_ = control; }
    TextBoxW* Text() const { return refText_; }
    void SetText(TextBoxW* control) { refText_ = control; }
    TextBoxW* NumberFrom() const { return refNumberFrom_; }
    void SetNumberFrom(TextBoxW* control) { refNumberFrom_ = control; }
    TextBoxW* NumberEnd() const { return refNumberEnd_; }
    void SetNumberEnd(TextBoxW* control) { refNumberEnd_ = control; }
    DTPicker* DTPickerFrom() const { return refDTPickerFrom_; }
    void SetDTPickerFrom(DTPicker* control) { refDTPickerFrom_ = control; }
    DTPicker* DTPickerEnd() const { return refDTPickerEnd_; }
    void SetDTPickerEnd(DTPicker* control) { refDTPickerEnd_ = control; }
    CheckBoxW* BooleanChk() const { return refBooleanChk_; }
    void SetBooleanChk(CheckBoxW* control) { refBooleanChk_ = control; }

    bool AllowExport() const { return allowExport_; }
    // Only stores the flag; the export button is not touched by this call.
    void SetAllowExport(bool blnNewAllowExport) { allowExport_ = blnNewAllowExport; }
    QString Path() const { return path_; }
    // Stored as given, without checking that the folder exists or that the name is valid.
    void SetPath(const QString& strNewPath) { path_ = strNewPath; }

    // Hands the control a base statement, a connection and a grid; runs no query. Returns False
    // only when it refuses the grid.
    Q_INVOKABLE bool Init(const QString& strSQL, ado::ConnectionPtr Cnn = nullptr, QObject* FlexGrid = nullptr,
                          bool AllowExport = false, const QString& DefaultQueryFieldNameText = {},
                          const QString& DefaultQueryFieldNameNumber = {},
                          const QString& DefaultQueryFieldNameBoolean = {},
                          const QString& DefaultQueryFieldNameDate = {});
    // Runs the query as the query button does; always True.
    Q_INVOKABLE bool ExecQuery();

    // Returns the shared object, not a copy: moving or closing the recordset through it does so
    // for the control as well.
    ado::RecordsetPtr FieldRecordset() const { return fieldRecordset_; }
    void SetFieldRecordset(ado::RecordsetPtr NewFieldRecordset);

    // Members for the control's place on a window: each reaches the extender, the ambient
    // properties or the base object at the time of the call; only Font keeps a value of its own.
    QString Name() const;
    QString Tag() const;
    void SetTag(const QString& Value);
    QObject* Parent() const;
    QObject* Container() const;
    void SetContainer(QObject* Value);
    float Left() const;
    void SetLeft(float Value);
    float Top() const;
    void SetTop(float Value);
    float Width() const;
    void SetWidth(float Value);
    float Height() const;
    void SetHeight(float Value);
    bool Visible() const;
    void SetVisible(bool Value);
    QString ToolTipText() const;
    void SetToolTipText(const QString& Value);
    qint32 HelpContextID() const;
    void SetHelpContextID(qint32 Value);
    qint32 WhatsThisHelpID() const;
    void SetWhatsThisHelpID(qint32 Value);
    QPixmap DragIcon() const;
    void SetDragIcon(const QPixmap& Value);
    qint16 DragMode() const;
    void SetDragMode(qint16 Value);
    // Q_INVOKABLE lets these methods be called by name through Qt's meta-object. The overloads
    // replace a default argument, so that a call without a value stays distinguishable from one
    // with a value.
    Q_INVOKABLE void Drag();
    Q_INVOKABLE void Drag(const QVariant& Action);
    Q_INVOKABLE void SetFocus();
    Q_INVOKABLE void ZOrder();
    Q_INVOKABLE void ZOrder(const QVariant& Position);
    qint32 hWndUserControl();
    // Hands out the shared font object, so a change made through it is seen by every holder. The
    // pointer is null until a font is assigned.
    std::shared_ptr<QFont> Font() const { return PropFont; }
    // Replaces the pointer without a repaint or PropertyChanged, unlike the colour setters.
    // Passing null is accepted and clears the font.
    void SetFont(std::shared_ptr<QFont> NewFont) { PropFont = std::move(NewFont); }
    Q_INVOKABLE void Refresh();
    quint32 BackColor() const;
    // Passes the colour to the base class, repaints and raises PropertyChanged.
    void SetBackColor(quint32 Value);
    quint32 ForeColor() const;
    void SetForeColor(quint32 Value);
    bool Enabled() const;
    void SetEnabled(bool Value);
    // Only 0 and 1 are accepted; any other value raises 380 and changes nothing.
    qint32 OLEDropMode() const;
    void SetOLEDropMode(qint32 Value);

    // File-name cleaning, as the free functions of FileNames.h; retPath and retExp, when given,
    // receive the folder part and the extension.
    Q_INVOKABLE QString GetRightFileName(QString& sFileName, qint16 iMaxNameLen = 150) const;
    Q_INVOKABLE bool RightFileName(QString& sFileName, qint16 iMaxNameLen = 150) const;
    Q_INVOKABLE QString TrimFilename(const QString& sFileName, bool bRemovePath = true, bool bRemoveExp = false) const;
    Q_INVOKABLE QString TrimFilename(const QString& sFileName, bool bRemovePath, bool bRemoveExp, QString& retPath) const;
    Q_INVOKABLE QString TrimFilename(const QString& sFileName, bool bRemovePath, bool bRemoveExp, QString& retPath,
                                     QString& retExp) const;

    // The control's current result, as QueryExecuted lent it last.
    ado::RecordsetPtr CurrentResult() const { return queryRecordset_; }

Q_SIGNALS:
    // Raised after every successful query run; a handler that assigns another recordset to rs
    // replaces the control's result.
    void QueryExecuted(ado::RecordsetPtr& rs);
    void QueryCleared();

private:
    void RunQuery();
    void ClearCriteria();
    void ExportResult();

    // State.
    QString baseSQL_;
    // Empty until a connection is supplied; Init() allows the caller to leave it out.
    ado::ConnectionPtr cnn_;
    // The grid belongs to someone else. QPointer turns null when the grid is destroyed, so test it
    // before each use instead of keeping a raw copy.
    QPointer<QObject> flexGrid_;
    // Off by default, matching the default argument of Init().
    bool allowExport_ = false;
    QString path_;
    QString tableName_;
    // Empty before the first result is stored, so CurrentResult() can return null.
    ado::RecordsetPtr queryRecordset_;
    ado::RecordsetPtr fieldRecordset_;
    // Held for the host; never applied to the children.
    std::shared_ptr<QFont> PropFont;

    // The editors of the children; as a member it goes before the base deletes the children, so
    // no handler of theirs outlives them.
    std::unique_ptr<querybar::CriteriaEditors> editors_;

    // Public references.
    CommandButtonW* refExport_ = nullptr;
    // Kept apart from btnQuery, so that a host assigning the property cannot redirect the pointer
    // the control itself works with. The getters return null while no reference is set.
    CommandButtonW* refQuery_ = nullptr;
    CommandButtonW* refClear_ = nullptr;
    ComboBoxW* refTextField_ = nullptr;
    ComboBoxW* refDateField_ = nullptr;
    ComboBoxW* refNumberField_ = nullptr;
    ComboBoxW* refBooleanField_ = nullptr;
    TextBoxW* refText_ = nullptr;
    TextBoxW* refNumberFrom_ = nullptr;
    TextBoxW* refNumberEnd_ = nullptr;
    DTPicker* refDTPickerFrom_ = nullptr;
    DTPicker* refDTPickerEnd_ = nullptr;
    CheckBoxW* refBooleanChk_ = nullptr;
};

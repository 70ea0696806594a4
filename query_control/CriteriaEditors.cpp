// The criteria editors: the twenty children at their design places, their initial lists and the
// handlers of the operator lists, the yes/no list and the number boxes.
#include "CriteriaEditors.h"

#include "CheckBoxW.h"
#include "ColumnDiscovery.h"
#include "ComboBoxW.h"
#include "CommandButtonW.h"
#include "DTPicker.h"
#include "GuardedSlot.h"
#include "LabelW.h"
#include "MessageBox.h"
#include "MsgBoxTimeout.h"
#include "Numbers.h"
#include "OleDate.h"
#include "TextBoxW.h"
#include "Twips.h"

#include <QStringList>
#include <vector>

namespace querybar {

namespace {

constexpr int ChildHeightTwips = 420;
// Pixels, unlike the twips used for placing. At 15 twips to the pixel, 100 is the 1500 twips a
// from-editor starts with, and 220 is the 3300 twips from the left edge of the first date picker
// (3705) to the right edge of the second (5505 + 1500 = 7005).
constexpr int RangeFromWidth = 100;
constexpr int SingleFromWidth = 220;

// Gives a child its name and its design place, given in twips.
template <typename Child>
Child* Place(Child* child, const char* name, int leftTwips, int topTwips, int widthTwips)
{
    child->setObjectName(QString::fromLatin1(name));
    child->setGeometry(twips::ToPixels(leftTwips), twips::ToPixels(topTwips), twips::ToPixels(widthTwips),
                       twips::ToPixels(ChildHeightTwips));
    return child;
}

ComboBoxW* DropDownList(QWidget* parent, const char* name, int left, int top, int width, const QString& tooltip)
{
    auto* list = Place(new ComboBoxW(parent), name, left, top, width);
    list->SetToolTipText(tooltip);
    return list;
}

ComboBoxW* FieldList(QWidget* parent, const char* name, int left, int top, const QString& hint)
{
    // One hint serves as both tooltip and cue banner, and the four field lists share the width of
    // 2250 twips.
    ComboBoxW* list = DropDownList(parent, name, left, top, 2250, hint);
    list->SetCueBanner(hint);
    return list;
}

TextBoxW* TextBox(QWidget* parent, const char* name, int left, int top, int width, const QString& cueBanner)
{
    auto* box = Place(new TextBoxW(parent), name, left, top, width);
    box->SetCueBanner(cueBanner);
    return box;
}

LabelW* CentredLabel(QWidget* parent, const char* name, int left, int top, int width, const QString& caption)
{
    auto* label = Place(new LabelW(parent), name, left, top, width);
    label->SetCaption(caption);
    label->SetAlignment(2);
    return label;
}

CommandButtonW* Button(QWidget* parent, const char* name, int left, int top, int width, const QString& caption,
                       const QString& tooltip)
{
    auto* button = Place(new CommandButtonW(parent), name, left, top, width);
    button->SetCaption(caption);
    button->SetToolTipText(tooltip);
    return button;
}

void AddItems(ComboBoxW* list, const QStringList& items)
{
    for (const QString& item : items)
        list->AddItem(item);
}

// The to-editor and its "-" label show only for a range; the from-editor narrows to make room.
void ShowRange(const ComboBoxW* operatorList, QWidget* toEditor, QWidget* toLabel, QWidget* fromEditor)
{
    // Compares the text shown in the list, so the spelling must match the BETWEEN item that
    // Initialize adds.
    const bool range = operatorList->Text() == QStringLiteral("BETWEEN");
    // Both must be hidden outside a range, because the widened from-editor reaches across the
    // place where they stand.
    toEditor->setVisible(range);
    toLabel->setVisible(range);
    fromEditor->resize(range ? RangeFromWidth : SingleFromWidth, fromEditor->height());
}

// A number box that holds no number is emptied and takes the focus back, after a message.
void RejectNonNumber(TextBoxW* box)
{
    const QString text = box->Text();
    // An empty box passes, which also ends the cycle: a rejected box is emptied and focused, and
    // leaving it blank then brings no second message.
    if (text.isEmpty() || IsNumericText(text))
        return;
    MsgBoxTimeout(QStringLiteral("仅能输入数字"), 32, QStringLiteral("请重新输入"), 2000, 0, nullptr);
    box->SetText(QString());
    box->SetFocus();
}

} // namespace

CriteriaEditors::CriteriaEditors(QWidget* bar)
{
    // Sets the child pointers that Initialize uses, so it has to run first.
    CreateChildren(bar);
    Initialize();
}

void CriteriaEditors::CreateChildren(QWidget* bar)
{
    // Tops of the two rows in twips: 495 is the first top, 30, plus the child height of 420 and a
    // gap of 45.
    constexpr int Row1 = 30;
    constexpr int Row2 = 495;
    // The same 45 twips remain at the right and at the bottom: the last button ends at 14325 +
    // 1200 = 15525, the second row at 495 + 420 = 915.
    bar->resize(twips::ToPixels(15570), twips::ToPixels(960));
    QFont font(QStringLiteral("Microsoft YaHei UI"));
    // Where that family is missing, a CJK family shows the Chinese texts.
    font.setFamilies({QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(10.5);
    font.setWeight(QFont::Normal);
    // Set on the bar rather than on each child: Qt hands a parent's font down to children that set
    // none of their own, including those created later.
    bar->setFont(font);

    cboTextField = FieldList(bar, "cboTextField", 30, Row1, QStringLiteral("请选择文本字段名"));
    cboTextOperator = DropDownList(bar, "cboTextOperator", 2325, Row1, 1350,
                                   QStringLiteral("请选择文本比较符号。\"LIKE\"表示包含；\"NOT LIKE\"表示不包含。"));
    txtText = TextBox(bar, "txtText", 3705, Row1, 3300, QStringLiteral("请输入需查询的文本"));
    cboNumberField = FieldList(bar, "cboNumberField", 7275, Row1, QStringLiteral("请选择数字字段名"));
    cboNumberOperator = DropDownList(bar, "cboNumberOperator", 9555, Row1, 1350,
                                     QStringLiteral("请选择数字比较符号。\"BETWEEN\"表示范围。"));
    txtNumberFrom = TextBox(bar, "txtNumberFrom", 10935, Row1, 1500, QStringLiteral("查询最小数字"));
    NumberTo_LabelW = CentredLabel(bar, "NumberTo_LabelW", 12420, Row1, 300, QStringLiteral("-"));
    txtNumberEnd = TextBox(bar, "txtNumberEnd", 12750, Row1, 1500, QStringLiteral("查询最大数字"));
    btnQuery = Button(bar, "btnQuery", 14325, Row1, 1200, QStringLiteral("查询(&Q)"), QStringLiteral("Query"));

    cboDateField = FieldList(bar, "cboDateField", 30, Row2, QStringLiteral("请选择日期字段名"));
    cboDateOperator = DropDownList(bar, "cboDateOperator", 2325, Row2, 1350,
                                   QStringLiteral("请选择日期比较符号。\"BETWEEN\"表示范围。"));
    dtpDTPickerFrom = Place(new DTPicker(bar), "dtpDTPickerFrom", 3705, Row2, 1500);
    DateTo_LabelW = CentredLabel(bar, "DateTo_LabelW", 5175, Row2, 300, QStringLiteral("-"));
    dtpDTPickerEnd = Place(new DTPicker(bar), "dtpDTPickerEnd", 5505, Row2, 1500);
    cboBooleanField = FieldList(bar, "cboBooleanField", 7275, Row2, QStringLiteral("请选择是否字段名"));
    cmbBooleanOperator =
        DropDownList(bar, "cmbBooleanOperator", 9555, Row2, 1350, QStringLiteral("请选择是否比较符号"));
    cmbBooleanOperator->SetEnabled(false);
    chkBoolean = Place(new CheckBoxW(bar), "chkBoolean", 10935, Row2, 480);
    CountRst_LabelW = CentredLabel(bar, "CountRst_LabelW", 11355, 525, 1440, QString());
    CountRst_LabelW->SetBackStyle(0);
    CountRst_LabelW->SetToolTipText(QStringLiteral("查询结果条数"));
    btnExport = Button(bar, "btnExport", 12750, Row2, 1500, QStringLiteral("导出(&E)"),
                       QStringLiteral("导出Excel（ExportToExcel）"));
    btnClear = Button(bar, "btnClear", 14325, Row2, 1200, QStringLiteral("清除(&C)"),
                      QStringLiteral("清除查询条件 (Clear the query criteria)"));

    // Labels take no focus of their own, so they stand outside the order.
    const QList<QWidget*> tabOrder{cboTextField,      cboTextOperator, txtText->Editor(),  cboNumberField,
                                   cboNumberOperator, txtNumberFrom->Editor(), txtNumberEnd->Editor(),
                                   cboDateField,      cboDateOperator, dtpDTPickerFrom,    dtpDTPickerEnd,
                                   cboBooleanField,   chkBoolean,      btnQuery,           btnExport,
                                   btnClear,          cmbBooleanOperator};
    // Qt links one pair at a time, so the pairs must run in list order, each starting with the
    // widget that ended the one before. Text boxes take part through their inner editor. The query
    // button stands in the first row but follows the criteria of both rows, so that tabbing passes
    // the fields before it reaches a command.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(cboDateOperator, &ComboBoxW::Click, this, controls::GuardedSlot([this] { cboDateOperator_Click(); }));
    connect(cboNumberOperator, &ComboBoxW::Click, this, controls::GuardedSlot([this] { cboNumberOperator_Click(); }));
    connect(cboBooleanField, &ComboBoxW::Click, this, controls::GuardedSlot([this] { cboBooleanField_Click(); }));
    // The check waits until the box loses focus, so half-typed input such as a lone minus sign is
    // not rejected while the user is still typing.
    connect(txtNumberFrom, &TextBoxW::LostFocus, this, controls::GuardedSlot([this] { RejectNonNumber(txtNumberFrom); }));
    connect(txtNumberEnd, &TextBoxW::LostFocus, this, controls::GuardedSlot([this] { RejectNonNumber(txtNumberEnd); }));
    // The three buttons only pass their clicks on as signals; a click on the clear button does not
    // call Reset by itself, that is left to whoever listens.
    connect(btnQuery, &CommandButtonW::Click, this, &CriteriaEditors::QueryRequested);
    connect(btnExport, &CommandButtonW::Click, this, &CriteriaEditors::ExportRequested);
    connect(btnClear, &CommandButtonW::Click, this, &CriteriaEditors::ClearRequested);
}

void CriteriaEditors::Initialize()
{
    // The steps are wrapped one by one rather than together, so that a failing control costs only
    // its own step. Inside a step the order still counts: the items must be added before one of
    // them is selected.
    controls::SkipOnFailure([this] {
        // The blank item at index 0 stands for no field chosen. Real columns therefore start at
        // index 1, which the tests ListIndex() > 0 and ListCount() >= 2 elsewhere in this class
        // rely on.
        for (ComboBoxW* list : {cboTextField, cboNumberField, cboDateField, cboBooleanField})
            list->AddItem(QString());
    });
    controls::SkipOnFailure([this] {
        AddItems(cboTextOperator, {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("LIKE"),
                                   QStringLiteral("NOT LIKE")});
        // Counted from 0, so 2 is LIKE. Reset repeats this index and those of the other operator
        // lists as plain numbers, so adding or reordering items means changing both places.
        cboTextOperator->SetListIndex(2);
    });
    controls::SkipOnFailure([this] {
        AddItems(cboDateOperator, {QStringLiteral("="), QStringLiteral(">"), QStringLiteral(">="),
                                   QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("BETWEEN")});
        // Index 5 is BETWEEN here but 6 in the number list, which has "<>" in front of it.
        cboDateOperator->SetListIndex(5);
    });
    controls::SkipOnFailure([this] {
        AddItems(cboNumberOperator, {QStringLiteral("="), QStringLiteral(">"), QStringLiteral(">="),
                                     QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("<>"),
                                     QStringLiteral("BETWEEN")});
        cboNumberOperator->SetListIndex(6);
    });
    controls::SkipOnFailure([this] {
        cmbBooleanOperator->AddItem(QStringLiteral("="));
        cmbBooleanOperator->SetListIndex(0);
    });
    controls::SkipOnFailure([this] {
        dtpDTPickerFrom->SetValue(runtime::Today());
        dtpDTPickerEnd->SetValue(runtime::Today());
    });
    // The handlers are called directly, so that the visible editors and the enabled state match
    // the lists whether or not setting an index raised Click.
    controls::SkipOnFailure([this] { cboDateOperator_Click(); });
    controls::SkipOnFailure([this] { cboNumberOperator_Click(); });
    controls::SkipOnFailure([this] { cboBooleanField_Click(); });
}

void CriteriaEditors::cboDateOperator_Click()
{
    ShowRange(cboDateOperator, dtpDTPickerEnd, DateTo_LabelW, dtpDTPickerFrom);
}

void CriteriaEditors::cboNumberOperator_Click()
{
    ShowRange(cboNumberOperator, txtNumberEnd, NumberTo_LabelW, txtNumberFrom);
}

void CriteriaEditors::cboBooleanField_Click()
{
    // The tick box needs a real column: the blank item at index 0 and a list without a selection
    // both disable it.
    chkBoolean->SetEnabled(cboBooleanField->ListIndex() > 0);
    // The operator list holds the single item "=", so there is nothing to choose and it stays
    // disabled whatever field is picked. FillFieldLists leaves it out of its row for enabling too.
    cmbBooleanOperator->SetEnabled(false);
}

CriteriaInputs CriteriaEditors::Inputs() const
{
    // Takes a snapshot of the editors without judging it. Both ends of a range are read even while
    // the second editor is hidden, so the reader must look at the operator before using dateTo or
    // numberTo.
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
    // The numbers are handed over as typed text, which keeps an empty box distinct from 0.
    criteria.numberFrom = txtNumberFrom->Text();
    criteria.numberTo = txtNumberEnd->Text();
    criteria.booleanFieldIndex = cboBooleanField->ListIndex();
    criteria.booleanField = cboBooleanField->Text();
    criteria.booleanOperator = cmbBooleanOperator->Text();
    // Only the value 1 counts as ticked; any other reads as false.
    criteria.ticked = chkBoolean->Value() == 1;
    return criteria;
}

void CriteriaEditors::Reset()
{
    using controls::SkipOnFailure;
    // Goes back to the blank item but keeps the columns in the lists, unlike FillFieldLists, which
    // rebuilds them. The count label and the export button are not touched by a reset.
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
    SkipOnFailure([&] { cboTextOperator->SetListIndex(2); });
    SkipOnFailure([&] { cboDateOperator->SetListIndex(5); });
    SkipOnFailure([&] { cboNumberOperator->SetListIndex(6); });
    SkipOnFailure([&] { cmbBooleanOperator->SetListIndex(0); });
    // The handlers run last because they read the operators and the field index set above; called
    // earlier, they would lay out the editors for the old choice.
    SkipOnFailure([&] { cboDateOperator_Click(); });
    SkipOnFailure([&] { cboNumberOperator_Click(); });
    SkipOnFailure([&] { cboBooleanField_Click(); });
}

void CriteriaEditors::FillFieldLists(const ado::RecordsetPtr& rs, const ado::ConnectionPtr& cnn,
                                     const QString& tableName, const DefaultFields& defaults)
{
    ComboBoxW* const lists[] = {cboTextField, cboNumberField, cboDateField, cboBooleanField};
    for (ComboBoxW* list : lists)
        list->Clear();
    // The blank item goes in before the recordset is looked at, so a null or closed recordset
    // leaves each list with this one item and the loop at the end disables every row.
    for (ComboBoxW* list : lists)
        list->AddItem(QString());

    if (rs && rs->State() != ado::adStateClosed) {
        const qsizetype n = rs->Fields().Count();
        for (qsizetype i = 0; i < n; ++i) {
            const ado::Field field = rs->Fields().Item(i);
            FieldKind kind = GetFieldKind(field.Type());
            const QString name = field.Name();
            // Only this type is looked up in the table, because each lookup opens at least one
            // more query. A column found to be a date moves from the text list to the date list.
            // The connection must not be null when such a column occurs, since IsDateField then
            // raises.
            if (field.Type() == ado::adVarWChar && IsDateField(cnn, tableName, name))
                kind = FieldKindDate;
            ComboBoxW* target = nullptr;
            switch (kind) {
            case FieldKindText: target = cboTextField; break;
            case FieldKindNumber: target = cboNumberField; break;
            case FieldKindDate: target = cboDateField; break;
            case FieldKindBoolean: target = cboBooleanField; break;
            // Goes on with the next column, so kinds None and Other appear in no list.
            default: continue;
            }
            // A join can return the same name twice; the first column of that name in a list wins.
            // With the number columns ID, Price, ID, the second ID (i = 2) is skipped and the item
            // keeps 0. The check is made per list, so one name may still appear under two kinds.
            if (target->FindItem(name) < 0) {
                target->AddItem(name);
                // Stores the column's position in the recordset, not in the list. For ID (number),
                // Name (text), Born (date) and City (text), City carries 3 although the text list
                // holds just the blank, Name and City. NewIndex has to be read right after its
                // AddItem.
                target->SetItemData(target->NewIndex(), qint32(i));
            }
        }
    }

    // Ties a field list to the controls that are enabled with it, the text boxes emptied when it
    // has no columns, and its default name. The name is a reference into defaults, so a Row must
    // not outlive this call.
    struct Row {
        ComboBoxW* list;
        std::vector<QWidget*> controls;
        std::vector<TextBoxW*> emptied;
        const QString& defaultName;
    };
    const Row rows[] = {
        {cboTextField, {cboTextField, cboTextOperator, txtText}, {txtText}, defaults.text},
        {cboDateField, {cboDateField, cboDateOperator, dtpDTPickerFrom, dtpDTPickerEnd}, {}, defaults.date},
        {cboNumberField, {cboNumberField, cboNumberOperator, txtNumberFrom, txtNumberEnd}, {txtNumberFrom, txtNumberEnd},
         defaults.number},
        {cboBooleanField, {cboBooleanField, chkBoolean}, {}, defaults.boolean},
    };
    for (const Row& row : rows) {
        // Two items mean the blank one plus at least one real column.
        const bool hasColumns = row.list->ListCount() >= 2;
        for (QWidget* control : row.controls)
            control->setEnabled(hasColumns);
        if (!hasColumns) {
            // Text left in a disabled box would otherwise still be handed out by Inputs. The date
            // pickers keep their values.
            for (TextBoxW* box : row.emptied)
                box->SetText(QString());
            continue;
        }
        // SelectItem both searches and selects, so a default name that is found needs nothing
        // more. An empty default, or one missing from the new columns, falls back to the blank
        // item.
        if (row.defaultName.isEmpty() || row.list->SelectItem(row.defaultName) < 0)
            row.list->SetListIndex(0);
    }
}

void CriteriaEditors::ShowCount(qint64 count, bool allowExport)
{
    CountRst_LabelW->SetCaption(QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 条"));
    // Exporting needs rows as well as permission: a count of 12 with allowExport false shows the
    // 12 but leaves the button disabled.
    btnExport->setEnabled(count > 0 && allowExport);
}

void CriteriaEditors::ShowError(qint32 number, const QString& description, const QString& statement)
{
    // Replaces any earlier count before the message opens, so a stale number does not stand beside
    // the error. The label takes the short notice; the error number, description and statement go
    // to the message box.
    CountRst_LabelW->SetCaption(QStringLiteral("查询错误"));
    messagebox::UnicodeMsgBox(QStringLiteral("查询错误 #") + QString::number(number) + QStringLiteral(": ") + description
                                  + QStringLiteral("\r\nSQL: ") + statement,
                              48, QString());
}

} // namespace querybar

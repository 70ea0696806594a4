// The criteria bar: the twenty children at their design places, the initialisation handler and
// the handlers of the operator lists, the yes/no list and the number boxes.
#include "GuardedSlot.h"
#include "MsgBoxTimeout.h"
#include "Numbers.h"
#include "OleDate.h"
#include "Query.h"
#include "Twips.h"

#include <QStringList>

namespace {

// The ToPixels calls turn this into the widget's height. At 15 twips to the pixel, 420 twips are
// 28 pixels.
constexpr int ChildHeightTwips = 420;
// These two widths are pixels, not twips, because ShowRange passes them straight to resize. At 15
// twips to the pixel they match the design widths in CreateChildren: 100 is 1500 twips, the
// from-editor beside a to-editor, and 220 is 3300 twips, the room both take together. Whoever
// moves the editors there must change these as well.
constexpr int RangeFromWidth = 100;
constexpr int SingleFromWidth = 220;

// Gives a child its name and its design place, given in twips.
template <typename Child>
Child* Place(Child* child, const char* name, int leftTwips, int topTwips, int widthTwips)
{
    // The template keeps the child's own type, so callers can build, place and store a widget in
    // one expression without a cast.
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
    // The hint serves twice, as the tooltip and as the cue banner, so the list needs no caption of
    // its own.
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
    // The choice hangs on the exact text BETWEEN, so the entry that UserControl_Initialize adds to
    // the date and number lists must be spelled the same. With any other operator only the
    // from-editor counts, and it widens over the place of the hidden label and to-editor.
    const bool range = operatorList->Text() == QStringLiteral("BETWEEN");
    toEditor->setVisible(range);
    toLabel->setVisible(range);
    fromEditor->resize(range ? RangeFromWidth : SingleFromWidth, fromEditor->height());
}

// A number box that holds no number is emptied and takes the focus back, after a message.
void RejectNonNumber(TextBoxW* box)
{
    // An empty box passes, since a limit may be left out. The box emptied below therefore passes
    // the next check too, and the user can leave it without being stopped a second time.
    const QString text = box->Text();
    if (text.isEmpty() || IsNumericText(text))
        return;
    MsgBoxTimeout(QStringLiteral("仅能输入数字"), 32, QStringLiteral("请重新输入"), 2000, 0, nullptr);
    box->SetText(QString());
    box->SetFocus();
}

} // namespace

// Builds the widgets, then the tab order, then the connections. It has to run before
// UserControl_Initialize, which uses the child pointers set here. The lists are still empty at the
// end of it.
void Query::CreateChildren()
{
    // Tops of the two rows, in twips. With the child height of 420, row one spans 30 to 450 and
    // row two 495 to 915, which leaves both inside the bar's height of 960.
    constexpr int Row1 = 30;
    constexpr int Row2 = 495;
    resize(twips::ToPixels(15570), twips::ToPixels(960));
    QFont font(QStringLiteral("Microsoft YaHei UI"));
    // Where that family is missing, a CJK family shows the Chinese texts.
    font.setFamilies({QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(10.5);
    font.setWeight(QFont::Normal);
    // Qt hands a parent's font down to child widgets that set none of their own, so one call here
    // covers the bar.
    setFont(font);

    cboTextField = FieldList(this, "cboTextField", 30, Row1, QStringLiteral("请选择文本字段名"));
    cboTextOperator = DropDownList(this, "cboTextOperator", 2325, Row1, 1350,
                                   QStringLiteral("请选择文本比较符号。\"LIKE\"表示包含；\"NOT LIKE\"表示不包含。"));
    txtText = TextBox(this, "txtText", 3705, Row1, 3300, QStringLiteral("请输入需查询的文本"));
    cboNumberField = FieldList(this, "cboNumberField", 7275, Row1, QStringLiteral("请选择数字字段名"));
    cboNumberOperator = DropDownList(this, "cboNumberOperator", 9555, Row1, 1350,
                                     QStringLiteral("请选择数字比较符号。\"BETWEEN\"表示范围。"));
    txtNumberFrom = TextBox(this, "txtNumberFrom", 10935, Row1, 1500, QStringLiteral("查询最小数字"));
    // The label sits in the gap between the two editors: the from-editor ends at 10935 + 1500 =
    // 12435 and the to-editor begins at 12750.
    NumberTo_LabelW = CentredLabel(this, "NumberTo_LabelW", 12420, Row1, 300, QStringLiteral("-"));
    txtNumberEnd = TextBox(this, "txtNumberEnd", 12750, Row1, 1500, QStringLiteral("查询最大数字"));
    btnQuery = Button(this, "btnQuery", 14325, Row1, 1200, QStringLiteral("查询(&Q)"), QStringLiteral("Query"));

    cboDateField = FieldList(this, "cboDateField", 30, Row2, QStringLiteral("请选择日期字段名"));
    cboDateOperator = DropDownList(this, "cboDateOperator", 2325, Row2, 1350,
                                   QStringLiteral("请选择日期比较符号。\"BETWEEN\"表示范围。"));
    dtpDTPickerFrom = Place(new DTPicker(this), "dtpDTPickerFrom", 3705, Row2, 1500);
    DateTo_LabelW = CentredLabel(this, "DateTo_LabelW", 5175, Row2, 300, QStringLiteral("-"));
    dtpDTPickerEnd = Place(new DTPicker(this), "dtpDTPickerEnd", 5505, Row2, 1500);
    cboBooleanField = FieldList(this, "cboBooleanField", 7275, Row2, QStringLiteral("请选择是否字段名"));
    cmbBooleanOperator =
        DropDownList(this, "cmbBooleanOperator", 9555, Row2, 1350, QStringLiteral("请选择是否比较符号"));
    // The operator list offers a single entry, "=", so there is nothing to choose, and
    // cboBooleanField_Click keeps it disabled as well.
    cmbBooleanOperator->SetEnabled(false);
    chkBoolean = Place(new CheckBoxW(this), "chkBoolean", 10935, Row2, 480);
    // The label starts out empty. Its top of 525 lies 30 twips below the row's, unlike its
    // neighbours, so it is given as a number and not as Row2.
    CountRst_LabelW = CentredLabel(this, "CountRst_LabelW", 11355, 525, 1440, QString());
    CountRst_LabelW->SetBackStyle(0);
    CountRst_LabelW->SetToolTipText(QStringLiteral("查询结果条数"));
    btnExport = Button(this, "btnExport", 12750, Row2, 1500, QStringLiteral("导出(&E)"),
                       QStringLiteral("导出Excel（ExportToExcel）"));
    btnClear = Button(this, "btnClear", 14325, Row2, 1200, QStringLiteral("清除(&C)"),
                      QStringLiteral("清除查询条件 (Clear the query criteria)"));

    // Labels take no focus of their own, so they stand outside the order.
    const QList<QWidget*> tabOrder{cboTextField,      cboTextOperator, txtText->Editor(),  cboNumberField,
                                   cboNumberOperator, txtNumberFrom->Editor(), txtNumberEnd->Editor(),
                                   cboDateField,      cboDateOperator, dtpDTPickerFrom,    dtpDTPickerEnd,
                                   cboBooleanField,   chkBoolean,      btnQuery,           btnExport,
                                   btnClear,          cmbBooleanOperator};
    // setTabOrder links one pair at a time, so the pairs must be set from front to back to form a
    // single chain. Text boxes enter it through their inner Editor(), and the disabled operator
    // list comes last.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Naming this as the context object ends each connection when the bar is destroyed, so no
    // lambda runs on a dead pointer. The handlers go through GuardedSlot because Qt does not
    // support exceptions that escape a slot.
    connect(cboDateOperator, &ComboBoxW::Click, this, GuardedSlot([this] { cboDateOperator_Click(); }));
    connect(cboNumberOperator, &ComboBoxW::Click, this, GuardedSlot([this] { cboNumberOperator_Click(); }));
    connect(cboBooleanField, &ComboBoxW::Click, this, GuardedSlot([this] { cboBooleanField_Click(); }));
    connect(txtNumberFrom, &TextBoxW::LostFocus, this, GuardedSlot([this] { txtNumberFrom_LostFocus(); }));
    connect(txtNumberEnd, &TextBoxW::LostFocus, this, GuardedSlot([this] { txtNumberEnd_LostFocus(); }));
    connect(btnQuery, &CommandButtonW::Click, this, GuardedSlot([this] { btnQuery_Click(); }));
    connect(btnExport, &CommandButtonW::Click, this, GuardedSlot([this] { btnExport_Click(); }));
    connect(btnClear, &CommandButtonW::Click, this, GuardedSlot([this] { btnClear_Click(); }));
}

// Gives the finished children their starting state. Every step has its own SkipOnFailure, so that
// a step that throws does not keep the later ones from running. The order still matters: lists are
// filled before an entry is selected, and the handlers run last, on the final selections.
void Query::UserControl_Initialize()
{
    SkipOnFailure([this] { SetAllowExport(false); });
    SkipOnFailure([this] {
        // The setters share one wrapper, so a throw in one of them also skips those below it in
        // this group.
        SetExport(btnExport);
        SetQueryButton(btnQuery);
        SetClear(btnClear);
        SetTextField(cboTextField);
        SetDateField(cboDateField);
        SetNumberField(cboNumberField);
        SetBooleanField(cboBooleanField);
        SetText(txtText);
        SetNumberFrom(txtNumberFrom);
        SetNumberEnd(txtNumberEnd);
        SetDTPickerFrom(dtpDTPickerFrom);
        SetDTPickerEnd(dtpDTPickerEnd);
        SetBooleanChk(chkBoolean);
    });
    SkipOnFailure([this] {
        // The blank entry takes index 0 and stands for no field. Real field names must be added
        // after it, because cboBooleanField_Click takes an index above 0 for a chosen field.
        for (ComboBoxW* list : {cboTextField, cboNumberField, cboDateField, cboBooleanField})
            list->AddItem(QString());
    });
    SkipOnFailure([this] {
        AddItems(cboTextOperator, {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("LIKE"),
                                   QStringLiteral("NOT LIKE")});
        // The index counts from 0 in the order of the entries above, so 2 selects LIKE. Adding or
        // moving an entry means adjusting the number.
        cboTextOperator->SetListIndex(2);
    });
    SkipOnFailure([this] {
        AddItems(cboDateOperator, {QStringLiteral("="), QStringLiteral(">"), QStringLiteral(">="),
                                   QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("BETWEEN")});
        // Index 5 is BETWEEN, the sixth entry, so the bar opens with both date pickers in use.
        cboDateOperator->SetListIndex(5);
    });
    SkipOnFailure([this] {
        AddItems(cboNumberOperator, {QStringLiteral("="), QStringLiteral(">"), QStringLiteral(">="),
                                     QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("<>"),
                                     QStringLiteral("BETWEEN")});
        // This list has "<>" where the date list has none, which puts BETWEEN at index 6 instead
        // of 5.
        cboNumberOperator->SetListIndex(6);
    });
    SkipOnFailure([this] {
        cmbBooleanOperator->AddItem(QStringLiteral("="));
        cmbBooleanOperator->SetListIndex(0);
    });
    SkipOnFailure([this] {
        // With both ends on today, the opening BETWEEN range covers a single day.
        dtpDTPickerFrom->SetValue(runtime::Today());
        dtpDTPickerEnd->SetValue(runtime::Today());
    });
    // Direct calls bring visibility, widths and the enabled state into line with the selections
    // made above, whether or not setting an index in code raises Click.
    SkipOnFailure([this] { cboDateOperator_Click(); });
    SkipOnFailure([this] { cboNumberOperator_Click(); });
    SkipOnFailure([this] { cboBooleanField_Click(); });
}

void Query::cboDateOperator_Click()
{
    ShowRange(cboDateOperator, dtpDTPickerEnd, DateTo_LabelW, dtpDTPickerFrom);
}

void Query::cboNumberOperator_Click()
{
    ShowRange(cboNumberOperator, txtNumberEnd, NumberTo_LabelW, txtNumberFrom);
}

void Query::cboBooleanField_Click()
{
    // Index 0 is the blank entry and a negative index means no selection, so the check box opens
    // up from index 1 on.
    chkBoolean->SetEnabled(cboBooleanField->ListIndex() > 0);
    cmbBooleanOperator->SetEnabled(false);
}

void Query::txtNumberFrom_LostFocus()
{
    RejectNonNumber(txtNumberFrom);
}

void Query::txtNumberEnd_LostFocus()
{
    RejectNonNumber(txtNumberEnd);
}

/*
 * Tests the criteria bar by itself, with no database: the layout, texts and starting state of its
 * children first, then how it reacts to choices and focus changes. A new Query is placed on a
 * shown, active form for each test, and its children are found by object name. Most tests act on a
 * child through its own methods and then look at the neighbours that the bar's handlers should
 * have changed or left alone. Message boxes go to a recorder that answers at once, except in the
 * one test that removes it.
 */
#include "Fixtures.h"
#include "LabelW.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OleDate.h"
#include "Query.h"

#include <QApplication>
#include <QMetaClassInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace querybar;

namespace {

// A query bar on a shown, active form, with every message box handed to the test.
class CriteriaBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(1100, 100);
        // The form is the parent and so owns the bar; the raw pointer must not be deleted.
        query = new Query(&form);
        form.show();
        form.activateWindow();
        // Focus tests need an active window, since QApplication::focusWidget() is null without
        // one. A failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Throws on an unknown name or a wrong class instead of returning null, so callers can use the
    // result directly; the test framework reports the exception as a failure of that test.
    template <typename Child = QWidget>
    Child* child(const char* name) const
    {
        auto* found = query->findChild<Child*>(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(std::string("no child ") + name);
        return found;
    }

    // The child's name, or its text box's name when the focus is inside one.
    static QString FocusName()
    {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return QString();
        // A TextBoxW passes the focus to an editor inside it, so the focused widget's parent has
        // to be examined before its own name is used.
        if (auto* box = qobject_cast<TextBoxW*>(focused->parentWidget()))
            return box->objectName();
        return focused->objectName();
    }

    QWidget form;
    Query* query = nullptr;
    // 32000 is the value a timed box returns when it closes by itself, so the bar gets the same
    // answer as after a real timeout, only without the wait.
    MessageBoxRecorder recorder{32000};
    std::vector<messagebox::Request>& boxes = recorder.boxes;
};

TEST_F(CriteriaBar, ChildrenStandAtTheirDesignPlacesInPixels)
{
    EXPECT_EQ(query->size(), QSize(1038, 64));
    struct Place { const char* name; const char* className; QRect geometry; };
    // Each rectangle is x, y, width and height. Some overlap and must be kept to the pixel:
    // txtNumberFrom ends at 729 + 100 = 829 while its label begins at 828, and the count label,
    // 757 to 853, reaches over the edges of both the check box and the export button.
    const Place places[] = {
        {"cboTextField", "ComboBoxW", {2, 2, 150, 28}},       {"cboTextOperator", "ComboBoxW", {155, 2, 90, 28}},
        {"txtText", "TextBoxW", {247, 2, 220, 28}},           {"cboNumberField", "ComboBoxW", {485, 2, 150, 28}},
        {"cboNumberOperator", "ComboBoxW", {637, 2, 90, 28}}, {"txtNumberFrom", "TextBoxW", {729, 2, 100, 28}},
        {"NumberTo_LabelW", "LabelW", {828, 2, 20, 28}},      {"txtNumberEnd", "TextBoxW", {850, 2, 100, 28}},
        {"btnQuery", "CommandButtonW", {955, 2, 80, 28}},     {"cboDateField", "ComboBoxW", {2, 33, 150, 28}},
        {"cboDateOperator", "ComboBoxW", {155, 33, 90, 28}},  {"dtpDTPickerFrom", "DTPicker", {247, 33, 100, 28}},
        {"DateTo_LabelW", "LabelW", {345, 33, 20, 28}},       {"dtpDTPickerEnd", "DTPicker", {367, 33, 100, 28}},
        {"cboBooleanField", "ComboBoxW", {485, 33, 150, 28}}, {"cmbBooleanOperator", "ComboBoxW", {637, 33, 90, 28}},
        {"chkBoolean", "CheckBoxW", {729, 33, 32, 28}},       {"CountRst_LabelW", "LabelW", {757, 35, 96, 28}},
        {"btnExport", "CommandButtonW", {850, 33, 100, 28}},  {"btnClear", "CommandButtonW", {955, 33, 80, 28}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        QWidget* widget = child(place.name);
        EXPECT_STREQ(widget->metaObject()->className(), place.className);
        EXPECT_EQ(widget->geometry(), place.geometry);
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->font().family(), QStringLiteral("Microsoft YaHei UI"));
        EXPECT_EQ(widget->font().pointSizeF(), 10.5);
    }
    // The table above has 20 rows, so a child added to the bar without a row there makes this
    // count fail.
    EXPECT_EQ(query->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 20);
}

TEST_F(CriteriaBar, TextsTooltipsAndCueBannersAreThoseOfTheDesign)
{
    struct Hint { const char* name; const char16_t* tooltip; const char16_t* cueBanner; };
    // A null cue banner means that none is checked for that child, whereas an empty tooltip is
    // itself an expectation.
    const Hint hints[] = {
        {"cboTextField", u"请选择文本字段名", u"请选择文本字段名"},
        {"cboTextOperator", u"请选择文本比较符号。\"LIKE\"表示包含；\"NOT LIKE\"表示不包含。", nullptr},
        {"txtText", u"", u"请输入需查询的文本"},
        {"cboNumberField", u"请选择数字字段名", u"请选择数字字段名"},
        {"cboNumberOperator", u"请选择数字比较符号。\"BETWEEN\"表示范围。", nullptr},
        {"txtNumberFrom", u"", u"查询最小数字"},
        {"txtNumberEnd", u"", u"查询最大数字"},
        {"btnQuery", u"Query", nullptr},
        {"cboDateField", u"请选择日期字段名", u"请选择日期字段名"},
        {"cboDateOperator", u"请选择日期比较符号。\"BETWEEN\"表示范围。", nullptr},
        {"cboBooleanField", u"请选择是否字段名", u"请选择是否字段名"},
        {"cmbBooleanOperator", u"请选择是否比较符号", nullptr},
        {"CountRst_LabelW", u"查询结果条数", nullptr},
        {"btnExport", u"导出Excel（ExportToExcel）", nullptr},
        {"btnClear", u"清除查询条件 (Clear the query criteria)", nullptr},
    };
    for (const Hint& hint : hints) {
        SCOPED_TRACE(hint.name);
        QWidget* widget = child(hint.name);
        EXPECT_EQ(widget->toolTip(), QString::fromUtf16(hint.tooltip));
        if (hint.cueBanner) {
            EXPECT_EQ(widget->property("CueBanner").toString(), QString::fromUtf16(hint.cueBanner));
        }
    }
    EXPECT_EQ(child<CommandButtonW>("btnQuery")->Caption(), QStringLiteral("查询(&Q)"));
    EXPECT_EQ(child<CommandButtonW>("btnExport")->Caption(), QStringLiteral("导出(&E)"));
    EXPECT_EQ(child<CommandButtonW>("btnClear")->Caption(), QStringLiteral("清除(&C)"));
    for (const char* name : {"NumberTo_LabelW", "DateTo_LabelW"}) {
        EXPECT_EQ(child<LabelW>(name)->Caption(), QStringLiteral("-"));
        EXPECT_EQ(child<LabelW>(name)->Alignment(), 2);
    }
    auto* count = child<LabelW>("CountRst_LabelW");
    EXPECT_EQ(count->Caption(), QString());
    EXPECT_EQ(count->Alignment(), 2);
    EXPECT_EQ(count->BackStyle(), 0);
    EXPECT_EQ(child<CheckBoxW>("chkBoolean")->Caption(), QString());
}

TEST_F(CriteriaBar, InitialisationSetsListsEditorsAndSwitches)
{
    // Before any Init a field list holds just its blank item, and even that is not selected: the
    // index is -1, not 0.
    for (const char* name : {"cboTextField", "cboNumberField", "cboDateField", "cboBooleanField"}) {
        SCOPED_TRACE(name);
        auto* list = child<ComboBoxW>(name);
        EXPECT_EQ(list->ListCount(), 1);
        EXPECT_EQ(list->List(0), QString());
        EXPECT_EQ(list->ListIndex(), -1);
    }
    struct Operators { const char* name; const char* items; int selected; };
    // The position of each operator matters as well as its text, since other tests select by
    // index: BETWEEN is the last item of both range lists, 5 for dates and 6 for numbers, and both
    // start on it. The text list starts on LIKE.
    const Operators operators[] = {
        {"cboTextOperator", "=|<>|LIKE|NOT LIKE", 2},
        {"cboDateOperator", "=|>|>=|<|<=|BETWEEN", 5},
        {"cboNumberOperator", "=|>|>=|<|<=|<>|BETWEEN", 6},
        {"cmbBooleanOperator", "=", 0},
    };
    for (const Operators& list : operators) {
        SCOPED_TRACE(list.name);
        auto* combo = child<ComboBoxW>(list.name);
        QStringList items;
        for (int i = 0; i < combo->ListCount(); ++i)
            items.append(combo->List(i));
        EXPECT_EQ(items, QString::fromLatin1(list.items).split(QLatin1Char('|')));
        EXPECT_EQ(combo->ListIndex(), list.selected);
    }

    EXPECT_EQ(child<TextBoxW>("txtText")->Text(), QString());
    for (const char* row : {"Number", "Date"}) {
        SCOPED_TRACE(row);
        // The child names are put together from the row name: Number gives txtNumberFrom,
        // txtNumberEnd and NumberTo_LabelW, Date gives dtpDTPickerFrom, dtpDTPickerEnd and
        // DateTo_LabelW. Going through QByteArrayView compares the characters; two bare pointers
        // would compare addresses.
        const QByteArray prefix = row == QByteArrayView("Number") ? "txtNumber" : "dtpDTPicker";
        EXPECT_EQ(child(QByteArray(prefix + "From").constData())->width(), 100);
        EXPECT_TRUE(child(QByteArray(prefix + "End").constData())->isVisible());
        EXPECT_TRUE(child(QByteArray(QByteArray(row) + "To_LabelW").constData())->isVisible());
    }
    for (const char* name : {"txtNumberFrom", "txtNumberEnd"})
        EXPECT_EQ(child<TextBoxW>(name)->Text(), QString());
    for (const char* name : {"dtpDTPickerFrom", "dtpDTPickerEnd"})
        EXPECT_EQ(child<DTPicker>(name)->Value(), runtime::Today()) << name;

    auto* check = child<CheckBoxW>("chkBoolean");
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(check->Value(), 0);
    EXPECT_FALSE(child("cmbBooleanOperator")->isEnabled());
    for (const char* name : {"btnQuery", "btnExport", "btnClear", "cboTextField", "txtNumberEnd"})
        EXPECT_TRUE(child(name)->isEnabled()) << name;
    EXPECT_FALSE(query->AllowExport());
}

TEST_F(CriteriaBar, PublicReferencesPointAtTheChildrenAndCarryDescriptions)
{
    struct Reference { const char* name; QObject* target; const char* child; };
    // The name in the first column is the key of a class info entry on the control's meta object,
    // so renaming an accessor means changing that entry as well.
    const Reference references[] = {
        {"Export", query->Export(), "btnExport"},           {"Query", query->QueryButton(), "btnQuery"},
        {"Clear", query->Clear(), "btnClear"},              {"TextField", query->TextField(), "cboTextField"},
        {"DateField", query->DateField(), "cboDateField"},  {"NumberField", query->NumberField(), "cboNumberField"},
        {"BooleanField", query->BooleanField(), "cboBooleanField"}, {"Text", query->Text(), "txtText"},
        {"NumberFrom", query->NumberFrom(), "txtNumberFrom"}, {"NumberEnd", query->NumberEnd(), "txtNumberEnd"},
        {"DTPickerFrom", query->DTPickerFrom(), "dtpDTPickerFrom"},
        {"DTPickerEnd", query->DTPickerEnd(), "dtpDTPickerEnd"}, {"BooleanChk", query->BooleanChk(), "chkBoolean"},
    };
    const QMetaObject* meta = query->metaObject();
    for (const Reference& reference : references) {
        SCOPED_TRACE(reference.name);
        EXPECT_EQ(reference.target, child(reference.child));
        const int info = meta->indexOfClassInfo(reference.name);
        // Stops the test at a missing entry, because indexOfClassInfo returns -1 then and that is
        // no index to read with.
        ASSERT_GE(info, 0);
        EXPECT_TRUE(QString::fromUtf8(meta->classInfo(info).value()).endsWith(QStringLiteral("可根据需要设置其属性或调用方法")));
    }
}

TEST_F(CriteriaBar, TabMovesThroughTheEnabledEditorsInDesignOrder)
{
    child("cboTextField")->setFocus(Qt::TabFocusReason);
    QStringList order{FocusName()};
    // There are 15 stops, as the disabled yes/no operator and check box are passed over. Sixteen
    // presses give 17 names, and the last two show that the order wraps round to the start.
    for (int i = 0; i < 16; ++i) {
        // The key has to go to whatever holds the focus at that moment, which for a text box is
        // its inner editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(FocusName());
    }
    const QStringList expected{
        QStringLiteral("cboTextField"),    QStringLiteral("cboTextOperator"), QStringLiteral("txtText"),
        QStringLiteral("cboNumberField"),  QStringLiteral("cboNumberOperator"), QStringLiteral("txtNumberFrom"),
        QStringLiteral("txtNumberEnd"),    QStringLiteral("cboDateField"),    QStringLiteral("cboDateOperator"),
        QStringLiteral("dtpDTPickerFrom"), QStringLiteral("dtpDTPickerEnd"),  QStringLiteral("cboBooleanField"),
        QStringLiteral("btnQuery"),        QStringLiteral("btnExport"),       QStringLiteral("btnClear"),
        QStringLiteral("cboTextField"),    QStringLiteral("cboTextOperator"),
    };
    EXPECT_EQ(order, expected);

    // Once the yes/no box is enabled it takes its turn after the yes/no list.
    auto* booleanField = child<ComboBoxW>("cboBooleanField");
    booleanField->AddItem(QStringLiteral("Discontinued"));
    // Index 0 is the blank item, so the added field is number 1. Selecting it switches the check
    // box on, while the operator list beside it stays disabled and is still skipped.
    booleanField->SetListIndex(1);
    booleanField->setFocus(Qt::TabFocusReason);
    QTest::keyClick(booleanField, Qt::Key_Tab);
    EXPECT_EQ(FocusName(), QStringLiteral("chkBoolean"));
}

// The two range rows: choosing an operator other than "BETWEEN" hides the to-editor and its "-"
// label and widens the from-editor; the other row stays as it was.
struct RangeRow {
    const char* operatorList;
    const char* fromEditor;
    const char* toEditor;
    const char* label;
    const char* otherFrom;
    const char* otherTo;
};
// Each range row names the other one's editors, so one loop can check both the change and the
// absence of side effects.
const RangeRow RangeRows[] = {
    {"cboDateOperator", "dtpDTPickerFrom", "dtpDTPickerEnd", "DateTo_LabelW", "txtNumberFrom", "txtNumberEnd"},
    {"cboNumberOperator", "txtNumberFrom", "txtNumberEnd", "NumberTo_LabelW", "dtpDTPickerFrom", "dtpDTPickerEnd"},
};

TEST_F(CriteriaBar, RangeHandlersShowTheToEditorOnlyForBetween)
{
    for (const RangeRow& row : RangeRows) {
        SCOPED_TRACE(row.operatorList);
        auto* list = child<ComboBoxW>(row.operatorList);
        QWidget* from = child(row.fromEditor);
        QWidget* to = child(row.toEditor);
        QWidget* label = child(row.label);
        const QPoint fromPlace = from->pos();
        // BETWEEN is the last item, so the inner loop covers the remaining operators and the step
        // after it returns to BETWEEN.
        const int between = list->ListCount() - 1;
        for (int index = 0; index < between; ++index) {
            // Setting the index from code runs the handler just as a user's choice does.
            list->SetListIndex(index);
            SCOPED_TRACE(list->Text().toStdString());
            EXPECT_FALSE(to->isVisible());
            EXPECT_FALSE(label->isVisible());
            // At 220 the from-editor takes over the space of the hidden one: for dates 247 + 220 =
            // 467, the same right edge as 367 + 100. The to-editor and the label must therefore be
            // hidden whenever the width grows.
            EXPECT_EQ(from->width(), 220);
            EXPECT_EQ(from->pos(), fromPlace);
            // Hiding does not disable; the two states are kept apart.
            EXPECT_TRUE(to->isEnabled());
            EXPECT_EQ(child(row.otherFrom)->width(), 100) << "the other row is untouched";
            EXPECT_TRUE(child(row.otherTo)->isVisible());
        }
        list->SetListIndex(between);
        EXPECT_TRUE(to->isVisible());
        EXPECT_TRUE(label->isVisible());
        // Returning to BETWEEN must undo both changes, or the wide editor would lie over the
        // to-editor.
        EXPECT_EQ(from->width(), 100);
        EXPECT_EQ(from->pos(), fromPlace);
    }
}

TEST_F(CriteriaBar, HiddenToEditorsKeepTheirValues)
{
    auto* numberEnd = child<TextBoxW>("txtNumberEnd");
    auto* dateEnd = child<DTPicker>("dtpDTPickerEnd");
    numberEnd->SetText(QStringLiteral("42"));
    // A day with a time: 8:00 is a third of a day, so the value is about 45285.333. The exact
    // comparison at the end also fails if only the time of day is lost.
    const double christmas = runtime::ToOleDate(QDate(2023, 12, 25), QTime(8, 0));
    dateEnd->SetValue(christmas);
    auto* numberOperator = child<ComboBoxW>("cboNumberOperator");
    auto* dateOperator = child<ComboBoxW>("cboDateOperator");
    // Index 0 is "=" and index 3 is "<", and both hide the to-editors. Further down, 6 and 5 are
    // BETWEEN in their lists and bring them back.
    numberOperator->SetListIndex(0);
    dateOperator->SetListIndex(3);
    EXPECT_FALSE(numberEnd->isVisible());
    numberOperator->SetListIndex(6);
    dateOperator->SetListIndex(5);
    EXPECT_TRUE(numberEnd->isVisible());
    EXPECT_EQ(numberEnd->Text(), QStringLiteral("42"));
    EXPECT_EQ(dateEnd->Value(), christmas);
}

TEST_F(CriteriaBar, UserChoiceOfAnOperatorRunsTheRangeHandler)
{
    auto* list = child<ComboBoxW>("cboDateOperator");
    list->setFocus(Qt::TabFocusReason);
    // The list starts on BETWEEN at index 5, so one press of Up lands on "<=" at index 4. This
    // takes the keyboard route to the handler instead of SetListIndex.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->Text(), QStringLiteral("<="));
    EXPECT_FALSE(child("dtpDTPickerEnd")->isVisible());
    EXPECT_EQ(child("dtpDTPickerFrom")->width(), 220);
}

TEST_F(CriteriaBar, YesNoBoxIsEnabledOnlyWhileAYesNoFieldIsChosen)
{
    auto* field = child<ComboBoxW>("cboBooleanField");
    auto* check = child<CheckBoxW>("chkBoolean");
    auto* booleanOperator = child<ComboBoxW>("cmbBooleanOperator");
    field->AddItem(QStringLiteral("Discontinued"));
    field->AddItem(QStringLiteral("在售"));
    struct Step { int index; bool enabled; };
    // The blank item at 0 and no selection at -1 both switch the box off, and the step after each
    // shows that it comes on again.
    const Step steps[] = {{1, true}, {0, false}, {2, true}, {-1, false}, {2, true}};
    // Set while the box is still disabled; no later step may change it.
    check->SetValue(1);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.index);
        field->SetListIndex(step.index);
        EXPECT_EQ(check->isEnabled(), step.enabled);
        EXPECT_EQ(check->Value(), 1) << "the check mark stays";
        EXPECT_FALSE(booleanOperator->isEnabled());
        EXPECT_EQ(booleanOperator->Text(), QStringLiteral("="));
    }
    // The range handlers switch widgets in other rows, so this makes sure they leave the yes/no
    // operator disabled.
    child<ComboBoxW>("cboDateOperator")->SetListIndex(0);
    child<ComboBoxW>("cboNumberOperator")->SetListIndex(0);
    EXPECT_FALSE(booleanOperator->isEnabled());
}

// Fills a number box while it has the focus, then moves the focus on.
void EnterAndLeave(TextBoxW* box, TextBoxW* next, const QString& text)
{
    box->SetFocus();
    box->SetText(text);
    // The check runs when the box loses the focus, not when its text is set, which is why the box
    // must have had the focus first.
    next->SetFocus();
}

TEST_F(CriteriaBar, NumberBoxesAcceptNumbersAndEmptiness)
{
    auto* next = child<TextBoxW>("txtText");
    for (const char* name : {"txtNumberFrom", "txtNumberEnd"}) {
        auto* box = child<TextBoxW>(name);
        // Empty text is valid and means no bound, so leaving an untouched box must bring up no
        // message.
        for (const QString& text : {QString(), QStringLiteral("12"), QStringLiteral("-3.5"), QStringLiteral("0")}) {
            SCOPED_TRACE(std::string(name) + " " + text.toStdString());
            EnterAndLeave(box, next, text);
            EXPECT_EQ(box->Text(), text);
            // After valid text the focus stays where it was sent; the bar does not pull it back.
            EXPECT_EQ(FocusName(), QStringLiteral("txtText"));
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CriteriaBar, NumberBoxWithoutANumberIsEmptiedAndTakesTheFocusBack)
{
    auto* next = child<TextBoxW>("txtText");
    struct Case { const char* name; const char* other; };
    for (const Case c : {Case{"txtNumberFrom", "txtNumberEnd"}, Case{"txtNumberEnd", "txtNumberFrom"}}) {
        // "12a" shows that leading digits are not enough, and "一二" that Chinese numerals do not
        // count as numbers.
        for (const QString& text : {QStringLiteral("abc"), QStringLiteral("12a"), QStringLiteral("一二")}) {
            SCOPED_TRACE(std::string(c.name) + " " + text.toStdString());
            // All six rounds share one recorder, so it is emptied to let the check below count the
            // boxes of this round. Exactly one is allowed: emptying the text and taking the focus
            // back must not set off a second message.
            boxes.clear();
            auto* other = child<TextBoxW>(c.other);
            other->SetText(QStringLiteral("5"));
            auto* box = child<TextBoxW>(c.name);
            EnterAndLeave(box, next, text);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].prompt, QStringLiteral("仅能输入数字"));
            EXPECT_EQ(boxes[0].title, QStringLiteral("请重新输入"));
            EXPECT_EQ(boxes[0].flags, 32);
            EXPECT_EQ(boxes[0].timeoutMs, 2000);
            // The owner is the top-level form, not the bar inside it.
            EXPECT_EQ(boxes[0].owner, &form);
            EXPECT_EQ(boxes[0].language, messagebox::KeyboardLayoutLanguage());
            EXPECT_EQ(box->Text(), QString());
            // EnterAndLeave sent the focus to txtText, so finding it here shows that the bar took
            // it back.
            EXPECT_EQ(FocusName(), QString::fromLatin1(c.name));
            EXPECT_EQ(other->Text(), QStringLiteral("5")) << "the other box is left alone";
        }
    }
}

TEST_F(CriteriaBar, RealTimedBoxClosesItselfBeforeTheBoxIsEmptied)
{
    // Replaces the recorder's observer, so nothing is answered at once and the message stays up
    // until its timeout of 2000 ms runs out.
    messagebox::SetObserver({}); // a real box this time
    auto* box = child<TextBoxW>("txtNumberFrom");
    EnterAndLeave(box, child<TextBoxW>("txtText"), QStringLiteral("x"));
    EXPECT_EQ(box->Text(), QString());
    // The form's focus child is the box again; the offscreen platform has no window manager to
    // give the activation back once the message has gone, so the test does.
    EXPECT_EQ(form.focusWidget(), box->Editor());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(FocusName(), QStringLiteral("txtNumberFrom"));
}

TEST_F(CriteriaBar, RendersIntoAPicture)
{
    child<TextBoxW>("txtText")->SetText(QStringLiteral("北京"));
    const QString path = fixtures::BuildDir() + QStringLiteral("/criteria-bar.png");
    // Only the saving is checked; the picture is compared with nothing.
    EXPECT_TRUE(query->grab().save(path));
}

} // namespace

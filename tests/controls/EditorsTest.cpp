/*
 * Drives the text box, check box, button and date picker with simulated input, and checks the
 * values they hold and the signals they raise; the label is checked through its properties alone.
 * Tests that need focus or access keys place their controls on the form of a shared fixture and
 * activate it. The others use a control that is never shown. Signals are counted in lambdas, so a
 * test can tell a change made by the program from one made by the user.
 */
#include "CheckBoxW.h"
#include "CommandButtonW.h"
#include "DTPicker.h"
#include "Error.h"
#include "LabelW.h"
#include "OleDate.h"
#include "TextBoxW.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A top-level form to show and activate once its children are in place: focus and access keys
// only work in the active window.
class ActiveForm : public ::testing::Test {
protected:
    // The ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void Activate()
    {
        form.resize(400, 300);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    QWidget form;
};

using TextBoxFocus = ActiveForm;

TEST_F(TextBoxFocus, SingleAndMultiLineBoxesKeepTextAndCueBanner)
{
    ASSERT_NO_FATAL_FAILURE(Activate());
    for (bool multiLine : {false, true}) {
        // Lives on the stack with the form as parent. It leaves the form when the round ends, so
        // the form does not delete it a second time.
        TextBoxW box(&form, multiLine);
        // A child added to a form that is already visible stays hidden until it is shown itself.
        box.show();
        EXPECT_EQ(box.MultiLine(), multiLine);
        if (multiLine) {
            auto* editor = qobject_cast<QPlainTextEdit*>(box.Editor());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        } else {
            ASSERT_NE(qobject_cast<QLineEdit*>(box.Editor()), nullptr);
        }
        const QString text = multiLine ? QStringLiteral("第一行\n第二行") : QStringLiteral("数字 12");
        box.SetText(text);
        EXPECT_EQ(box.Text(), text);
        // Longer than the 32767 characters a QLineEdit takes by default, so the single-line box
        // only passes with a raised limit.
        const QString longText(40000, QLatin1Char('x'));
        box.SetText(longText);
        EXPECT_EQ(box.Text(), longText) << "a long text is kept whole";
        box.SetCueBanner(QStringLiteral("请输入"));
        EXPECT_EQ(box.CueBanner(), QStringLiteral("请输入"));
        box.Move(10, 20, 150, 28);
        EXPECT_EQ(box.Editor()->size(), QSize(150, 28)) << "the editor fills the box";
    }
}

TEST_F(TextBoxFocus, SetFocusReachesTheEditorAndLeavingRaisesLostFocus)
{
    // The form owns both boxes. They are made in this order because Tab follows the order of
    // creation, from box to other.
    auto* box = new TextBoxW(&form);
    auto* other = new TextBoxW(&form);
    other->Move(0, 40, 100, 28);
    int lost = 0;
    QObject::connect(box, &TextBoxW::LostFocus, [&] { ++lost; });
    ASSERT_NO_FATAL_FAILURE(Activate());

    box->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), box->Editor());
    QTest::keyClicks(box->Editor(), QStringLiteral("abc"));
    EXPECT_EQ(box->Text(), QStringLiteral("abc"));
    EXPECT_EQ(lost, 0);
    other->SetFocus();
    EXPECT_EQ(lost, 1);
    other->SetFocus();
    EXPECT_EQ(lost, 1) << "only the box that had the focus loses it";
    box->SetFocus();
    // Leaving by keyboard has to raise LostFocus just as SetFocus on another box does, and once
    // only.
    QTest::keyClick(box->Editor(), Qt::Key_Tab);
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(QApplication::focusWidget(), other->Editor());
}

TEST(CheckBoxW, ValueStatesAndUserToggle)
{
    CheckBoxW box;
    int clicks = 0;
    QObject::connect(&box, &CheckBoxW::Click, [&] { ++clicks; });
    EXPECT_EQ(box.Value(), 0);
    for (int value : {1, 2, 0, 2}) {
        box.SetValue(value);
        EXPECT_EQ(box.Value(), value);
    }
    EXPECT_EQ(clicks, 0) << "the program's change is not a click";
    EXPECT_THROW(box.SetValue(3), runtime::Error);

    // The loop above ended on 2, so the first Space leads from grayed to 1, and the next two go to
    // 0 and back to 1.
    for (int after : {1, 0, 1}) {
        QTest::keyClick(&box, Qt::Key_Space);
        EXPECT_EQ(box.Value(), after);
    }
    EXPECT_EQ(clicks, 3);
    // QCheckBox turns tristate on when it is set to partially checked. Left on, it would make
    // Space pass through the grayed state too.
    EXPECT_FALSE(box.isTristate()) << "the user never makes it grayed";
}

using CommandButtonKeys = ActiveForm;

TEST_F(CommandButtonKeys, AccessKeyAndClickRaiseClick)
{
    auto* query = new CommandButtonW(&form);
    auto* clear = new CommandButtonW(&form);
    query->SetCaption(QStringLiteral("查询(&Q)"));
    clear->SetCaption(QStringLiteral("清除(&C)"));
    clear->Move(0, 40);
    int queries = 0;
    int clears = 0;
    QObject::connect(query, &CommandButtonW::Click, [&] { ++queries; });
    QObject::connect(clear, &CommandButtonW::Click, [&] { ++clears; });
    ASSERT_NO_FATAL_FAILURE(Activate());

    // An access key presses the button as a click would, the release following a moment later.
    QTest::keyClick(form.windowHandle(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return queries == 1; }, 2000));
    // The form has a window handle only once it has been shown, so keys can be sent to it only
    // after Activate.
    QTest::keyClick(form.windowHandle(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clears == 1; }, 2000));
    // The simulated click presses and releases before it returns, so nothing has to be waited for
    // here.
    QTest::mouseClick(query, Qt::LeftButton);
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(clears, 1);
}

TEST(DTPicker, ValueKeepsTheTimeOfDayAndUserEditsChangeTheDateOnly)
{
    DTPicker picker;
    EXPECT_EQ(picker.Value(), runtime::Today()) << "a new picker shows today";
    EXPECT_TRUE(picker.displayFormat().contains(QStringLiteral("yyyy")));

    const double noonOnTheFifteenth = runtime::ToOleDate(QDate(2024, 3, 15), QTime(12, 30));
    picker.SetValue(noonOnTheFifteenth);
    EXPECT_EQ(picker.Value(), noonOnTheFifteenth);
    EXPECT_EQ(picker.date(), QDate(2024, 3, 15));

    picker.setFocus();
    // Up steps the section the cursor is in, so the test asks only that the date changed and not
    // by how much.
    QTest::keyClick(&picker, Qt::Key_Up);
    const QDateTime edited = runtime::FromOleDate(picker.Value());
    EXPECT_NE(edited.date(), QDate(2024, 3, 15));
    EXPECT_EQ(edited.date(), picker.date());
    EXPECT_EQ(edited.time(), QTime(12, 30));

    // This date is day zero of OLE dates, hence the value 0.0.
    picker.SetValue(runtime::ToOleDate(QDate(1899, 12, 30)));
    EXPECT_EQ(picker.Value(), 0.0);
    // OLE dates begin with the year 100, so this is one day too early. The failed call leaves the
    // earlier value in place.
    EXPECT_THROW(picker.SetValue(runtime::ToOleDate(QDate(99, 12, 31))), runtime::Error);
    EXPECT_EQ(picker.Value(), 0.0);
}

TEST(LabelW, AlignmentAndBackStyle)
{
    LabelW label;
    EXPECT_EQ(label.BackStyle(), 1);
    struct Case { int alignment; Qt::Alignment horizontal; };
    for (const Case c : {Case{2, Qt::AlignHCenter}, Case{1, Qt::AlignRight}, Case{0, Qt::AlignLeft}}) {
        label.SetAlignment(c.alignment);
        EXPECT_EQ(label.Alignment(), c.alignment);
        // The mask leaves the vertical alignment out of the comparison.
        EXPECT_EQ(label.alignment() & Qt::AlignHorizontal_Mask, c.horizontal);
    }
    // A new label starts with 1. With 0 it no longer fills its background, and what lies behind
    // shows through.
    label.SetBackStyle(0);
    EXPECT_EQ(label.BackStyle(), 0);
    EXPECT_FALSE(label.autoFillBackground());
    label.SetCaption(QStringLiteral("共 3 条"));
    EXPECT_EQ(label.text(), QStringLiteral("共 3 条"));
}

} // namespace

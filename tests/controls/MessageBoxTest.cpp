/*
 * Tests the message box functions in two ways. While a MessageBoxRecorder lives, each request is
 * stored and answered with a preset number, so the tests can check what was asked for. The
 * RealMessageBox tests have no recorder: a Qt box opens and blocks the call, and a timer started
 * beforehand reads or clicks it from inside the box's event loop. A separate table checks how
 * locales map to Windows language identifiers.
 */
#include "Application.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Hands every box to the test while it lives.
class ObservedBoxes : public ::testing::Test {
protected:
    MessageBoxRecorder recorder;
    // References into the recorder, which must stay declared above them. Setting answer changes
    // what the next box returns.
    std::vector<messagebox::Request>& seen = recorder.boxes;
    int& answer = recorder.answer;
};

TEST_F(ObservedBoxes, TimedBoxIsHandedOverWithAllItWasAskedToShow)
{
    QWidget owner;
    answer = 32000;
    EXPECT_EQ(messagebox::MessageBoxTimeout(&owner, QStringLiteral("仅能输入数字"), QStringLiteral("请重新输入"), 32,
                                            0x0804, 2000),
              32000);
    ASSERT_EQ(seen.size(), 1u);
    const messagebox::Request& box = seen.front();
    EXPECT_EQ(box.prompt, QStringLiteral("仅能输入数字"));
    EXPECT_EQ(box.title, QStringLiteral("请重新输入"));
    EXPECT_EQ(box.flags, 32);
    EXPECT_EQ(box.owner, &owner);
    EXPECT_EQ(box.language, 0x0804);
    EXPECT_EQ(box.timeoutMs, 2000);
}

TEST_F(ObservedBoxes, UnicodeBoxWaitsAndBearsTheApplicationTitleWhenGivenNone)
{
    answer = 6;
    // The flags add an icon and a button set, 48 + 4 = 52, and reach the observer as one number.
    // No title is given, so the application's stands in; the call after it shows that a single
    // blank is kept. A timeout of 0 marks a box that waits.
    EXPECT_EQ(messagebox::UnicodeMsgBox(QStringLiteral("无法连接"), 48 + 4), 6);
    EXPECT_EQ(messagebox::UnicodeMsgBox(QStringLiteral("b"), 0, QStringLiteral(" ")), 6);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].prompt, QStringLiteral("无法连接"));
    EXPECT_EQ(seen[0].flags, 52);
    EXPECT_EQ(seen[0].title, runtime::AppTitle());
    EXPECT_EQ(seen[0].timeoutMs, 0);
    EXPECT_EQ(seen[1].title, QStringLiteral(" ")) << "a blank title is a title";
}

TEST(KeyboardLayoutLanguage, LocalesMapToWindowsLanguageIds)
{
    struct Case { const char* locale; int id; };
    // Regions without an entry fall back: en_IN to US English, fr_BE to the French of France,
    // while de_AT has its own number. A script alone is enough for zh_Hant. Languages outside the
    // table, and the C locale, end at 0x0409.
    const Case cases[] = {
        {"zh_CN", 0x0804}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_Hant", 0x0404}, {"zh", 0x0804},
        {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_IN", 0x0409}, {"ja_JP", 0x0411}, {"ko_KR", 0x0412},
        {"de_DE", 0x0407}, {"de_AT", 0x0C07}, {"fr_BE", 0x040C}, {"ru_RU", 0x0419}, {"sw_KE", 0x0409},
        {"C", 0x0409},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messagebox::LanguageIdOf(QLocale(QString::fromLatin1(c.locale))), c.id) << c.locale;
    EXPECT_EQ(messagebox::KeyboardLayoutLanguage(), messagebox::LanguageIdOf(QGuiApplication::inputMethod()->locale()));
}

// The box on screen, read while it is up.
struct ShownBox {
    QString title;
    QString prompt;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

ShownBox ReadActiveBox()
{
    ShownBox shown;
    // Without an active message box the empty ShownBox is returned, so a caller's expectations
    // fail instead of a null pointer being used.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = {box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons())
            shown.buttons.append(button->text());
    }
    return shown;
}

TEST(RealMessageBox, TimedBoxClosesItselfAndReturnsTheFixedValue)
{
    ShownBox shown;
    // Must be started before the call below, which blocks. It fires after 50 ms inside the box's
    // own event loop, well before the box closes at 300 ms, and shown outlives it because the call
    // has not returned.
    QTimer::singleShot(50, [&] { shown = ReadActiveBox(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(messagebox::MessageBoxTimeout(nullptr, QStringLiteral("导出完成"), QStringLiteral("导出结果"), 48, 0x0804,
                                            300),
              32000);
    // The lower bound is 50 ms short of the timeout, since timers may fire a little early.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(shown.title, QStringLiteral("导出结果"));
    EXPECT_EQ(shown.prompt, QStringLiteral("导出完成"));
    EXPECT_EQ(shown.icon, QMessageBox::Warning);
    EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("确定")});
}

TEST(RealMessageBox, AnsweredBoxReturnsTheButtonOfTheFlags)
{
    struct Case { int flags; QMessageBox::StandardButton press; int result; QMessageBox::Icon icon; };
    // Each flag value is an icon plus a button set: 32 + 4 is a question with Yes and No, where No
    // returns 7; 48 + 1 is a warning with OK and Cancel, where Cancel returns 2.
    const Case cases[] = {
        {0, QMessageBox::Ok, 1, QMessageBox::NoIcon},
        {16, QMessageBox::Ok, 1, QMessageBox::Critical},
        {32 + 4, QMessageBox::No, 7, QMessageBox::Question},
        {48 + 1, QMessageBox::Cancel, 2, QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ShownBox shown;
        // The box is read before the click, because clicking closes it. The timeout of 60000 ms is
        // long enough that the result can come only from the button.
        QTimer::singleShot(20, [&] {
            shown = ReadActiveBox();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(c.press)->click();
        });
        EXPECT_EQ(messagebox::MessageBoxTimeout(nullptr, QStringLiteral("p"), QStringLiteral("t"), c.flags, 0x0409, 60000),
                  c.result);
        EXPECT_EQ(shown.icon, c.icon);
    }
}

} // namespace

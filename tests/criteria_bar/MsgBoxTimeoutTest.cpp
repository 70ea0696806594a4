/*
 * Checks which arguments MsgBoxTimeout fills in by itself and which it passes on as given. The
 * recorder collects each request, and its 32000 is the result the call is expected to return.
 */
#include "ActiveForm.h"
#include "Application.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "MsgBoxTimeout.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace querybar;

namespace {

class TimedBox : public ::testing::Test {
protected:
    MessageBoxRecorder recorder{32000};
    // A reference into recorder, so it has to be declared after it: members are initialised in the
    // order of declaration.
    std::vector<messagebox::Request>& seen = recorder.boxes;
};

TEST_F(TimedBox, DefaultsFillTitleLanguageAndOwner)
{
    EXPECT_EQ(MsgBoxTimeout(QStringLiteral("请先设置数据库连接"), 48, QString(), 2000), 32000);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].prompt, QStringLiteral("请先设置数据库连接"));
    EXPECT_EQ(seen[0].flags, 48);
    EXPECT_EQ(seen[0].title, runtime::AppTitle());
    EXPECT_EQ(seen[0].timeoutMs, 2000);
    EXPECT_EQ(seen[0].language, messagebox::KeyboardLayoutLanguage());
    EXPECT_EQ(seen[0].owner, controls::ActiveForm());

    QWidget owner;
    MsgBoxTimeout(QStringLiteral("p"), 0, QStringLiteral(" "), 1500, 0x0404, &owner);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, QStringLiteral(" ")) << "a blank title is kept";
    EXPECT_EQ(seen[1].language, 0x0404);
    EXPECT_EQ(seen[1].owner, &owner);
    EXPECT_EQ(seen[1].timeoutMs, 1500);
}

TEST_F(TimedBox, OwnerIsTheActiveFormOrNone)
{
    {
        // The inner block destroys the form before the second call, which then finds no active
        // window to own the box.
        QWidget form;
        form.show();
        form.activateWindow();
        // Activation is asynchronous; without the wait the call could run before the form counts
        // as active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        MsgBoxTimeout(QStringLiteral("导出完成"), 0, QStringLiteral("导出结果"), 2000);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].owner, &form);
    }
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    MsgBoxTimeout(QStringLiteral("导出完成"), 0, QStringLiteral("导出结果"), 2000);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].owner, nullptr);
}

} // namespace

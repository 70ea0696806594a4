/*
 * Checks the two wrappers that keep an exception from leaving a callback: one reports it in a
 * message box, the other drops it. The first test clicks a button three times and reads the
 * requests the recorder collected, the second looks at which steps ran.
 */
#include "CommandButtonW.h"
#include "GuardedSlot.h"
#include "MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <stdexcept>

using controls::GuardedSlot;
using controls::SkipOnFailure;

namespace {

TEST(GuardedSlot, AFailingHandlerIsShownWithItsNumberAndDescription)
{
    MessageBoxRecorder recorder;
    const std::vector<messagebox::Request>& boxes = recorder.boxes;
    CommandButtonW button;
    int thrown = 0;
    QObject::connect(&button, &CommandButtonW::Click, &button, GuardedSlot([&] {
        // The counter gives each click another kind of exception: a runtime error with a number, a
        // standard exception with a text, and a bare int with neither, so the third box need only
        // have a prompt that is not empty.
        switch (thrown++) {
        case 0:
            throw runtime::Error(runtime::err::FileNotFound, QStringLiteral("文件未找到"), QStringLiteral("DeleteFileEx"));
        case 1:
            throw std::runtime_error("out of range");
        default:
            throw 7;
        }
    }));
    for (int i = 0; i < 3; ++i)
        button.click();

    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("53")));
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("文件未找到")));
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("out of range")));
    EXPECT_FALSE(boxes[2].prompt.isEmpty());
    for (const messagebox::Request& box : boxes) {
        EXPECT_EQ(box.flags, 16);
        EXPECT_EQ(box.timeoutMs, 0) << "the error waits for the user";
    }
}

TEST(SkipOnFailure, AFailingStepIsSkippedAndTheNextRuns)
{
    QStringList ran;
    SkipOnFailure([&] {
        ran.append(QStringLiteral("first"));
        throw runtime::Error(runtime::err::ObjectNotSet, QStringLiteral("Object variable not set"));
    });
    SkipOnFailure([&] {
        ran.append(QStringLiteral("second"));
        throw std::out_of_range("index");
    });
    // Each step notes its name before it throws, so the list shows that neither failure kept the
    // next step from starting.
    SkipOnFailure([&] { ran.append(QStringLiteral("third")); });
    EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
}

} // namespace

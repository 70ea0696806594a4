// The leading number of a number criterion.
#include "Numbers.h"

#include <gtest/gtest.h>

using namespace querybar;

namespace {

TEST(LeadingNumber, SkipsBlanksTabsAndLineFeedsOnly)
{
    struct Case { const char16_t* text; double number; };
    const Case cases[] = {
        {u" \t\n7", 7}, {u"1 2", 12}, {u"\r7", 0}, {u"7\r8", 7}, {u"-1.5e2x", -150},
        {u"2e", 2}, {u".5", 0.5}, {u"abc", 0}, {u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf16(c.text)), c.number);
    }
}

} // namespace

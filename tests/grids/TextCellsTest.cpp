#include "TextCells.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The texts the cells must read back: Latin-1 kept a byte a character, others as UTF-16 (with a
// surrogate pair), an empty text, and one too long for a block.
std::vector<QString> Samples()
{
    return {QStringLiteral("plain"), QStringLiteral("café Zürich"), QStringLiteral("北京 서울 \U00020000 end"),
            QString(), QString(600000, u'长') + u'x', QStringLiteral("ÿ")};
}

TEST(TextCells, EveryTextReadsBackExactlyThroughResizesAndReplacements)
{
    const std::vector<QString> samples = Samples();
    TextCells cells;
    cells.Resize(4, 3);
    const auto text = [&](int r, int c) { return samples[size_t(r * 3 + c) % samples.size()]; };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            cells.SetText(r, c, text(r, c));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(cells.Text(r, c), text(r, c)) << r << "," << c;

    cells.Resize(5, 2); // one column fewer, one row more
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(cells.Text(r, c), text(r, c)) << r << "," << c;
    EXPECT_EQ(cells.Text(4, 0), QString());
    cells.Resize(5, 4);
    EXPECT_EQ(cells.Text(1, 3), QString());
    EXPECT_EQ(cells.Text(1, 1), text(1, 1));
    cells.Resize(2, 4);
    EXPECT_EQ(cells.Rows(), 2);
    EXPECT_EQ(cells.Text(1, 0), text(1, 0));

    cells.SetText(0, 0, QStringLiteral("新"));
    cells.SetText(0, 1, QString());
    EXPECT_EQ(cells.Text(0, 0), QStringLiteral("新"));
    EXPECT_EQ(cells.Text(0, 1), QString());
    EXPECT_EQ(cells.Text(1, 1), text(1, 1));

    cells.Clear();
    EXPECT_EQ(cells.Rows(), 2);
    EXPECT_EQ(cells.Text(1, 0), QString());
}

// Writing one cell over and over rebuilds the blocks now and then; the other cells keep their texts.
TEST(TextCells, ManyReplacementsKeepTheOtherCells)
{
    TextCells cells;
    cells.Resize(2, 2);
    cells.SetText(0, 0, QStringLiteral("fixed 文字"));
    cells.SetText(1, 1, QStringLiteral("fixed too"));
    const QString chunk(5000, u'字');
    for (int i = 0; i < 4000; ++i)
        cells.SetText(0, 1, QString(chunk + QString::number(i)));
    EXPECT_EQ(cells.Text(0, 0), QStringLiteral("fixed 文字"));
    EXPECT_EQ(cells.Text(1, 1), QStringLiteral("fixed too"));
    EXPECT_EQ(cells.Text(0, 1), chunk + QStringLiteral("3999"));
    EXPECT_EQ(cells.Text(1, 0), QString());
}

} // namespace

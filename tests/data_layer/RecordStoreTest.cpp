#include "RecordStore.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <vector>

using ado::ColumnCells;
using runtime::Variant;

namespace {

// Texts are kept in the bytes they came in (UTF-8 from SQLite, UTF-16 from others) and turned into
// a QString when read: each must read back as exactly the text it was.
TEST(ColumnCells, TextsReadBackExactlyWhicheverEncodingTheyCameIn)
{
    const std::vector<QByteArray> utf8{"", "plain", "café Zürich", "北京 서울 데이터", "emoji \xF0\x9F\x98\x80 end",
                                       "bad \xFF\xFE bytes", QByteArray((1 << 24) + 1, 'x')};
    const std::vector<QString> utf16{QStringLiteral("长\U00020000x"), QStringLiteral("odd"), QString(),
                                     QString((1 << 23) + 1, u'字')};
    ColumnCells cells;
    for (size_t i = 0; i < utf8.size(); ++i) {
        cells.AppendUtf8(runtime::vbString, utf8[i].constData(), utf8[i].size());
        if (i < utf16.size()) // UTF-16 after an odd number of UTF-8 bytes, too
            cells.AppendText(runtime::vbString, reinterpret_cast<const char16_t*>(utf16[i].utf16()), utf16[i].size());
    }
    cells.AppendUtf8(runtime::vbDecimal, "12.50", 5);
    qsizetype row = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells.At(row++), Variant(QString::fromUtf8(utf8[i])));
        if (i < utf16.size()) {
            EXPECT_EQ(cells.At(row++), Variant(utf16[i]));
        }
    }
    const Variant decimal = cells.At(row);
    EXPECT_EQ(decimal.Type(), runtime::vbDecimal);
    EXPECT_EQ(decimal.ToString(), QStringLiteral("12.50"));
}

// Replacing cells keeps the others, and a copy of the cells changes apart from the original.
TEST(ColumnCells, ReplacedCellsAndCopiesKeepEveryOtherValue)
{
    ColumnCells cells;
    cells.AppendUtf8(runtime::vbString, "a", 1);
    cells.AppendInteger(runtime::vbLongLong, 9007199254740993);
    cells.AppendUtf8(runtime::vbString, "北京", 6);
    cells.AppendReal(runtime::vbDouble, 0.1);
    const ColumnCells before = cells;

    cells.Set(0, Variant(QStringLiteral("서울 \U00020000")));
    cells.Set(1, Variant(QStringLiteral("now text")));
    cells.Set(3, Variant::Null());
    EXPECT_EQ(cells.At(0), Variant(QStringLiteral("서울 \U00020000")));
    EXPECT_EQ(cells.At(1), Variant(QStringLiteral("now text")));
    EXPECT_EQ(cells.At(2), Variant(QStringLiteral("北京")));
    EXPECT_TRUE(cells.IsNullAt(3));

    EXPECT_EQ(before.At(0), Variant(QStringLiteral("a")));
    EXPECT_EQ(before.At(1), Variant(qint64(9007199254740993)));
    EXPECT_EQ(before.At(2), Variant(QStringLiteral("北京")));
    EXPECT_EQ(before.At(3), Variant(0.1));
}

} // namespace

/*
 * Puts awkward texts into the bar's editors and checks through record counts, captions and boxes
 * that they are handled as data. Select and SetEditor set up a criterion, and Run returns the
 * number of records found, or -1 after an error. Criteria stay in place from one run to the next,
 * so later steps of a test build on earlier ones. The expected counts all rest on the fixture's
 * four records.
 */
#include "BarFixture.h"

#include <QStringList>

namespace {

// The character in the middle keeps the high and the low surrogate apart; side by side they would
// form one valid pair.
QString LoneSurrogates()
{
    return QString(QChar(0xD800)) + QStringLiteral("茶") + QChar(0xDC00);
}

// 100,000 code units: CJK, emoji halves that pair up, quotes and brackets.
QString HugeText()
{
    QString text;
    while (text.size() < 100000)
        text += QStringLiteral("茶😀'\"]--");
    // The repeated piece is 8 UTF-16 units long, so 12,500 pieces give exactly 100,000 and nothing
    // is cut here. With a piece of another length this line keeps the size exact, though it could
    // then split an emoji.
    text.truncate(100000);
    return text;
}

} // namespace

TEST_F(BarFixture, HostileTextsInTheTextEditorAreBoundWholeUnderEveryOperator)
{
    InitBar();
    Select("cboTextField", QStringLiteral("名称"));
    constexpr qint64 kRefused = -1; // the database rejects the statement: the error path reports it
    struct Case {
        QString text;
        qint64 equal, like; // records matched with "=" and with "LIKE" (of 4)
    };
    // LIKE finds the text anywhere in a name: a lone quote equals no name but occurs in the
    // hostile one, hence 0 and 1. For the NUL text only the leading wildcard is left of the
    // pattern, which matches all four. The huge text takes 12 bytes a piece in UTF-8, 150,000 in
    // all.
    const Case cases[] = {
        {HostileName(), 1, 1},
        {QStringLiteral("'"), 0, 1},
        {QStringLiteral("]"), 0, 1},
        {QStringLiteral("--"), 0, 1},
        {QStringLiteral("') OR ('1'='1"), 0, 0},
        {QString(QChar(0)), 0, 4}, // SQLite's LIKE reads a text up to its first NUL
        {QStringLiteral("😀"), 0, 1},
        {LoneSurrogates(), 0, 0},
        {HugeText(), 0, kRefused}, // SQLite refuses LIKE patterns beyond 50,000 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        SetEditor("txtText", c.text);
        EXPECT_EQ(Child<TextBoxW>("txtText")->Text(), c.text); // nothing cut on the way in
        // Subtracting from 4 is valid only because no record has a NULL name; SQL would count a
        // NULL under neither LIKE nor NOT LIKE. A refused pattern fails under both operators.
        const qint64 notLike = c.like == kRefused ? kRefused : 4 - c.like;
        for (const auto& [op, expected] : {std::pair{QStringLiteral("="), c.equal}, std::pair{QStringLiteral("LIKE"), c.like},
                                           std::pair{QStringLiteral("<>"), 4 - c.equal},
                                           std::pair{QStringLiteral("NOT LIKE"), notLike}}) {
            Select("cboTextOperator", op);
            EXPECT_EQ(Run(), expected) << op.toStdString();
            if (expected == kRefused) {
                EXPECT_TRUE(OnlyBox().startsWith(QStringLiteral("查询错误 #")));
                EXPECT_EQ(Caption(), QStringLiteral("查询错误"));
            } else {
                EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? std::string() : boxes_.back().prompt.toStdString());
                EXPECT_EQ(Caption(), QStringLiteral("共 %1 条").arg(expected));
            }
            // Without this an unexpected box would also be counted against the operators that
            // follow.
            boxes_.clear();
        }
    }
    Select("cboTextOperator", QStringLiteral("="));
    SetEditor("txtText", HostileName());
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(last_->ValueAt(0, 0).Text(), HostileName()); // the stored value comes back whole
}

TEST_F(BarFixture, TextsThatAreNoNumbersLeaveTheNumberCriterionUnset)
{
    InitBar();
    EXPECT_EQ(Run(), 4);
    Select("cboNumberField", QStringLiteral("数量"));
    Select("cboNumberOperator", QStringLiteral("BETWEEN"));
    const QString notNumbers[] = {QStringLiteral("1'; DROP TABLE [订单😀]; --"), QStringLiteral("]"), QString(QChar(0)),
                                  LoneSurrogates(), HugeText()};
    for (const QString& text : notNumbers) {
        SCOPED_TRACE(text.left(40).toStdString());
        SetEditor("txtNumberFrom", text);
        SetEditor("txtNumberEnd", text);
        // Four records mean that no number criterion was applied; one that treated the text as 0
        // would find none.
        EXPECT_EQ(Run(), 4);
        EXPECT_TRUE(boxes_.empty());
    }
    SetEditor("txtNumberFrom", QStringLiteral("3"));
    SetEditor("txtNumberEnd", QStringLiteral("7"));
    // BETWEEN includes both ends: 3 and 7 match, while 12 and the hostile record's 1 fall outside.
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(Caption(), QStringLiteral("共 2 条"));
}

TEST_F(BarFixture, CjkAndEmojiNamesAreListedAndQueried)
{
    InitBar();
    ComboBoxW* textFields = Child<ComboBoxW>("cboTextField");
    EXPECT_GE(textFields->FindItem(QStringLiteral("名称")), 1);
    EXPECT_GE(textFields->FindItem(QStringLiteral("备注😀")), 1);
    EXPECT_GE(Child<ComboBoxW>("cboBooleanField")->FindItem(QStringLiteral("已付")), 1);

    Select("cboTextField", QStringLiteral("名称"));
    Select("cboTextOperator", QStringLiteral("="));
    SetEditor("txtText", QStringLiteral("绿茶"));
    Select("cboBooleanField", QStringLiteral("已付"));
    Child<CheckBoxW>("chkBoolean")->SetValue(1);
    EXPECT_EQ(Run(), 1);
    // Holding this result keeps its memory in use, so the next one cannot get the same address and
    // the inequality below is meaningful.
    const ado::RecordsetPtr found = query_.CurrentResult();

    // The emoji is no parameter-name character: the column is filtered through a name without it.
    Select("cboTextField", QStringLiteral("备注😀"));
    SetEditor("txtText", QStringLiteral("a"));
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(boxes_.empty()) << boxes_[0].prompt.toStdString();
    EXPECT_NE(query_.CurrentResult(), found);
    EXPECT_EQ(grid_.DataSource(), query_.CurrentResult());
    // The boolean criterion is still set. The record with "b" is unpaid, so the two criteria
    // together match nothing.
    SetEditor("txtText", QStringLiteral("b"));
    EXPECT_EQ(Run(), 0);

    Select("cboTextField", QStringLiteral("名称"));
    SetEditor("txtText", QStringLiteral("绿茶"));
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Caption(), QStringLiteral("共 1 条"));
}

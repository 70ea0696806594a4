/*
 * Checks that the combo box and the list box follow the same rules for items, selection and Click,
 * and then what each does on its own. The typed tests run the shared rules on both classes. The
 * plain ones cover text search, item data and keyboard use of the combo box, and mouse, focus and
 * keyboard use of the list box. A ClickLog connected to a list records the index at each Click, so
 * a test compares the history and not just a count. An index of -1 means that nothing is selected.
 */
#include "ComboBoxW.h"
#include "Error.h"
#include "ListBoxW.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the Clicks of a list and the index each one saw, so a test can tell a Click raised
// inside the call from one raised later.
template <typename List>
struct ClickLog {
    // The connection keeps the address of this log and ends only with the list. The log must
    // therefore stay where it is, and no Click may be raised after it is gone.
    explicit ClickLog(List& list)
    {
        QObject::connect(&list, &List::Click, &list, [this, &list] { seen.append(list.ListIndex()); });
    }
    QList<int> seen;
};

template <typename List>
void Fill(List& list, const QStringList& items)
{
    for (const QString& item : items)
        list.AddItem(item);
}

// The tests use these positions. banana and Bandana both begin with "ban" when case is ignored,
// which gives a prefix search two candidates.
const QStringList Fruit{QStringLiteral("Apple"), QStringLiteral("banana"), QStringLiteral("Bandana"),
                        QStringLiteral("香蕉")};

template <typename List>
class ListRules : public ::testing::Test {};
using ListTypes = ::testing::Types<ComboBoxW, ListBoxW>;
// Builds each TYPED_TEST below once for ComboBoxW and once for ListBoxW, with TypeParam as the
// class.
TYPED_TEST_SUITE(ListRules, ListTypes);

TYPED_TEST(ListRules, AddItemAndClearRaiseNothingAndSelectNothing)
{
    TypeParam list;
    ClickLog log(list);
    Fill(list, Fruit);
    EXPECT_EQ(list.ListCount(), 4);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), QString());

    list.SetListIndex(3);
    list.AddItem(QStringLiteral("Cherry"));
    EXPECT_EQ(list.ListIndex(), 3) << "adding keeps the selection";
    // The selection goes from 3 to -1 here without a Click, although SetListIndex(-1) would raise
    // one.
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    // A plain QComboBox makes the first item added to an empty list current by itself, which must
    // not happen here.
    list.AddItem(QStringLiteral("Date"));
    EXPECT_EQ(list.ListIndex(), -1) << "the first item after a clear is not selected";
    EXPECT_EQ(log.seen, QList<int>{3}) << "only SetListIndex raised Click";
}

TYPED_TEST(ListRules, SetListIndexRaisesClickInsideTheCallOnlyOnAChange)
{
    TypeParam list;
    Fill(list, Fruit);
    ClickLog log(list);
    // clicksAfter is the whole history up to that step. The repeated 2 and the repeated -1 add
    // nothing, while going from 0 to -1 is a change and adds -1.
    struct Step { int index; QList<int> clicksAfter; };
    const Step steps[] = {
        {2, {2}}, {2, {2}}, {0, {2, 0}}, {-1, {2, 0, -1}}, {-1, {2, 0, -1}}, {3, {2, 0, -1, 3}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.index);
        list.SetListIndex(step.index);
        EXPECT_EQ(log.seen, step.clicksAfter);
        EXPECT_EQ(list.ListIndex(), step.index);
    }
    EXPECT_EQ(list.Text(), QStringLiteral("香蕉"));
    EXPECT_EQ(list.List(1), QStringLiteral("banana"));
}

TYPED_TEST(ListRules, IndexOutsideTheListIsAnInvalidPropertyValue)
{
    TypeParam list;
    Fill(list, Fruit);
    list.SetListIndex(1);
    // With four items, 4 is the first index past the end. -1 is allowed as "no selection", so -2
    // is the first one too low.
    for (int index : {4, -2}) {
        try {
            list.SetListIndex(index);
            ADD_FAILURE() << "index " << index << " accepted";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.Number(), runtime::err::InvalidPropertyValue);
        }
    }
    // -1 is a valid ListIndex but names no item, so reading its text fails.
    EXPECT_THROW(list.List(-1), runtime::Error);
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST(ComboBoxW, FindItemMatchesTheWholeTextIgnoringCase)
{
    ComboBoxW list;
    Fill(list, Fruit);
    // banana and Bandana differ by one letter, so each has to be found at its own place. "App" is
    // only the beginning of an item and "Apples" is longer than one, so neither counts as a match.
    struct Case { const char16_t* text; int found; };
    const Case cases[] = {{u"APPLE", 0}, {u"Banana", 1}, {u"bandana", 2}, {u"香蕉", 3},
                          {u"App", -1},  {u"", -1},      {u"Apples", -1}};
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(list.FindItem(text), c.found) << text.toStdString();
    }
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(ComboBoxW, SelectItemTakesTheFirstPrefixMatchIgnoringCase)
{
    ComboBoxW list;
    Fill(list, Fruit);
    ClickLog log(list);
    // "BAN" fits items 1 and 2 and the first is taken; "bAnD" then fits only item 2.
    EXPECT_EQ(list.SelectItem(QStringLiteral("BAN")), 1);
    EXPECT_EQ(log.seen, QList<int>{1});
    EXPECT_EQ(list.SelectItem(QStringLiteral("bAnD")), 2);
    EXPECT_EQ(list.SelectItem(QStringLiteral("band")), 2);
    EXPECT_EQ(log.seen, (QList<int>{1, 2})) << "the same item again raises nothing";
    EXPECT_EQ(list.SelectItem(QStringLiteral("cherry")), -1);
    EXPECT_EQ(list.ListIndex(), 2) << "no match leaves the selection";
    EXPECT_EQ(list.SelectItem(QString()), 0) << "every item begins with the empty text";
    EXPECT_EQ(log.seen, (QList<int>{1, 2, 0}));
}

TEST(ComboBoxW, ItemDataNewIndexAndCueBanner)
{
    ComboBoxW list;
    EXPECT_EQ(list.NewIndex(), -1);
    Fill(list, Fruit);
    EXPECT_EQ(list.NewIndex(), 3);
    list.SetItemData(2, 202);
    list.SetItemData(0, -7);
    EXPECT_EQ(list.ItemData(2), 202);
    EXPECT_EQ(list.ItemData(0), -7);
    // An item whose data was never set reads as 0.
    EXPECT_EQ(list.ItemData(1), 0);
    EXPECT_THROW(list.SetItemData(4, 1), runtime::Error);
    list.SetCueBanner(QStringLiteral("请选择"));
    // The banner is carried by Qt's placeholder text, which shows while no item is current, so the
    // box need not be editable.
    EXPECT_EQ(list.placeholderText(), QStringLiteral("请选择"));
    EXPECT_FALSE(list.isEditable());
}

TEST(ComboBoxW, UserChoiceByKeyboardRaisesClick)
{
    ComboBoxW list;
    Fill(list, Fruit);
    // Selected before the log is connected, so that only the keys are recorded: down to 1, down to
    // 2, up to 1.
    list.SetListIndex(0);
    ClickLog log(list);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(log.seen, (QList<int>{1, 2, 1}));
    EXPECT_EQ(list.Text(), QStringLiteral("banana"));
}

TEST(ListBoxW, UserClickRaisesClickAndFocusAloneChoosesNothing)
{
    QWidget form;
    auto* list = new ListBoxW(&form);
    list->setGeometry(0, 0, 200, 150);
    Fill(*list, Fruit);
    ClickLog log(*list);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_TRUE(log.seen.isEmpty()) << "taking the focus gives a current item, not a choice";

    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(log.seen, QList<int>{2});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(log.seen, QList<int>{2}) << "clicking the chosen item again is no change";
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(log.seen, (QList<int>{2, 1}));
    EXPECT_EQ(list->Text(), QStringLiteral("banana"));

    // A point near the bottom edge, below the four items. The ASSERT makes sure that no item lies
    // there before it is clicked.
    const QPoint besideTheItems(10, list->viewport()->height() - 5);
    ASSERT_FALSE(list->indexAt(besideTheItems).isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, besideTheItems);
    // In Qt, a click with Ctrl held can deselect the selected item, so this and the click beside
    // the items are two ways a user might end up with no selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(list->ListIndex(), 1) << "neither empties the selection";
    EXPECT_EQ(log.seen, (QList<int>{2, 1}));
}

} // namespace

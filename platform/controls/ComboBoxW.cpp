/*
 * Wraps Qt's combo box as a pick-only list with numbered items and a Click signal. Selection
 * changes from the user, SetListIndex or SelectItem arrive through currentIndexChanged, which
 * compares them with lastIndex_ before raising Click. Methods that edit the list set quiet_
 * meanwhile and bring lastIndex_ up to date afterwards, so that later comparisons stay right.
 */
#include "ComboBoxW.h"

#include "ItemIndex.h"

ComboBoxW::ComboBoxW(QWidget* parent) : ControlMembers<QComboBox>(parent)
{
    setEditable(false);
    setCurrentIndex(-1);
    // Qt also moves the current index when items come and go; only a change we did not cause
    // ourselves (the user's, or SetListIndex's) is a Click.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (quiet_ || index == lastIndex_)
            return;
        // Stored before Click, so a handler that sets the same index again raises no second one.
        lastIndex_ = index;
        Q_EMIT Click();
    });
}

int ComboBoxW::ListIndex() const
{
    return currentIndex();
}

void ComboBoxW::SetListIndex(int index)
{
    controls::CheckItemIndex(index, count(), true, QStringLiteral("ComboBoxW"));
    setCurrentIndex(index);
}

int ComboBoxW::ListCount() const
{
    return count();
}

QString ComboBoxW::Text() const
{
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

QString ComboBoxW::List(int index) const
{
    controls::CheckItemIndex(index, count(), false, QStringLiteral("ComboBoxW"));
    return itemText(index);
}

void ComboBoxW::AddItem(const QString& text)
{
    // Qt may select the first item added to an empty box; putting back the old index, here -1,
    // keeps it unchosen.
    const int before = currentIndex();
    quiet_ = true;
    addItem(text);
    setCurrentIndex(before);
    quiet_ = false;
    lastIndex_ = currentIndex();
    newIndex_ = count() - 1;
}

void ComboBoxW::Clear()
{
    quiet_ = true;
    clear();
    setCurrentIndex(-1);
    quiet_ = false;
    lastIndex_ = -1;
    newIndex_ = -1;
}

qint32 ComboBoxW::ItemData(int index) const
{
    controls::CheckItemIndex(index, count(), false, QStringLiteral("ComboBoxW"));
    // An item that was never given data yields 0, the result of converting an empty variant.
    return itemData(index).toInt();
}

void ComboBoxW::SetItemData(int index, qint32 data)
{
    controls::CheckItemIndex(index, count(), false, QStringLiteral("ComboBoxW"));
    setItemData(index, data);
}

int ComboBoxW::FindItem(const QString& text) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int ComboBoxW::SelectItem(const QString& text)
{
    for (int i = 0; i < count(); ++i) {
        // Matches a prefix where FindItem wants the whole text: "app" selects "Apple" here but is
        // not found there. An empty text matches the first item.
        if (itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            // Going through SetListIndex raises Click if the selection changes.
            SetListIndex(i);
            return i;
        }
    }
    return -1;
}

QString ComboBoxW::CueBanner() const
{
    return placeholderText();
}

void ComboBoxW::SetCueBanner(const QString& text)
{
    setPlaceholderText(text);
}

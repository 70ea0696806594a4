/*
 * Wraps Qt's list widget as a single-selection list with a Click signal. User and program changes
 * both end in SelectionChanged, which raises Click only if the selected row differs from
 * lastIndex_. Methods that touch the list set quiet_ while Qt's signals fire, then either call
 * SelectionChanged themselves or just refresh lastIndex_.
 */
#include "ListBoxW.h"

#include "ItemIndex.h"

ListBoxW::ListBoxW(QWidget* parent) : ControlMembers<QListWidget>(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection, not Qt's current item, is the list's index: a list that takes the focus
    // gets a current item without anything being chosen.
    connect(this, &QListWidget::itemSelectionChanged, this, &ListBoxW::SelectionChanged);
}

void ListBoxW::SelectionChanged()
{
    const int index = ListIndex();
    if (quiet_ || index == lastIndex_)
        return;
    lastIndex_ = index;
    Q_EMIT Click();
}

QItemSelectionModel::SelectionFlags ListBoxW::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags command = ControlMembers<QListWidget>::selectionCommand(index, event);
    // Qt's answer is used only to tell whether to act at all. Whatever else it asks for becomes
    // ClearAndSelect, so a Ctrl+click on the selected item, which would toggle it off, keeps it
    // selected.
    if (!index.isValid() || command == QItemSelectionModel::NoUpdate)
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect;
}

int ListBoxW::ListIndex() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void ListBoxW::SetListIndex(int index)
{
    controls::CheckItemIndex(index, count(), true, QStringLiteral("ListBoxW"));
    if (index == ListIndex())
        return;
    // Qt's signals are silenced during the change; the one call at the end compares the final row
    // and raises at most one Click.
    quiet_ = true;
    if (index < 0) {
        clearSelection();
        // The current item goes too, so no row stays current once the selection is empty.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    quiet_ = false;
    SelectionChanged();
}

int ListBoxW::ListCount() const
{
    return count();
}

QString ListBoxW::Text() const
{
    const int index = ListIndex();
    return index < 0 ? QString() : item(index)->text();
}

QString ListBoxW::List(int index) const
{
    controls::CheckItemIndex(index, count(), false, QStringLiteral("ListBoxW"));
    return item(index)->text();
}

void ListBoxW::AddItem(const QString& text)
{
    quiet_ = true;
    addItem(text);
    quiet_ = false;
    // In a sorted list the new item can land above the selected one and shift its row, so the row
    // is read again.
    lastIndex_ = ListIndex();
}

void ListBoxW::Clear()
{
    quiet_ = true;
    clear();
    quiet_ = false;
    lastIndex_ = -1;
}

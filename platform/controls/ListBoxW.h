#pragma once

#include "ControlMembers.h"

#include <QListWidget>

// A list box; the same event rules as ComboBoxW. Setting ListIndex to -1 clears the selection.
class ListBoxW : public ControlMembers<QListWidget> {
    Q_OBJECT
    Q_PROPERTY(int ListIndex READ ListIndex WRITE SetListIndex)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(QString Text READ Text)
public:
    explicit ListBoxW(QWidget* parent = nullptr);

    int ListIndex() const;
    void SetListIndex(int index);
    int ListCount() const;
    QString Text() const;
    QString List(int index) const;
    Q_INVOKABLE void AddItem(const QString& text);
    Q_INVOKABLE void Clear();

Q_SIGNALS:
    void Click();

protected:
    // The user moves the one selection; a click beside the items or a Ctrl+click never empties it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void SelectionChanged();

    int lastIndex_ = -1;
    bool quiet_ = false;
};

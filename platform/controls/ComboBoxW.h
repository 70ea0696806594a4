#pragma once

#include "ControlMembers.h"

#include <QComboBox>

// A drop-down list (the user picks an item and cannot type). Click is raised at once, inside the
// call, whenever the selection changes to another item, by the user or the program; Clear and
// AddItem raise nothing and leave no selection.
class ComboBoxW : public ControlMembers<QComboBox> {
    Q_OBJECT
    Q_PROPERTY(int ListIndex READ ListIndex WRITE SetListIndex)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(QString Text READ Text)
    Q_PROPERTY(QString CueBanner READ CueBanner WRITE SetCueBanner)
public:
    explicit ComboBoxW(QWidget* parent = nullptr);

    int ListIndex() const;
    void SetListIndex(int index);
    int ListCount() const;
    QString Text() const;
    QString List(int index) const;
    Q_INVOKABLE void AddItem(const QString& text);
    int NewIndex() const { return newIndex_; }
    Q_INVOKABLE void Clear();
    qint32 ItemData(int index) const;
    void SetItemData(int index, qint32 data);
    // The first item whose whole text equals text, ignoring case; -1 when none.
    int FindItem(const QString& text) const;
    // Selects the first item that begins with text, ignoring case, and returns its index; -1 leaves
    // the selection alone.
    int SelectItem(const QString& text);
    QString CueBanner() const;
    void SetCueBanner(const QString& text);

Q_SIGNALS:
    void Click();

private:
    int newIndex_ = -1;
    int lastIndex_ = -1;
    bool quiet_ = false;
};

#pragma once

#include "ControlMembers.h"

#include <QLabel>

class LabelW : public ControlMembers<QLabel> {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit LabelW(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // 0 left, 1 right, 2 centred.
    void SetAlignment(int alignment);
    // 0 transparent, 1 opaque.
    void SetBackStyle(int style);
};

/*
 * Offers a label's caption, alignment and background as plain strings and numbers, kept in QLabel
 * itself.
 */
#pragma once

#include "ControlMembers.h"

#include <QLabel>

class LabelW : public ControlMembers<QLabel> {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE SetBackStyle)
public:
    explicit LabelW(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // 0 left, 1 right, 2 centred.
    int Alignment() const;
    void SetAlignment(int alignment);
    // 0 transparent, 1 opaque.
    int BackStyle() const;
    // Any nonzero style is opaque, so setting 2 reads back as 1.
    void SetBackStyle(int style);
};

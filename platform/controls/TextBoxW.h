#pragma once

#include "ControlMembers.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

// A text box, single-line by default; LostFocus is raised when the box loses the focus.
class TextBoxW : public ControlMembers<QWidget> {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString CueBanner READ CueBanner WRITE SetCueBanner)
public:
    explicit TextBoxW(QWidget* parent = nullptr, bool multiLine = false);

    QString Text() const;
    void SetText(const QString& text);
    QString CueBanner() const;
    void SetCueBanner(const QString& text);
    bool MultiLine() const { return plain_ != nullptr; }
    // The inner editor that takes the focus and the keys.
    QWidget* Editor() const;

Q_SIGNALS:
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
};

#include "TextBoxW.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <limits>

TextBoxW::TextBoxW(QWidget* parent, bool multiLine) : ControlMembers<QWidget>(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* editor = nullptr;
    if (multiLine) {
        plain_ = new QPlainTextEdit(this);
        plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor = plain_;
    } else {
        line_ = new QLineEdit(this);
        // QLineEdit would cut a longer text at 32,767 characters without a word.
        line_->setMaxLength(std::numeric_limits<int>::max());
        editor = line_;
    }
    // The editor takes the box's whole size, whatever height the form gives it.
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(editor);
    setFocusProxy(editor);
    editor->installEventFilter(this);
}

QString TextBoxW::Text() const
{
    return line_ ? line_->text() : plain_->toPlainText();
}

void TextBoxW::SetText(const QString& text)
{
    if (line_)
        line_->setText(text);
    else
        plain_->setPlainText(text);
}

QString TextBoxW::CueBanner() const
{
    return line_ ? line_->placeholderText() : plain_->placeholderText();
}

void TextBoxW::SetCueBanner(const QString& text)
{
    if (line_)
        line_->setPlaceholderText(text);
    else
        plain_->setPlaceholderText(text);
}

QWidget* TextBoxW::Editor() const
{
    return line_ ? static_cast<QWidget*>(line_) : plain_;
}

bool TextBoxW::eventFilter(QObject* watched, QEvent* event)
{
    // Another window taking over or a context menu opening does not move the focus within the form.
    if (watched == Editor() && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Q_EMIT LostFocus();
    }
    return ControlMembers<QWidget>::eventFilter(watched, event);
}

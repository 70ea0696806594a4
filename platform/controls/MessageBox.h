#pragma once

#include <QString>
#include <functional>

class QLocale;
class QWidget;

namespace messagebox {

// What a box was asked to show; tests see every box through an observer instead of a window.
struct Request {
    QString prompt;
    QString title;
    int flags = 0;
    QWidget* owner = nullptr;
    int language = 0;
    int timeoutMs = 0; // 0: waits for the user
};

// A modal box with the icon of the flags (16 stop, 32 question, 48 exclamation, 0 none) and an OK
// button, closing itself after timeoutMs when that is above 0. Returns 1 (OK), or 32000 when it
// closed itself.
int MessageBoxTimeout(QWidget* owner, const QString& prompt, const QString& title, int flags, int language,
                      int timeoutMs);

// The pack's Unicode message box: modal, no time-out; an empty title shows the application title.
int UnicodeMsgBox(const QString& prompt, int buttons = 0, const QString& title = {});

// The language identifier of the current input locale, as a Windows language id (0x0804 for
// Simplified Chinese, 0x0409 for US English).
int KeyboardLayoutLanguage();
// The Windows language id of a locale: a small table of common languages, else US English.
int LanguageIdOf(const QLocale& locale);

// While an observer is set, boxes are handed to it and not shown; it returns the box's result.
using Observer = std::function<int(const Request&)>;
void SetObserver(Observer observer);

} // namespace messagebox

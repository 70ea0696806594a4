/*
 * Turns a request for a message box into a modal Qt box and translates the button pressed into the
 * platform's numeric result. Both entry points fill a Request and pass it to Show, which first
 * offers it to the observer and builds a box only when none is set. The low hex digit of the flags
 * picks the buttons and the next digit the icon, while the language id decides the button texts.
 * The observer is one process-wide value without a lock.
 */
#include "MessageBox.h"

#include "ActiveForm.h"
#include "Application.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <array>

namespace messagebox {
namespace {

// Cannot be mistaken for a button: Qt's standard button values are single bits, while 32000 is
// 0x7D00 with several bits set.
constexpr int TimedOutResult = 32000;

// Returns a reference so that SetObserver can replace the stored function. It starts empty, which
// Show reads as no observer.
Observer& CurrentObserver()
{
    static Observer observer;
    return observer;
}

QMessageBox::Icon IconOf(int flags)
{
    // Flags of 52 (0x34) give 0x30, or 48, here and so the warning icon; the remaining 4 makes
    // ButtonsOf choose Yes and No.
    switch (flags & 0xF0) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons of the low four bits of the flags, each with the result the platform gives it.
struct ButtonChoice {
    QMessageBox::StandardButton button;
    int result;
};

// The order matters, because Show makes the first entry the default button. Values without a case,
// 0 among them, get a lone OK, so the list is never empty.
QList<ButtonChoice> ButtonsOf(int flags)
{
    constexpr ButtonChoice ok{QMessageBox::Ok, 1}, cancel{QMessageBox::Cancel, 2}, abort{QMessageBox::Abort, 3},
        retry{QMessageBox::Retry, 4}, ignore{QMessageBox::Ignore, 5}, yes{QMessageBox::Yes, 6},
        no{QMessageBox::No, 7};
    switch (flags & 0x0F) {
    case 1:
        return {ok, cancel};
    case 2:
        return {abort, retry, ignore};
    case 3:
        return {yes, no, cancel};
    case 4:
        return {yes, no};
    case 5:
        return {retry, cancel};
    default:
        return {ok};
    }
}

// Button texts in the box's language; Chinese boxes say 确定 where others say OK.
void ApplyLanguage(QMessageBox& box, int language)
{
    constexpr int PrimaryChinese = 0x04;
    // The low ten bits hold the primary language: 0x0804 and 0x0C04 both reduce to 0x04, so every
    // Chinese region gets the same texts.
    if ((language & 0x3FF) != PrimaryChinese)
        return;
    const std::array<std::pair<QMessageBox::StandardButton, QString>, 7> texts{{
        {QMessageBox::Ok, QStringLiteral("确定")},
        {QMessageBox::Cancel, QStringLiteral("取消")},
        {QMessageBox::Abort, QStringLiteral("中止")},
        {QMessageBox::Retry, QStringLiteral("重试")},
        {QMessageBox::Ignore, QStringLiteral("忽略")},
        {QMessageBox::Yes, QStringLiteral("是")},
        {QMessageBox::No, QStringLiteral("否")},
    }};
    for (const auto& [which, text] : texts) {
        // Null for a button the box does not have, so this must run after the buttons are added.
        if (QAbstractButton* button = box.button(which))
            button->setText(text);
    }
}

int Show(const Request& request)
{
    // The observer's return value goes back unchanged, and the time-out is left to it.
    if (const Observer& observer = CurrentObserver())
        return observer(request);

    QMessageBox box(IconOf(request.flags), request.title, request.prompt, QMessageBox::NoButton, request.owner);
    const QList<ButtonChoice> choices = ButtonsOf(request.flags);
    for (const ButtonChoice& choice : choices)
        box.addButton(choice.button);
    box.setDefaultButton(choices.first().button);
    ApplyLanguage(box, request.language);
    // With the box as context object, Qt drops the timer call once the box is destroyed, so the
    // captured reference cannot outlive it.
    if (request.timeoutMs > 0)
        QTimer::singleShot(request.timeoutMs, &box, [&box] { box.done(TimedOutResult); });

    // Yields Qt's value for the pressed button, not the platform's, or the number the timer passed
    // to done.
    const int answer = box.exec();
    if (answer == TimedOutResult)
        return TimedOutResult;
    for (const ButtonChoice& choice : choices) {
        if (choice.button == answer)
            return choice.result;
    }
    // Closed by Escape or the window's close button: the platform reports the cancel button, or OK
    // when the box has only that.
    return choices.size() == 1 ? choices.first().result : 2;
}

struct LanguageRow {
    QLocale::Language language;
    QLocale::Territory territory;
    int id;
};

// The first row of a language is its default when the territory has no row of its own.
constexpr LanguageRow LanguageRows[] = {
    {QLocale::Chinese, QLocale::China, 0x0804},
    {QLocale::Chinese, QLocale::Taiwan, 0x0404},
    {QLocale::Chinese, QLocale::HongKong, 0x0C04},
    {QLocale::Chinese, QLocale::Singapore, 0x1004},
    {QLocale::Chinese, QLocale::Macao, 0x1404},
    {QLocale::English, QLocale::UnitedStates, 0x0409},
    {QLocale::English, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::Australia, 0x0C09},
    {QLocale::English, QLocale::Canada, 0x1009},
    {QLocale::Japanese, QLocale::Japan, 0x0411},
    {QLocale::Korean, QLocale::SouthKorea, 0x0412},
    {QLocale::German, QLocale::Germany, 0x0407},
    {QLocale::German, QLocale::Austria, 0x0C07},
    {QLocale::German, QLocale::Switzerland, 0x0807},
    {QLocale::French, QLocale::France, 0x040C},
    {QLocale::French, QLocale::Canada, 0x0C0C},
    {QLocale::Spanish, QLocale::Spain, 0x0C0A},
    {QLocale::Spanish, QLocale::Mexico, 0x080A},
    {QLocale::Italian, QLocale::Italy, 0x0410},
    {QLocale::Portuguese, QLocale::Brazil, 0x0416},
    {QLocale::Portuguese, QLocale::Portugal, 0x0816},
    {QLocale::Russian, QLocale::Russia, 0x0419},
    {QLocale::Dutch, QLocale::Netherlands, 0x0413},
    {QLocale::Polish, QLocale::Poland, 0x0415},
    {QLocale::Turkish, QLocale::Turkey, 0x041F},
    {QLocale::Vietnamese, QLocale::Vietnam, 0x042A},
    {QLocale::Thai, QLocale::Thailand, 0x041E},
};

} // namespace

int LanguageIdOf(const QLocale& locale)
{
    QLocale::Territory territory = locale.territory();
    // A traditional-script Chinese locale without a territory of its own reads as Taiwan's.
    if (locale.language() == QLocale::Chinese && territory == QLocale::AnyTerritory)
        territory = locale.script() == QLocale::TraditionalChineseScript ? QLocale::Taiwan : QLocale::China;
    const LanguageRow* fallback = nullptr;
    for (const LanguageRow& row : LanguageRows) {
        if (row.language != locale.language())
            continue;
        if (row.territory == territory)
            return row.id;
        // Kept while the search goes on, since a later row may match the territory exactly. German
        // in Luxembourg ends with Germany's 0x0407; Swedish matches no row and gets 0x0409.
        if (!fallback)
            fallback = &row;
    }
    return fallback ? fallback->id : 0x0409;
}

int MessageBoxTimeout(QWidget* owner, const QString& prompt, const QString& title, int flags, int language,
                      int timeoutMs)
{
    // The title is passed on as given, so an empty one is not replaced here as it is in
    // UnicodeMsgBox.
    return Show(Request{prompt, title, flags, owner, language, timeoutMs});
}

int UnicodeMsgBox(const QString& prompt, int buttons, const QString& title)
{
    // The owner is looked up at the moment of the call and is null when no window of the program
    // is active.
    return Show(Request{prompt, title.isEmpty() ? runtime::AppTitle() : title, buttons, controls::ActiveForm(),
                        KeyboardLayoutLanguage(), 0});
}

int KeyboardLayoutLanguage()
{
    const QInputMethod* inputMethod = QGuiApplication::inputMethod();
    return LanguageIdOf(inputMethod ? inputMethod->locale() : QLocale::system());
}

void SetObserver(Observer observer)
{
    // Replaces the previous observer; passing an empty function brings the real boxes back.
    CurrentObserver() = std::move(observer);
}

} // namespace messagebox

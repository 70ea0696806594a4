#include "MsgBoxTimeout.h"

#include "ActiveForm.h"
#include "Application.h"
#include "MessageBox.h"

namespace querybar {

int MsgBoxTimeout(const QString& prompt, int flags, const QString& title, int timeoutMs, int language,
                  QWidget* owner)
{
    if (!owner)
        owner = controls::ActiveForm();
    const QString caption = title.isEmpty() ? runtime::AppTitle() : title;
    if (language == 0)
        language = messagebox::KeyboardLayoutLanguage();
    return messagebox::MessageBoxTimeout(owner, prompt, caption, flags, language, timeoutMs);
}

} // namespace querybar

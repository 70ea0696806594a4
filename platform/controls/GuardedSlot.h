#pragma once

#include "Error.h"
#include "MessageBox.h"

#include <QString>
#include <exception>
#include <utility>

namespace controls {

// Wraps a handler connected to a Qt signal: an exception must not leave a slot (it would end the
// program), so a failure is shown to the user with its number and description instead.
template <typename Handler>
auto GuardedSlot(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (const runtime::Error& e) {
            messagebox::UnicodeMsgBox(QStringLiteral("错误 %1：%2").arg(e.Number()).arg(e.Description()), 16);
        } catch (const std::exception& e) {
            messagebox::UnicodeMsgBox(QStringLiteral("错误：") + QString::fromUtf8(e.what()), 16);
        } catch (...) {
            messagebox::UnicodeMsgBox(QStringLiteral("未知错误"), 16);
        }
    };
}

// Runs one step of a handler whose steps are guarded each on its own: a failing step is skipped
// without a message.
template <typename Step>
void SkipOnFailure(Step step)
{
    try {
        step();
    } catch (const runtime::Error&) {
    } catch (const std::exception&) {
    }
}

} // namespace controls

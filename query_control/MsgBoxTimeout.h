#pragma once

#include <QString>

class QWidget;

namespace querybar {

int MsgBoxTimeout(const QString& prompt, int flags, const QString& title, int timeoutMs, int language = 0,
                  QWidget* owner = nullptr);

} // namespace querybar

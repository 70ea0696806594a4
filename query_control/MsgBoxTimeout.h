/*
 * Shows a message box with a timeout and fills in omitted arguments.
 */
#pragma once

#include <QString>

class QWidget;

int MsgBoxTimeout(const QString& prompt, int flags, const QString& title, int timeoutMs, int language = 0,
                  QWidget* owner = nullptr);

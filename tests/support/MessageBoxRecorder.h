#pragma once

#include "MessageBox.h"

#include <QStringList>
#include <vector>

// Sees every message box that the code under test asks for, answering each at once with answer,
// while it lives.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int answer = 1) : answer(answer)
    {
        messagebox::SetObserver([this](const messagebox::Request& request) {
            boxes.push_back(request);
            return this->answer;
        });
    }
    ~MessageBoxRecorder() { messagebox::SetObserver(nullptr); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    QStringList Prompts() const
    {
        QStringList prompts;
        for (const messagebox::Request& box : boxes)
            prompts.append(box.prompt);
        return prompts;
    }

    std::vector<messagebox::Request> boxes;
    int answer;
};

#pragma once

#include "MessageBox.h"

#include <vector>

// Sees every message box that the code under test asks for, answering each at once, while it lives.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int answer = 1)
    {
        messagebox::SetObserver([this, answer](const messagebox::Request& request) {
            boxes.push_back(request);
            return answer;
        });
    }
    ~MessageBoxRecorder() { messagebox::SetObserver(nullptr); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<messagebox::Request> boxes;
};

#pragma once

#include <QString>

namespace querybar {

// Trims blanks (U+0020) at both ends and nothing else: tabs and line breaks stay.
inline QString TrimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

} // namespace querybar

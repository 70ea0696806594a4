/*
 * Turns raw fuzzer bytes into text for the harnesses, and ends the process with a printable report
 * when one of their rules fails.
 */
#include "FuzzText.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

QString TextFromBytes(std::string_view bytes)
{
    QString text;
    size_t runStart = 0;
    const auto flushRun = [&](size_t end) {
        text += QString::fromUtf8(bytes.data() + runStart, qsizetype(end - runStart));
    };
    size_t i = 0;
    while (i < bytes.size()) {
        // An 0xFE with fewer than two bytes after it is no escape: it stays in the run, and
        // fromUtf8 decodes it to U+FFFD. The bytes FE 00 E0 give U+E000.
        if (uint8_t(bytes[i]) == 0xFE && i + 2 < bytes.size()) {
            flushRun(i);
            text += QChar(char16_t(uint8_t(bytes[i + 1]) | (uint8_t(bytes[i + 2]) << 8)));
            i += 3;
            runStart = i;
        } else {
            ++i;
        }
    }
    flushRun(bytes.size());
    return text;
}

void Fail(const char* rule, const QString& input)
{
    std::fprintf(stderr, "rule broken: %s\ninput (UTF-16 escaped): ", rule);
    for (const QChar c : input) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F)
            std::fputc(int(u), stderr);
        else
            std::fprintf(stderr, "\\u%04X", unsigned(u));
    }
    std::fputc('\n', stderr);
    std::abort();
}

} // namespace fuzz

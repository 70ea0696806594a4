#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// The fuzzer's bytes as text: UTF-8, except that the byte 0xFE followed by two bytes stands for the
// one UTF-16 code unit they give (little-endian), so that seeds stay readable while any code unit,
// lone surrogates and NUL included, can still be reached.
QString TextFromBytes(std::string_view bytes);
inline QString TextFromBytes(const uint8_t* data, size_t size)
{
    return TextFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
}

// Stops the process with the failed rule and the input shown, so that libFuzzer saves the input.
[[noreturn]] void Fail(const char* rule, const QString& input);

} // namespace fuzz

#define FUZZ_CHECK(condition, input) \
    do { \
        if (!(condition)) \
            ::fuzz::Fail(#condition, input); \
    } while (false)

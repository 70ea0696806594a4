#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// A checksum of a result's values in order, computed the same way by every side of a comparison:
// integers (booleans as 0 or 1) by value, reals by their bits, texts by their UTF-8 bytes (dates as
// "yyyy-mm-dd hh:mm:ss"), Nulls as a mark of their own.
class Checksum {
public:
    void Null() { Mark(0); }
    void Integer(int64_t value)
    {
        Mark(1);
        Bytes(&value, sizeof value);
    }
    void Real(double value)
    {
        Mark(2);
        Bytes(&value, sizeof value);
    }
    void Text(const char* text, size_t length)
    {
        Mark(3);
        const uint64_t size = length;
        Bytes(&size, sizeof size);
        Bytes(text, length);
    }
    void EndRow() { ++rows_; }

    // The line a verifying run prints last; the parent compares it between the two sides.
    void Print() const
    {
        std::printf("rows %llu cells %llu checksum %016llx\n", static_cast<unsigned long long>(rows_),
                    static_cast<unsigned long long>(cells_), static_cast<unsigned long long>(hash_));
        std::fflush(stdout);
    }

private:
    void Mark(unsigned char kind)
    {
        ++cells_;
        Bytes(&kind, 1);
    }
    void Bytes(const void* data, size_t length)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < length; ++i)
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ULL;
    }

    uint64_t hash_ = 0xcbf29ce484222325ULL;
    uint64_t rows_ = 0;
    uint64_t cells_ = 0;
};

// Whether this run is the one that checks values (the parent sets it on the warm-up pair).
inline bool Verifying()
{
    const char* flag = std::getenv("BENCH_VERIFY");
    return flag && *flag == '1';
}

} // namespace bench

#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace bench {

// The compact store of the references: one flat array of 16-byte slots (kind, length, and an
// integer, a double or an offset) and one byte buffer that every text is appended to. Both grow with
// realloc, which moves large blocks by remapping pages instead of copying them.
class CompactStore {
public:
    enum Kind : uint8_t { Null, Integer, Real, Text, Raw };
    struct Slot {
        uint8_t kind;
        uint32_t length;
        union {
            int64_t integer;
            double real;
            uint64_t offset;
        };
    };
    static_assert(sizeof(Slot) == 16);

    CompactStore() = default;
    CompactStore(const CompactStore&) = delete;
    CompactStore& operator=(const CompactStore&) = delete;
    ~CompactStore()
    {
        std::free(slots_);
        std::free(bytes_);
    }

    void AddNull() { NewSlot(Null, 0).integer = 0; }
    void AddInteger(int64_t value) { NewSlot(Integer, 0).integer = value; }
    void AddReal(double value) { NewSlot(Real, 0).real = value; }
    // kind Text for UTF-8 (or UTF-16, as the source gave it), Raw for other bytes.
    void AddBytes(Kind kind, const void* data, size_t length)
    {
        Grow(reinterpret_cast<void*&>(bytes_), byteCapacity_, byteCount_ + length, 1);
        std::memcpy(bytes_ + byteCount_, data, length);
        NewSlot(kind, uint32_t(length)).offset = byteCount_;
        byteCount_ += length;
    }

    size_t SlotCount() const { return slotCount_; }
    const Slot& At(size_t i) const { return slots_[i]; }
    const char* BytesOf(const Slot& slot) const { return bytes_ + slot.offset; }

private:
    Slot& NewSlot(Kind kind, uint32_t length)
    {
        Grow(reinterpret_cast<void*&>(slots_), slotCapacity_, slotCount_ + 1, sizeof(Slot));
        Slot& slot = slots_[slotCount_++];
        slot.kind = kind;
        slot.length = length;
        return slot;
    }
    static void Grow(void*& block, size_t& capacity, size_t needed, size_t unit)
    {
        if (needed <= capacity)
            return;
        size_t next = capacity ? capacity * 2 : 4096;
        while (next < needed)
            next *= 2;
        void* grown = std::realloc(block, next * unit);
        if (!grown)
            throw std::bad_alloc();
        block = grown;
        capacity = next;
    }

    Slot* slots_ = nullptr;
    size_t slotCount_ = 0, slotCapacity_ = 0;
    char* bytes_ = nullptr;
    size_t byteCount_ = 0, byteCapacity_ = 0;
};

} // namespace bench

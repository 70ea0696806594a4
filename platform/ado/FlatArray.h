#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace ado {

// A growing array of plain values that grows with realloc: a large block grows by remapping its
// pages rather than by copying them, and capacity not yet written takes no memory.
template <typename T>
class FlatArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    FlatArray() = default;
    FlatArray(const FlatArray& other) { Append(other.data_, other.size_); }
    FlatArray(FlatArray&& other) noexcept { Swap(other); }
    FlatArray& operator=(FlatArray other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~FlatArray() { std::free(data_); }

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }

    void reserve(size_t count)
    {
        if (count <= capacity_)
            return;
        T* grown = static_cast<T*>(std::realloc(data_, count * sizeof(T)));
        if (!grown)
            throw std::bad_alloc();
        data_ = grown;
        capacity_ = count;
    }
    void push_back(const T& value)
    {
        if (size_ == capacity_)
            Grow(size_ + 1);
        data_[size_++] = value;
    }
    // Room for count more values at the end, not yet written; returns where they go.
    T* Extend(size_t count)
    {
        if (size_ + count > capacity_)
            Grow(size_ + count);
        T* start = data_ + size_;
        size_ += count;
        return start;
    }
    void Append(const T* values, size_t count)
    {
        if (count > 0)
            std::memcpy(Extend(count), values, count * sizeof(T));
    }
    // Drops values from the end.
    void Truncate(size_t size) { size_ = size < size_ ? size : size_; }

private:
    void Grow(size_t needed)
    {
        size_t next = capacity_ ? capacity_ * 2 : 16;
        while (next < needed)
            next *= 2;
        reserve(next);
    }
    void Swap(FlatArray& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

} // namespace ado

// The game's own record array: a pointer to records and their count, replaced whole by
// allocate(n) and emptied by release(). The compiled file formats (animations, levels, menus,
// upgrades) keep their sections in it. Copying an array copies its records (a deep copy), so
// two arrays never share, and never free twice, the same records.
#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/types.h"

template <class T>
class AreaArray {
public:
    AreaArray() = default;
    ~AreaArray() { release(); }

    AreaArray(const AreaArray& other) { copyFrom(other); }
    AreaArray& operator=(const AreaArray& other) {
        if (this != &other) {
            AreaArray copy(other);
            swap(copy);
        }
        return *this;
    }
    AreaArray(AreaArray&& other) noexcept { swap(other); }
    AreaArray& operator=(AreaArray&& other) noexcept {
        if (this != &other) {
            release();
            swap(other);
        }
        return *this;
    }

    /// Frees the current records, then makes n default records (none for n = 0).
    void allocate(u32 n) {
        release();
        if (n == 0) return;
        records_ = new T[n]();
        count_ = n;
    }

    /// Frees every record; the count becomes 0.
    void release() {
        delete[] records_;
        records_ = nullptr;
        count_ = 0;
    }

    /// The number of records.
    u32 count() const { return count_; }
    bool empty() const { return count_ == 0; }

    /// Record i; i must be below count().
    T& operator[](u32 i) { return records_[i]; }
    const T& operator[](u32 i) const { return records_[i]; }

    /// Record i, or null when i lies outside the array (any sign).
    T* at(s64 i) { return i >= 0 && i < static_cast<s64>(count_) ? records_ + i : nullptr; }
    const T* at(s64 i) const { return i >= 0 && i < static_cast<s64>(count_) ? records_ + i : nullptr; }

    T* data() { return records_; }
    const T* data() const { return records_; }
    T* begin() { return records_; }
    T* end() { return records_ + count_; }
    const T* begin() const { return records_; }
    const T* end() const { return records_ + count_; }

    void swap(AreaArray& other) noexcept {
        std::swap(records_, other.records_);
        std::swap(count_, other.count_);
    }

private:
    T* records_ = nullptr;
    u32 count_ = 0;

    void copyFrom(const AreaArray& other) {
        if (other.count_ == 0) return;
        T* copy = new T[other.count_]();
        try {
            for (u32 i = 0; i < other.count_; ++i) copy[i] = other.records_[i];
        } catch (...) {
            delete[] copy;
            throw;
        }
        records_ = copy;
        count_ = other.count_;
    }
};

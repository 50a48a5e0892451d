// The writer side of the game's binary readers: a growing byte buffer with big-endian typed
// values, raw blocks copied as they are (the fixed-layout records, which the readers take as
// stored, so little-endian on this machine) and the aligned string record. Every format
// writer in tools/formats builds its bytes with it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/types.h"

class ByteWriter {
public:
    /// Appends one byte.
    void u8(::u8 v);
    /// Appends a big-endian u16 (what readU16 takes back).
    void u16(::u16 v);
    /// Appends a big-endian u32 (what readU32 takes back).
    void u32(::u32 v);
    void s8(::s8 v) { u8(static_cast<::u8>(v)); }
    void s16(::s16 v) { u16(static_cast<::u16>(v)); }
    void s32(::s32 v) { u32(static_cast<::u32>(v)); }
    /// Appends the float's 32 bits big-endian (what readFloat takes back).
    void f32(float v);
    /// Same as f32.
    void float32(float v) { f32(v); }

    /// Appends n bytes exactly as they are in memory (read back with Reader::read).
    void raw(const void* data, size_t n);
    /// Appends a u32 in little-endian order (a field of a raw record, or a string length).
    void u32le(::u32 v);
    /// Appends a float's 32 bits in little-endian order (a field of a raw record).
    void f32le(float v);
    /// Appends n zero bytes.
    void zeros(size_t n);
    /// Appends zero bytes until the size is a multiple of `alignment`.
    void padTo(size_t alignment);

    /// Appends one string record: u32 little-endian length L (the bytes plus the terminating
    /// 0), the bytes, 0, and zero padding so that L plus padding is a multiple of 4.
    void alignedString(std::string_view text);

    /// Overwrites the big-endian u32 at `offset` (a count known only later). The offset must
    /// lie at least 4 bytes before the end.
    void patchU32(size_t offset, ::u32 v);
    /// Overwrites the little-endian u32 at `offset`.
    void patchU32le(size_t offset, ::u32 v);

    /// Bytes written so far.
    size_t size() const { return buffer.size(); }
    /// The bytes written so far.
    const std::vector<::u8>& bytes() const { return buffer; }
    /// Hands the bytes over and leaves the writer empty.
    std::vector<::u8> take() { return std::move(buffer); }

private:
    std::vector<::u8> buffer;
};

/// The size of a string record holding `textLength` bytes of text: 4 + L + padding.
size_t alignedStringSize(size_t textLength);

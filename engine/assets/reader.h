// In-memory binary readers for the game's own formats, and the toolkit every format reader
// shares. Typed values are big-endian; raw blocks (whole fixed-layout records and the raw
// fields read with readRaw*) are stored little-endian. Reading past the end throws the text
// "Data does not exist"; a string record of length 0 throws "Invalid Data". Both are thrown as
// plain `const char*`. The toolkit holds the byte-order decoders, the align-to-4 step and the
// record-count guard, so each format reader states only its layout.
#pragma once

#include <cstring>
#include <string>

#include "engine/core/types.h"

namespace FS {

/// Thrown (as const char*) by every read or seek that would pass the end of the data. The
/// texts are arrays, so each has one address in the program and may be compared as pointers.
inline constexpr char kDataDoesNotExist[] = "Data does not exist";
/// Thrown (as const char*) by a string record whose length field is 0.
inline constexpr char kInvalidData[] = "Invalid Data";

/// The abstract reader.
class Reader {
public:
    virtual ~Reader() = default;
    /// Does nothing in every reader; it keeps the operations in their fixed order.
    virtual void reserved() {}
    /// The next byte; throws kDataDoesNotExist at the end.
    virtual u8 readU8() = 0;
    /// The next two bytes, big-endian; throws kDataDoesNotExist when fewer are left.
    virtual u16 readU16() = 0;
    /// The next four bytes, big-endian; throws kDataDoesNotExist when fewer are left.
    virtual u32 readU32() = 0;
    /// readU8's bits as a signed value.
    virtual s8 readS8() { return static_cast<s8>(readU8()); }
    /// readU16's bits as a signed value.
    virtual s16 readS16() { return static_cast<s16>(readU16()); }
    /// readU32's bits as a signed value.
    virtual s32 readS32() { return static_cast<s32>(readU32()); }
    /// readU32's bits as an IEEE single (floats are stored big-endian too).
    virtual float readFloat();
    /// Copies n bytes as stored; throws without moving when fewer than n bytes are left.
    virtual void read(void* destination, u32 n) = 0;
    /// Moves to an absolute offset; throws when it lies past the end.
    virtual void seek(u32 offset) = 0;
    /// The offset of the next byte to read.
    virtual u32 tell() = 0;
    /// The number of bytes held.
    virtual u32 size() = 0;

    /// Bytes between the position and the end.
    u32 remaining() { return tell() < size() ? size() - tell() : 0; }
};

/// A reader over one block of memory.
class ReaderBuffer : public Reader {
public:
    ReaderBuffer() = default;
    /// Reads `size` bytes at `data`; copies them when `copy` is set, else borrows them.
    ReaderBuffer(const void* data, u32 size, bool copy);
    ~ReaderBuffer() override;
    ReaderBuffer(const ReaderBuffer&) = delete;
    ReaderBuffer& operator=(const ReaderBuffer&) = delete;

    u8 readU8() override;
    u16 readU16() override;
    u32 readU32() override;
    void read(void* destination, u32 n) override;
    void seek(u32 offset) override;
    u32 tell() override { return position; }
    u32 size() override { return size_; }

    /// The bytes read (with a 0 after them when the reader made its own copy).
    const u8* bytes() const { return data; }

protected:
    bool owns = false;
    u8* data = nullptr;
    u32 size_ = 0;
    u32 position = 0;

    void take(const void* source, u32 n);
};

/// A reader filled from one member of the data archive. A missing member prints
/// "file doesn't exist: '<path>'" and leaves the reader empty.
class ReaderFile : public ReaderBuffer {
public:
    explicit ReaderFile(const char* path);
};

/// Reads one string record (u32 little-endian length L including the terminating 0, the
/// bytes, padding to a multiple of 4) and returns the bytes it took (4 + L + the padding that
/// was there). Padding that would lie past the end is simply absent: a last record of the data
/// may end with its terminator. Throws kInvalidData for L = 0 and kDataDoesNotExist, before
/// allocating, when the text or its terminator runs past the end; `out` is left as it was then.
u32 readString(std::string& out, Reader& reader);

// ---- Byte order over memory -------------------------------------------------------------

/// The two bytes at `p`, little-endian.
constexpr u16 loadU16LE(const u8* p) { return static_cast<u16>(p[0] | (p[1] << 8)); }
/// The four bytes at `p`, little-endian.
constexpr u32 loadU32LE(const u8* p) { return u32{p[0]} | (u32{p[1]} << 8) | (u32{p[2]} << 16) | (u32{p[3]} << 24); }
/// The two bytes at `p`, big-endian (first byte most significant).
constexpr u16 loadU16BE(const u8* p) { return static_cast<u16>((p[0] << 8) | p[1]); }
/// The four bytes at `p`, big-endian.
constexpr u32 loadU32BE(const u8* p) { return (u32{p[0]} << 24) | (u32{p[1]} << 16) | (u32{p[2]} << 8) | u32{p[3]}; }
/// loadU16LE's bits as a signed value.
constexpr s16 loadS16LE(const u8* p) { return static_cast<s16>(loadU16LE(p)); }
/// loadU32LE's bits as a signed value.
constexpr s32 loadS32LE(const u8* p) { return static_cast<s32>(loadU32LE(p)); }
/// loadU32LE's bits as an IEEE single.
inline float loadF32LE(const u8* p) {
    const u32 bits = loadU32LE(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// ---- Raw fields through a reader ----------------------------------------------------------

/// Four bytes read as a raw block (reader.read), little-endian; throws like read.
u32 readRawU32(Reader& reader);
/// readRawU32's bits as a signed value.
s32 readRawS32(Reader& reader);
/// readRawU32's bits as an IEEE single.
float readRawF32(Reader& reader);

// ---- Alignment and record counts ----------------------------------------------------------

/// The first multiple of 4 at or after `offset` (in 64 bits, so no offset near 4 GB wraps).
constexpr u64 alignedTo4(u64 offset) { return (offset + 3) & ~u64{3}; }

/// Moves to the next multiple of 4 counted from the start of the data (stays put when already
/// there). Throws kDataDoesNotExist, without moving, when that offset lies past the end.
void alignTo4(Reader& reader);

/// Whether `count` records of `recordSize` bytes each fit in `bytesLeft`; exact for every
/// value (no product is formed that could wrap).
constexpr bool countFits(u64 count, u64 recordSize, u64 bytesLeft) {
    return recordSize == 0 || count <= bytesLeft / recordSize;
}

/// Throws kDataDoesNotExist unless `count` records of at least `recordSize` bytes each fit in
/// the bytes left, so a damaged count never makes a reader allocate more than the data holds.
void checkCount(Reader& reader, u64 count, u64 recordSize);

/// Reads a record count (a raw u32) and checks it as checkCount does.
u32 readCount(Reader& reader, u64 recordSize);

} // namespace FS

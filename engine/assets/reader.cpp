#include "engine/assets/reader.h"

#include <cstdio>
#include <cstring>

#include "engine/assets/archive.h"

namespace FS {

float Reader::readFloat() {
    const u32 bits = readU32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

ReaderBuffer::ReaderBuffer(const void* source, u32 n, bool copy) {
    if (copy) {
        take(source, n);
    } else {
        data = static_cast<u8*>(const_cast<void*>(source));
        size_ = n;
    }
}

ReaderBuffer::~ReaderBuffer() {
    if (owns) delete[] data;
}

void ReaderBuffer::take(const void* source, u32 n) {
    data = new u8[static_cast<size_t>(n) + 1];
    if (n) std::memcpy(data, source, n);
    data[n] = 0;
    size_ = n;
    owns = true;
}

u8 ReaderBuffer::readU8() {
    u8 b[1];
    read(b, 1);
    return b[0];
}

u16 ReaderBuffer::readU16() {
    u8 b[2];
    read(b, 2);
    return static_cast<u16>((b[0] << 8) | b[1]);
}

u32 ReaderBuffer::readU32() {
    u8 b[4];
    read(b, 4);
    return (u32{b[0]} << 24) | (u32{b[1]} << 16) | (u32{b[2]} << 8) | u32{b[3]};
}

void ReaderBuffer::read(void* destination, u32 n) {
    if (n > size_ - position) throw kDataDoesNotExist;
    if (n) std::memcpy(destination, data + position, n);
    position += n;
}

void ReaderBuffer::seek(u32 offset) {
    if (offset > size_) throw kDataDoesNotExist;
    position = offset;
}

ReaderFile::ReaderFile(const char* path) {
    if (path[0] == '.' && path[1] == '/') path += 2;
    const u8* bytes = getFileData(path);
    if (!bytes) {
        std::printf("file doesn't exist: '%s'\n", path);
        return;
    }
    take(bytes, sharedFileData->size);
}

u32 readString(std::string& out, Reader& reader) {
    u8 raw[4];
    reader.read(raw, 4);
    // The length is stored little-endian, as a raw field, not as a typed value.
    const u32 length = u32{raw[0]} | (u32{raw[1]} << 8) | (u32{raw[2]} << 16) | (u32{raw[3]} << 24);
    if (length == 0) throw kInvalidData;
    const u64 position = reader.tell();
    const u64 end = reader.size();
    const u64 padding = (4 - length % 4) % 4;
    // Text, terminator and padding must all be there before anything is allocated; 64-bit
    // sums, so a length near 4 GB cannot wrap past the check.
    if (position > end || position + length + padding > end) throw kDataDoesNotExist;
    out.assign(length - 1, '\0');
    if (length > 1) reader.read(out.data(), length - 1);
    // The stored terminator is skipped with the padding: the string keeps its own.
    reader.seek(static_cast<u32>(position + length + padding));
    return static_cast<u32>(4 + length + padding);
}

} // namespace FS

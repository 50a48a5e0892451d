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
    return loadU16BE(b);
}

u32 ReaderBuffer::readU32() {
    u8 b[4];
    read(b, 4);
    return loadU32BE(b);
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
    // The length is stored little-endian, as a raw field, not as a typed value.
    const u32 length = readRawU32(reader);
    if (length == 0) throw kInvalidData;
    const u64 position = reader.tell();
    const u64 end = reader.size();
    // Text and terminator must be there before anything is allocated; 64-bit sums, so a
    // length near 4 GB cannot wrap past the check.
    if (position > end || position + length > end) throw kDataDoesNotExist;
    out.assign(length - 1, '\0');
    if (length > 1) reader.read(out.data(), length - 1);
    // The stored terminator is skipped with the padding (the string keeps its own). Padding
    // past the end is absent, not missing: the record then ends at the end of the data.
    const u64 padding = (4 - length % 4) % 4;
    const u64 next = position + length + padding < end ? position + length + padding : end;
    reader.seek(static_cast<u32>(next));
    return static_cast<u32>(4 + (next - position));
}

u32 readRawU32(Reader& reader) {
    u8 raw[4];
    reader.read(raw, 4);
    return loadU32LE(raw);
}

s32 readRawS32(Reader& reader) { return static_cast<s32>(readRawU32(reader)); }

float readRawF32(Reader& reader) {
    const u32 bits = readRawU32(reader);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void alignTo4(Reader& reader) {
    const u64 at = reader.tell();
    const u64 next = alignedTo4(at);
    if (next > reader.size()) throw kDataDoesNotExist;
    if (next != at) reader.seek(static_cast<u32>(next));
}

void checkCount(Reader& reader, u64 count, u64 recordSize) {
    if (!countFits(count, recordSize, reader.remaining())) throw kDataDoesNotExist;
}

u32 readCount(Reader& reader, u64 recordSize) {
    const u32 count = readRawU32(reader);
    checkCount(reader, count, recordSize);
    return count;
}

} // namespace FS

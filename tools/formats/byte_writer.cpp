/*
 * Appends numbers, blocks and string records to one growing buffer, taking each number apart by
 * shifts so that the byte order does not depend on the machine. Appending never touches earlier
 * bytes; the patch functions overwrite in place and throw if the four bytes are not there yet.
 */
#include "tools/formats/byte_writer.h"

#include <cstring>
#include <stdexcept>

void ByteWriter::u8(::u8 v) { buffer.push_back(v); }

void ByteWriter::u16(::u16 v) {
    buffer.push_back(static_cast<::u8>(v >> 8));
    buffer.push_back(static_cast<::u8>(v));
}

void ByteWriter::u32(::u32 v) {
    buffer.push_back(static_cast<::u8>(v >> 24));
    buffer.push_back(static_cast<::u8>(v >> 16));
    buffer.push_back(static_cast<::u8>(v >> 8));
    buffer.push_back(static_cast<::u8>(v));
}

void ByteWriter::f32(float v) {
    ::u32 bits;
    // Copies the bit pattern, since a cast would convert the value. 1.0f is 0x3F800000 and is
    // stored as 3F 80 00 00.
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void ByteWriter::raw(const void* data, size_t n) {
    const auto* p = static_cast<const ::u8*>(data);
    buffer.insert(buffer.end(), p, p + n);
}

void ByteWriter::u32le(::u32 v) {
    buffer.push_back(static_cast<::u8>(v));
    buffer.push_back(static_cast<::u8>(v >> 8));
    buffer.push_back(static_cast<::u8>(v >> 16));
    buffer.push_back(static_cast<::u8>(v >> 24));
}

void ByteWriter::f32le(float v) {
    ::u32 bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32le(bits);
}

void ByteWriter::zeros(size_t n) { buffer.insert(buffer.end(), n, 0); }

void ByteWriter::padTo(size_t alignment) {
    // At size 6 and alignment 4 this adds 2. The outer remainder turns a full 4 into 0 when the
    // size already fits. Alignments 0 and 1 add nothing, and 0 must not reach the division.
    if (alignment > 1) zeros((alignment - buffer.size() % alignment) % alignment);
}

// Must stay in step with alignedString. "abcd" has length 5 with its 0, so 4 + 5 + 3 = 12.
size_t alignedStringSize(size_t textLength) {
    const size_t length = textLength + 1;
    return 4 + length + (4 - length % 4) % 4;
}

void ByteWriter::alignedString(std::string_view text) {
    const size_t length = text.size() + 1;
    if (length > 0xFFFFFFFFu) throw std::length_error("string record longer than 4 GB");
    u32le(static_cast<::u32>(length));
    raw(text.data(), text.size());
    u8(0);
    // Padding depends on the length alone, so a record leaves the buffer aligned only if it
    // started aligned.
    zeros((4 - length % 4) % 4);
}

void ByteWriter::patchU32(size_t offset, ::u32 v) {
    // The first test keeps the subtraction from wrapping. With 10 bytes, offset 6 passes and 7
    // throws.
    if (offset > buffer.size() || buffer.size() - offset < 4) throw std::out_of_range("patchU32 past the end");
    buffer[offset] = static_cast<::u8>(v >> 24);
    buffer[offset + 1] = static_cast<::u8>(v >> 16);
    buffer[offset + 2] = static_cast<::u8>(v >> 8);
    buffer[offset + 3] = static_cast<::u8>(v);
}

void ByteWriter::patchU32le(size_t offset, ::u32 v) {
    if (offset > buffer.size() || buffer.size() - offset < 4) throw std::out_of_range("patchU32le past the end");
    buffer[offset] = static_cast<::u8>(v);
    buffer[offset + 1] = static_cast<::u8>(v >> 8);
    buffer[offset + 2] = static_cast<::u8>(v >> 16);
    buffer[offset + 3] = static_cast<::u8>(v >> 24);
}

// Drives the binary reader over arbitrary bytes: the input is both the data and, read through
// the reader itself, the sequence of operations, so every read, seek and string record meets
// lengths and offsets that point anywhere. Seeks let a short input run for ever, so it gets
// one operation per byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    FS::ReaderBuffer reader(data, static_cast<u32>(size), (size & 1) != 0);
    std::string text;
    u8 block[256];
    try {
        for (size_t step = 0; step < size; ++step) {
            switch (reader.readU8() % 10) {
            case 0: reader.readU16(); break;
            case 1: reader.readU32(); break;
            case 2: reader.readS8(); break;
            case 3: reader.readS16(); break;
            case 4: reader.readFloat(); break;
            case 5: FS::readString(text, reader); break;
            case 6: reader.read(block, reader.readU8()); break;
            case 7: reader.seek(reader.readU32()); break;
            case 8: reader.seek(reader.readU16()); break;
            default: reader.readS32(); break;
            }
        }
    } catch (const char* message) {
        // Both failure texts are the reader's own, never anything else.
        if (message != FS::kDataDoesNotExist && message != FS::kInvalidData) __builtin_trap();
    }
    if (reader.tell() > reader.size()) __builtin_trap();
    return 0;
}

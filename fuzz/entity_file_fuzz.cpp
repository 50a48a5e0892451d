// Feeds arbitrary bytes to the entity id table reader: a damaged table may only throw the
// reader's texts, never crash or allocate more than the file could back.
#include <cstddef>
#include <cstdint>

#include "engine/assets/reader.h"
#include "world/entity/entity_file_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    FS::ReaderBuffer reader(data, static_cast<u32>(size), true);
    EntityFileTable table;
    try {
        readEntityFileTable(reader, table);
    } catch (const char*) {
        return 0;
    }
    return 0;
}

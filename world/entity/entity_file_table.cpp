#include "world/entity/entity_file_table.h"

void readEntityFileTable(FS::Reader& reader, EntityFileTable& table) {
    // Each record takes at least its id (4 bytes) and an empty name record (8 bytes).
    const u32 count = FS::readCount(reader, 12);
    table.allocate(count);
    for (EntityFileRecord& record : table) {
        record.id = FS::readRawU32(reader);
        FS::readString(record.name, reader);
    }
}

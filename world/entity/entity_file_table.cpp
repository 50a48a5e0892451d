#include "world/entity/entity_file_table.h"

void readEntityFileTable(FS::Reader& reader, EntityFileTable& table) {
    u32 count;
    reader.read(&count, 4);
    // Each record takes at least its id and an empty name record (8 bytes).
    if (u64{count} * 12 > reader.remaining()) throw FS::kDataDoesNotExist;
    table.allocate(count);
    for (EntityFileRecord& record : table) {
        reader.read(&record.id, 4);
        FS::readString(record.name, reader);
    }
}

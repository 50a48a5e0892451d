#include "world/entity/entity_file_table.h"

void readEntityFileTable(FS::Reader& reader, EntityFileTable& table) {
    // Each record takes at least its id (4 bytes), a name length (4) and the terminator of an
    // empty name (1): the last name may end the file without its padding.
    const u32 count = FS::readCount(reader, 9);
    table.allocate(count);
    for (EntityFileRecord& record : table) {
        record.id = FS::readRawU32(reader);
        FS::readString(record.name, reader);
    }
}

/*
 * Writes the count and then each record in table order, without sorting or checking for duplicate
 * ids.
 */
#include "tools/formats/entity_file_writer.h"

#include "tools/formats/byte_writer.h"

std::vector<u8> writeEntityFile(const EntityFileTable& table) {
    ByteWriter w;
    w.u32le(table.count());
    for (const EntityFileRecord& record : table) {
        w.u32le(record.id);
        w.alignedString(record.name);
    }
    return w.take();
}

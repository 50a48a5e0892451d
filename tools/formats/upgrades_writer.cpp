/*
 * Serialises the upgrade records, each with its levels, in array order through a ByteWriter.
 */
#include "tools/formats/upgrades_writer.h"

#include "tools/formats/byte_writer.h"

std::vector<u8> writeUpgradeTable(const AreaArray<UpgradeRecord>& records) {
    ByteWriter w;
    w.u32le(records.count());
    for (const UpgradeRecord& record : records) {
        w.u32le(record.id);
        w.u32le(record.levelCount());
        for (const UpgradeLevel& level : record.levels) {
            // The cast keeps the bit pattern, so a cost of -1 becomes FF FF FF FF.
            w.u32le(static_cast<u32>(level.cost));
            w.f32le(level.value1);
            w.f32le(level.value2);
            w.f32le(level.value3);
        }
    }
    return w.take();
}

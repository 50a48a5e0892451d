// Feeds arbitrary bytes to the upgrade table reader: a damaged upgrades.bin may only end the
// table early, never crash, allocate more than the bytes could back, or keep a record that
// was not read whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/assets/reader.h"
#include "flow/menu/upgrade_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    FS::ReaderBuffer reader(data, static_cast<u32>(size), true);
    UpgradeTable table;
    table.read(reader);
    // Every record kept fits in the input: 8 bytes of header and 16 per level.
    u64 bytes = 4;
    for (u32 i = 0; i < table.count(); ++i) bytes += 8 + u64{16} * table.record(i).levelCount();
    if (bytes > size && table.count() > 0) std::abort();
    for (int id = -1; id <= kUpgradeIdCount; ++id) {
        const UpgradeRecord* r = table.byId(id);
        if (r && r->id != static_cast<u32>(id)) std::abort();
    }
    return 0;
}

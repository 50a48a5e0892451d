// Decodes arbitrary bytes as a property-bag file. A buffer that decodes must survive a
// write and a second read unchanged; one that does not must leave the bag empty.
#include "save/save_bag.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    SaveBag bag;
    if (!bag.fromBytes(data, size)) {
        if (!bag.empty()) std::abort();
        return 0;
    }
    std::vector<u8> bytes = bag.toBytes();
    SaveBag again;
    if (!again.fromBytes(bytes.data(), bytes.size()) || !again.sameContents(bag)) std::abort();
    return 0;
}

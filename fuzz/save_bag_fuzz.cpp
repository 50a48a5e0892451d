// Decodes arbitrary bytes as a property-bag file, as they come and behind a good header (so
// the map decoding is reached without first guessing the header). A buffer that decodes
// must survive a write and a second read unchanged; one that does not must leave the bag
// empty.
#include "save/save_bag.h"

#include <cstdlib>

namespace {

void decodeAndCheck(const u8* data, size_t size) {
    SaveBag bag;
    if (!bag.fromBytes(data, size)) {
        if (!bag.empty()) std::abort();
        return;
    }
    std::vector<u8> bytes = bag.toBytes();
    SaveBag again;
    if (!again.fromBytes(bytes.data(), bytes.size()) || !again.sameContents(bag)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    decodeAndCheck(data, size);
    static const std::vector<u8> header = [] {
        std::vector<u8> empty = SaveBag().toBytes();
        empty.resize(35);
        return empty;
    }();
    std::vector<u8> withHeader = header;
    withHeader.insert(withHeader.end(), data, data + size);
    decodeAndCheck(withHeader.data(), withHeader.size());
    return 0;
}

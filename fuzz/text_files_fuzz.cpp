// Feeds arbitrary bytes to the text store as a text file and as an id table.
#include <cstddef>
#include <cstring>

#include "engine/assets/localization_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    if (size > 0xFFFFFFu) return 0;
    const u32 n = static_cast<u32>(size);
    LocalizationManager store;
    store.loadTexts(data, n);
    volatile size_t sink = 0;
    for (int i = 0; i < store.getTextCount(); ++i) sink = sink + std::strlen(store.getText(i));
    u32 key = 5381;
    if (size >= 8) std::memcpy(&key, data + 4, 4);
    sink = sink + static_cast<size_t>(findTextIndex(data, n, key) + 1);
    sink = sink + static_cast<size_t>(
                      findTextIndex(data, n,
                                    djb2Hash(reinterpret_cast<const char*>(store.getText(0) ? store.getText(0) : ""))) +
                      1);
    return 0;
}

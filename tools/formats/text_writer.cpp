/*
 * Builds the two binary files of the text store in memory. writeTextFile stores strings by
 * position, and writeTextIdTable maps hashed ids to those positions. Both throw on input the
 * format cannot hold.
 */
#include "tools/formats/text_writer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/localization_manager.h"

namespace {

void putBigEndian16(std::vector<u8>& out, u32 v) {
    out.push_back(static_cast<u8>(v >> 8));
    out.push_back(static_cast<u8>(v));
}

void putLittleEndian(std::vector<u8>& out, u32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}

} // namespace

std::vector<u8> writeTextFile(const std::vector<std::string>& texts) {
    if (texts.size() > 0xFFFF) throw std::runtime_error("text file: more than 65535 texts");
    std::vector<u8> out;
    putBigEndian16(out, static_cast<u32>(texts.size()));
    for (const std::string& text : texts) {
        // The stored length counts the final 0, so 65534 bytes is the longest text whose length
        // still fits 16 bits.
        if (text.size() >= 0xFFFF) throw std::runtime_error("text file: text too long: " + text.substr(0, 40));
        if (text.find('\0') != std::string::npos) throw std::runtime_error("text file: text holds a 0 byte");
        // "abc" becomes 00 04 61 62 63 00.
        putBigEndian16(out, static_cast<u32>(text.size() + 1));
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
    }
    return out;
}

std::vector<u8> writeTextIdTable(const std::vector<TextId>& ids) {
    struct Entry {
        u32 hash;
        u16 index;
        // Points into `ids`, which outlives the entries, for the clash message.
        const std::string* id;
    };
    std::vector<Entry> entries;
    entries.reserve(ids.size());
    for (const TextId& t : ids) entries.push_back({djb2Hash(t.id.c_str()), t.index, &t.id});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
    // Sorting has put equal hashes side by side, so comparing neighbours finds every clash.
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].hash == entries[i - 1].hash) {
            throw std::runtime_error("text ids \"" + *entries[i - 1].id + "\" and \"" + *entries[i].id +
                                     "\" have the same hash");
        }
    }
    std::vector<u8> out;
    putLittleEndian(out, static_cast<u32>(entries.size()), 4);
    for (const Entry& e : entries) putLittleEndian(out, e.hash, 4);
    // Indices follow in the same hash order, so the n-th index belongs to the n-th hash.
    for (const Entry& e : entries) putLittleEndian(out, e.index, 2);
    return out;
}

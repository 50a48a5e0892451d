#include "engine/render/texture_decode_ahead.h"

#include <cstring>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>

#include "engine/assets/archive.h"
#include "engine/render/texture.h"

namespace {

struct AheadPicture {
    std::string name;
    std::unique_ptr<u8[]> file;
    u32 size = 0;
    DecodedImage image;
    /// The worker produced `image` (false when it ran out of memory first).
    bool decoded = false;
};

// One batch: the pictures are fixed before the worker starts; until it is joined the main
// thread reads only their names, which the worker never writes.
struct AheadBatch {
    std::vector<AheadPicture> pictures;
    std::thread worker;

    void join() {
        if (worker.joinable()) worker.join();
    }
};

AheadBatch& batch() {
    static auto* b = new AheadBatch();
    return *b;
}

void decodeAll(std::vector<AheadPicture>* pictures) {
    for (AheadPicture& p : *pictures) {
        try {
            decodePngImage(p.file.get(), p.size, p.image);
            p.decoded = true;
        } catch (const std::exception&) {
            // Out of memory: the main thread decodes this one itself.
        }
    }
}

// True when the table already holds `name` uploaded: getTexture would not decode it.
bool heldUploaded(const std::string& cut) {
    const u32 h = hashTextureName(cut.c_str());
    for (size_t i = 0; i < textureTableSize(); ++i) {
        const TextureRecord& r = textureRecordAt(i);
        if (r.nameHash == h && r.state == 0) return true;
    }
    return false;
}

} // namespace

void decodeTexturesAhead(const std::vector<std::string>& names) {
    dropDecodedAhead();
    AheadBatch& b = batch();
    for (const std::string& name : names) {
        AheadPicture p;
        p.name = cutTextureName(name.c_str());
        if (heldUploaded(p.name)) continue;
        bool listed = false;
        for (const AheadPicture& q : b.pictures) listed = listed || q.name == p.name;
        if (listed) continue;
        p.file.reset(readArchiveFile(p.name + ".png", p.size));
        if (p.file) b.pictures.push_back(std::move(p));
    }
    if (b.pictures.empty()) return;
    try {
        b.worker = std::thread(decodeAll, &b.pictures);
    } catch (const std::system_error&) {
        // No thread to be had: every picture is decoded when it is loaded, as without this.
        b.pictures.clear();
    }
}

bool takeDecodedAhead(const std::string& name, const u8* data, u64 size, DecodedImage& out) {
    AheadBatch& b = batch();
    for (auto it = b.pictures.begin(); it != b.pictures.end(); ++it) {
        if (it->name != name) continue;
        b.join();
        const bool same = it->decoded && data && it->size == size && std::memcmp(it->file.get(), data, size) == 0;
        if (same) out = std::move(it->image);
        b.pictures.erase(it);
        return same;
    }
    return false;
}

void dropDecodedAhead() {
    AheadBatch& b = batch();
    b.join();
    b.pictures.clear();
}

size_t decodedAheadCount() { return batch().pictures.size(); }

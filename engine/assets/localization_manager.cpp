#include "engine/assets/localization_manager.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"

namespace {

LocalizationManager* instance = nullptr;

} // namespace

bool WindowFileReader::open(const char* path) {
    const u8* bytes = getFileData(path);
    if (!bytes) {
        opened.clear();
        size = 0;
        isOpen = false;
        return true;
    }
    // The shared buffer is gone at the next getFileData, so the member is kept here.
    size = sharedFileData->size;
    opened.assign(bytes, bytes + size);
    isOpen = true;
    return false;
}

u8* WindowFileReader::getData() {
    if (!isOpen) return nullptr;
    // One 0 after the bytes, so a last text without its terminator still ends inside the copy.
    copy = std::make_unique<u8[]>(size_t{size} + 1);
    if (size) std::memcpy(copy.get(), opened.data(), size);
    copy[size] = 0;
    return copy.get();
}

u32 djb2Hash(const char* id) {
    u32 h = 5381;
    for (const char* p = id; *p; ++p) {
        // Bytes above 0x7F count as negative, as the ids were hashed with signed chars.
        h = h * 33u + static_cast<u32>(static_cast<s32>(static_cast<s8>(*p)));
    }
    return h;
}

const char* languageCode(int language) {
    static const char* const codes[] = {"en", "fr", "de", "it", "es", "ja"};
    if (language < 0 || language > 5) return codes[0];
    return codes[language];
}

std::string textFilePath(int language) { return std::string("game/data/text/") + languageCode(language) + ".utf8"; }

int findTextIndex(const u8* table, u32 size, u32 hash) {
    try {
        FS::ReaderBuffer reader(table, size, false);
        // Both arrays (a u32 hash and a u16 index per text) must be there before anything is
        // made for them.
        const u32 count = FS::readCount(reader, 6);
        std::vector<u32> hashes(count);
        std::vector<u16> indices(count);
        if (count) {
            reader.read(hashes.data(), count * 4);
            reader.read(indices.data(), count * 2);
        }
        // Signed bounds: hi becomes -1 below the first entry instead of wrapping.
        s64 lo = 0;
        s64 hi = s64{count} - 1;
        while (lo <= hi) {
            const s64 mid = (lo + hi) / 2;
            if (hash < hashes[mid]) {
                hi = mid - 1;
            } else if (hash > hashes[mid]) {
                lo = mid + 1;
            } else {
                return indices[mid];
            }
        }
        return -1;
    } catch (const char* message) {
        std::printf("%s: %s\n", kTextIdTablePath, message);
        return -1;
    }
}

LocalizationManager* LocalizationManager::getInstance() {
    if (!instance) instance = new LocalizationManager();
    return instance;
}

void LocalizationManager::deleteInstance() {
    delete instance;
    instance = nullptr;
}

LocalizationManager::LocalizationManager() : reader(std::make_unique<WindowFileReader>()) {}

LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::loadLanguage(int newLanguage) {
    texts.clear();
    offsets.clear();
    textCount = 0;
    if (newLanguage != -1) language = newLanguage;
    const std::string path = textFilePath(language);
    if (reader->open(path.c_str())) return;
    const u8* data = reader->getData();
    if (!data) return;
    loadTexts(data, reader->getSize());
}

void LocalizationManager::loadTexts(const u8* data, u32 size) {
    texts.clear();
    offsets.clear();
    textCount = 0;
    if (size < 2) {
        if (size) std::printf("text file: too short\n");
        return;
    }
    const u16 declared = FS::loadU16BE(data);
    u64 at = 2;
    offsets.reserve(declared);
    for (u32 i = 0; i < declared; ++i) {
        if (at + 2 > size) break;
        const u32 length = FS::loadU16BE(data + at);
        if (at + 2 + length > size) break;
        offsets.push_back(static_cast<u32>(texts.size()));
        const char* bytes = reinterpret_cast<const char*>(data + at + 2);
        texts.insert(texts.end(), bytes, bytes + length);
        // Each text ends here even when its record lacks the 0 it should carry.
        texts.push_back('\0');
        at += 2 + length;
    }
    textCount = static_cast<u16>(offsets.size());
    if (textCount != declared) {
        std::printf("text file: %u of %u texts present\n", unsigned{textCount}, unsigned{declared});
    }
}

const char* LocalizationManager::getText(int index) const {
    if (index < 0 || index >= textCount) return nullptr;
    return texts.data() + offsets[index];
}

const char* LocalizationManager::getTextById(const char* id) const {
    if (!id || textCount == 0) return nullptr;
    const u32 hash = djb2Hash(id);
    int index = -1;
    {
        FS::ReaderFile file(kTextIdTablePath);
        index = findTextIndex(file.bytes(), file.size(), hash);
    }
    return getText(index);
}

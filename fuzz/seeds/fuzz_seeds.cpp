// fuzz_seeds <data.bin> <out-dir>: cuts the packed demo archive into seed corpora, so every
// fuzz run starts from real files. Each member goes to the folder of the target that reads
// its kind (<out-dir>/<target>/), with the mode byte that target expects in front
// (fuzz_input.h): images to png_decode, sounds to wav_sound (their samples shortened),
// particle definitions to psi, levels to level_file, scripts to script_load (once for each
// script object), texts and the text id table to text_files, each font's .alphabet and .font
// pair to font_files, the entity table to entity_file, and the compiled files of xml_bin/ to
// anim_file and ae_sprite or to menu_file, whichever reader takes them. Small members also
// go to reader (the reader's operations over real bytes) and, each in an archive of its own,
// to archive. Members no target reads (music; images too large to be quick) are left out.
#include <unzip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/render/anim_file.h"
#include "flow/menu/menu_description.h"
#include "fuzz/fuzz_input.h"
#include "tools/formats/zip_writer.h"
#include "world/entity/entity_file_table.h"

namespace fs = std::filesystem;

namespace {

// Larger images decode too slowly to be worth mutating; the fuzzer grows small ones.
constexpr size_t kLargestImage = 64 * 1024;
// A sound keeps its header and this many bytes of samples.
constexpr u32 kSoundSamples = 2048;
// Members up to this size also seed the reader and archive targets.
constexpr size_t kSmallMember = 8 * 1024;

using Bytes = std::vector<u8>;

struct SeedWriter {
    fs::path root;
    int written = 0;

    void write(const std::string& target, const std::string& member, const Bytes& bytes) {
        std::string name = member;
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        const fs::path dir = root / target;
        fs::create_directories(dir);
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
        ++written;
    }

    void writeWithMode(const std::string& target, const std::string& member, u8 mode, const Bytes& bytes) {
        Bytes seed;
        seed.reserve(bytes.size() + 1);
        seed.push_back(mode);
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        write(target, member, seed);
    }
};

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

u32 le32(const u8* p) { return u32{p[0]} | (u32{p[1]} << 8) | (u32{p[2]} << 16) | (u32{p[3]} << 24); }

void putLe32(u8* p, u32 v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<u8>(v >> (8 * i));
}

// The sound with its "data" chunk cut to kSoundSamples bytes (a whole number of 4-byte
// frames) and the lengths that name it set to match.
Bytes shortenedSound(Bytes wav) {
    for (size_t at = 12; at + 8 <= wav.size();) {
        const u32 length = le32(&wav[at + 4]);
        if (std::equal(wav.begin() + static_cast<long>(at), wav.begin() + static_cast<long>(at) + 4, "data")) {
            const u32 kept = std::min<u32>(length, kSoundSamples);
            if (at + 8 + kept > wav.size()) return wav;
            putLe32(&wav[at + 4], kept);
            wav.resize(at + 8 + kept);
            putLe32(&wav[4], static_cast<u32>(wav.size() - 8));
            return wav;
        }
        at += 8 + static_cast<size_t>(length);
    }
    return wav;
}

template <class Read>
bool reads(const Bytes& bytes, Read read) {
    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    try {
        read(reader);
    } catch (const char*) {
        return false;
    }
    return true;
}

std::vector<std::string> memberNames(const std::string& path) {
    std::vector<std::string> names;
    unzFile zip = unzOpen64(path.c_str());
    if (!zip) return names;
    char name[300];
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK &&
            info.size_filename < sizeof name)
            names.emplace_back(name, info.size_filename);
    }
    unzClose(zip);
    return names;
}

Bytes readMember(const std::string& name) {
    u32 size = 0;
    u8* data = readArchiveFile(name, size);
    if (!data) throw std::runtime_error("cannot read member " + name);
    Bytes bytes(data, data + size);
    delete[] data;
    return bytes;
}

// The width in the IHDR chunk of a PNG file (0 when it is not one).
int pngWidth(const Bytes& png) {
    return png.size() >= 24
               ? static_cast<int>(le32(&png[16]) >> 24 | (png[17] << 16) | (png[18] << 8) | png[19]) & 0x7FFFFFFF
               : 0;
}

void routeMember(SeedWriter& out, const std::string& name, const Bytes& bytes,
                 const std::map<std::string, Bytes>& all) {
    using fuzz::kAsIs;
    if (endsWith(name, ".png")) {
        if (bytes.size() <= kLargestImage) out.write("png_decode", name, bytes);
    } else if (endsWith(name, ".wav")) {
        out.writeWithMode("wav_sound", name, kAsIs, shortenedSound(bytes));
    } else if (endsWith(name, ".psi")) {
        out.writeWithMode("psi", name, kAsIs, bytes);
    } else if (endsWith(name, ".level")) {
        out.writeWithMode("level_file", name, kAsIs, bytes);
    } else if (endsWith(name, ".lua")) {
        // The first byte picks the script object; each may be handed any script.
        for (u8 object = 0; object < 4; ++object)
            out.writeWithMode("script_load", name + "-" + std::to_string(object), object, bytes);
    } else if (endsWith(name, ".utf8") || name == "game/data/text/master_text_ids.bin") {
        out.write("text_files", name, bytes);
    } else if (endsWith(name, ".alphabet")) {
        const std::string base = name.substr(0, name.size() - 9);
        const auto font = all.find(base + ".font");
        const auto image = all.find(base + ".png");
        if (font == all.end()) return;
        const int width = image != all.end() ? pngWidth(image->second) : 256;
        Bytes seed = {static_cast<u8>(width), static_cast<u8>(width >> 8), static_cast<u8>(bytes.size()),
                      static_cast<u8>(bytes.size() >> 8)};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        seed.insert(seed.end(), font->second.begin(), font->second.end());
        out.write("font_files", base, seed);
    } else if (name == kEntityFilePath) {
        out.write("entity_file", name, bytes);
    } else if (name.find("/xml_bin/") != std::string::npos) {
        AnimFile anim;
        MenuDescription menu;
        if (reads(bytes, [&](FS::Reader& r) { AnimFile::read(r, anim); })) {
            out.writeWithMode("anim_file", name, kAsIs, bytes);
            // One seed for each of the first six compositions, played for ten frames.
            const int compositions = std::min<int>(6, static_cast<int>(anim.compositions.count()));
            for (int c = 0; c < compositions; ++c)
                out.writeWithMode("ae_sprite", name + "-" + std::to_string(c),
                                  static_cast<u8>(kAsIs | (c << 1) | (3 << 6)), bytes);
        } else if (reads(bytes, [&](FS::Reader& r) { menu.read(r); })) {
            out.writeWithMode("menu_file", name, kAsIs, bytes);
        } else {
            std::fprintf(stderr, "fuzz_seeds: no reader takes %s\n", name.c_str());
        }
    }
    if (bytes.size() <= kSmallMember) {
        out.write("reader", name, bytes);
        ZipWriter zip;
        zip.add(name, bytes, true);
        out.writeWithMode("archive", name, kAsIs, zip.bytes());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <data.bin> <out-dir>\n");
        return 2;
    }
    // The readers' console lines for files they refuse say nothing here.
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    try {
        setArchivePath(argv[1]);
        const std::vector<std::string> names = memberNames(argv[1]);
        if (names.empty()) throw std::runtime_error(std::string("no members in ") + argv[1]);
        std::map<std::string, Bytes> all;
        for (const std::string& name : names) all[name] = readMember(name);
        SeedWriter out{argv[2]};
        for (const auto& [name, bytes] : all) routeMember(out, name, bytes, all);
        // One archive of several members, stored and deflated, for the directory walk.
        ZipWriter several;
        int added = 0;
        for (const auto& [name, bytes] : all) {
            if (bytes.size() > 1024 || added == 4) continue;
            several.add(name, bytes, (added++ & 1) != 0);
        }
        out.writeWithMode("archive", "several", fuzz::kAsIs, several.bytes());
        closeArchive();
        std::fprintf(stderr, "fuzz_seeds: %d seeds from %zu members\n", out.written, all.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}

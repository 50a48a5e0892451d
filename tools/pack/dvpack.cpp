// dvpack <content-dir> <out-data.bin>: builds the game's data archive from content/. Every
// file under the content folder becomes the member of the same relative path; files whose
// names end in a registered source suffix are compiled by that kind instead (see
// source_kind.h). Members are written in name order with fixed time stamps, so the same
// content always gives the same archive; on any error nothing is written.
//
// dvpack image <source.png.lua> <width> <height> <out.png>: draws one image source at
// another size (the desktop's icons from the window icon's source).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/formats/zip_writer.h"
#include "tools/pack/image_source.h"
#include "tools/pack/packer.h"

namespace {

u32 sideArg(const char* text) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (!*text || *end || v > 65535) throw std::runtime_error(std::string("not a size: ") + text);
    return static_cast<u32>(v);
}

void drawImage(const char* source, const char* width, const char* height, const char* out) {
    const std::vector<u8> png = dvpack::drawImageSourceAt(source, sideArg(width), sideArg(height));
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file.flush()) throw std::runtime_error(std::string("cannot write ") + out);
}

} // namespace

int main(int argc, char** argv) {
    const bool image = argc == 6 && std::string(argv[1]) == "image";
    if (argc != 3 && !image) {
        std::fprintf(stderr, "usage: dvpack <content-dir> <out-data.bin>\n"
                             "       dvpack image <source.png.lua> <width> <height> <out.png>\n");
        return 2;
    }
    try {
        if (image) {
            drawImage(argv[2], argv[3], argv[4], argv[5]);
            return 0;
        }
        ZipWriter zip;
        dvpack::packContent(argv[1], zip);
        std::string reason;
        if (!zip.write(argv[2], &reason)) throw std::runtime_error(reason);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dvpack: %s\n", e.what());
        return 1;
    }
    return 0;
}

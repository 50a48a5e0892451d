// dvpack <content-dir> <out-data.bin>: builds the game's data archive from content/. Every
// file under the content folder becomes the member of the same relative path; files whose
// names end in a registered source suffix are compiled by that kind instead (see
// source_kind.h). Members are written in name order with fixed time stamps, so the same
// content always gives the same archive; on any error nothing is written.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "tools/formats/zip_writer.h"
#include "tools/pack/packer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dvpack <content-dir> <out-data.bin>\n");
        return 2;
    }
    try {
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

// The fixture of tests that read the demo's packed data.bin: the archive is the build's own
// for the test and the default one again afterwards, with small readers of its members.
// Header-only: DRAVOLIN_BINARY_DIR is defined only for the tests that read what the build
// makes, so it is resolved in each of them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/render/anim_file.h"
#include "engine/render/png_image.h"

class PackedArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin"); }
    void TearDown() override {
        closeArchive();
        freeSharedFileData();
        setArchivePath("data.bin");
    }
    /// The member `name` read whole, or null.
    static std::unique_ptr<u8[]> member(const std::string& name, u32& size) {
        return std::unique_ptr<u8[]>(readArchiveFile(name, size));
    }
    /// The animation file `name` (empty when it cannot be read).
    static AnimFile anim(const std::string& name) {
        AnimFile f;
        FS::ReaderFile reader(name.c_str());
        AnimFile::read(reader, f);
        return f;
    }
    /// The image member `name` decoded; a failure to read or decode fails the test.
    static DecodedImage image(const std::string& name) {
        u32 size = 0;
        auto data = member(name, size);
        DecodedImage out;
        EXPECT_TRUE(data && decodePngImage(data.get(), size, out)) << name;
        return out;
    }
    static void expectImage(const std::string& name) { image(name); }
};

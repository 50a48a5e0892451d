// A private save folder per test: XDG_DATA_HOME points at a fresh temporary folder for the
// test's length, so tests that run side by side never share saved files.
#pragma once

#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        std::string pattern = (std::filesystem::temp_directory_path() / "dvsave-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        folder_ = platform::saveFolder();
    }
    void TearDown() override {
        if (hadOld_) setenv("XDG_DATA_HOME", old_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    static std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path root_;
    std::filesystem::path folder_;

private:
    bool hadOld_ = false;
    std::string old_;
};

// Little-endian pieces for writing expected files out by hand.
inline void put32(std::vector<unsigned char>& b, unsigned long v) {
    for (int i = 0; i < 4; ++i) b.push_back((unsigned char)(v >> (8 * i)));
}
inline void put00(std::vector<unsigned char>& b) {
    b.push_back(0);
    b.push_back(0);
}
inline void putText(std::vector<unsigned char>& b, const std::string& s) {
    put32(b, s.size());
    b.insert(b.end(), s.begin(), s.end());
}
// The 35-byte header every bag file starts with.
inline std::vector<unsigned char> bagHeader() {
    std::vector<unsigned char> b;
    putText(b, "serialization::archive");
    for (unsigned char c : {7, 4, 4, 4, 8}) b.push_back(c);
    put32(b, 1);
    return b;
}
// A map block with no entries: class information, count 0, item version 0.
inline void putEmptyMap(std::vector<unsigned char>& b) {
    put00(b);
    put32(b, 0);
    put32(b, 0);
}

// The demo's content sources as files: the tests that check what the sources make without
// naming each one. Header-only.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

/// Names of the *<suffix> sources (say ".menu.lua") in a folder of the source tree, without
/// the suffix, sorted.
inline std::vector<std::string> sourceNames(const char* folder, const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DRAVOLIN_SOURCE_DIR) / folder)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

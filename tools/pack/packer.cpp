/*
 * Turns a content folder into archive members. contentFiles walks the folder and sorts what it
 * finds, packContent passes each path to compileFile, and that either copies the bytes or runs the
 * matching source kind. The members of one file go into the zip writer before the next file is
 * read. Failures are thrown, so the first one ends the walk, with the earlier members already
 * added.
 */
#include "tools/pack/packer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/formats/zip_writer.h"

namespace fs = std::filesystem;

namespace dvpack {

namespace {

// Tests each part of the path, not just the last, so "art/.cache/a.png" is hidden too.
bool hidden(const fs::path& relative) {
    for (const fs::path& part : relative) {
        const std::string s = part.string();
        if (!s.empty() && s[0] == '.') return true;
    }
    return false;
}

std::vector<u8> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error(file.string() + ": cannot be read");
    return bytes;
}

// Formats that are compressed already are stored; deflating them again gains nothing.
bool worthDeflating(const std::string& name) {
    for (const char* suffix : {".png", ".ogg", ".jpg", ".zip"}) {
        const size_t n = std::char_traits<char>::length(suffix);
        if (name.size() >= n && name.compare(name.size() - n, n, suffix) == 0) return false;
    }
    return true;
}

} // namespace

std::vector<fs::path> contentFiles(const fs::path& root) {
    if (!fs::is_directory(root)) throw std::runtime_error(root.string() + ": not a folder");
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        if (hidden(relative)) {
            // Skips the whole subtree. `continue` alone would still let the iterator descend into
            // the folder.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files.push_back(relative);
    }
    // Directory iteration has no specified order; sorting gives the archive the same member order
    // on every run.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });
    return files;
}

void compileFile(const fs::path& root, const fs::path& relative, std::vector<Member>& out) {
    const std::string name = relative.generic_string();
    const fs::path file = root / relative;
    // The kind is chosen by the file name alone, while the member name keeps the folder:
    // "sfx/hit.wav.lua" becomes "sfx/hit.wav".
    const SourceKind* kind = findSourceKind(relative.filename().string());
    if (!kind) {
        out.push_back({name, readFile(file), worthDeflating(name)});
        return;
    }
    const Source source{file, root, memberNameFor(name, *kind)};
    try {
        kind->compile(source, out);
    } catch (const std::runtime_error& e) {
        // Compilers usually name the file themselves; make sure every message does.
        const std::string what = e.what();
        // A bare `throw` passes on the original exception with its type intact.
        if (what.find(file.string()) != std::string::npos) throw;
        throw std::runtime_error(file.string() + ": " + what);
    }
}

void packContent(const fs::path& root, ZipWriter& zip) {
    for (const fs::path& relative : contentFiles(root)) {
        // A fresh list for each file lets a refused member be reported against the source it came
        // from.
        std::vector<Member> members;
        compileFile(root, relative, members);
        for (const Member& member : members) {
            std::string reason;
            if (!zip.add(member.name, member.bytes, member.deflate, &reason))
                throw std::runtime_error((root / relative).string() + ": " + reason);
        }
    }
}

} // namespace dvpack

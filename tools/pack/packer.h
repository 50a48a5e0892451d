// The packer's walk over content/: which files go into the archive, how one file becomes
// its members (copied, or compiled by its source kind), and the whole content folder into a
// zip writer. dvpack's main is a thin shell over packContent; tests call these in-process.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/pack/source_kind.h"

class ZipWriter;

namespace dvpack {

/// The files under `root` that are packed, relative to it, sorted by their '/'-separated
/// path; files and folders whose names start with '.' are left out.
std::vector<std::filesystem::path> contentFiles(const std::filesystem::path& root);

/// Appends the members of one content file (`relative` to `root`): a plain copy under its
/// own path, or what its source kind compiles. Throws std::runtime_error naming the file.
void compileFile(const std::filesystem::path& root, const std::filesystem::path& relative, std::vector<Member>& out);

/// Adds every member of the content folder to `zip`. Throws std::runtime_error naming the
/// file on a bad source or a member name the archive refuses (a clash, for instance).
void packContent(const std::filesystem::path& root, ZipWriter& zip);

} // namespace dvpack

// The registry of source kinds of the packer. A source kind turns one file of content/ whose
// name ends in its suffix (for example ".png.lua") into one or more archive members; every
// other file is copied as it is. Each kind lives in its own .cpp and registers itself with
// DVPACK_SOURCE_KIND, so adding a format touches no shared file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"

namespace dvpack {

/// One member of the archive being built.
struct Member {
    std::string name;
    std::vector<u8> bytes;
    bool deflate = true;
};

/// One source file handed to a compiler.
struct Source {
    std::filesystem::path file;        ///< the source file itself
    std::filesystem::path contentRoot; ///< the content/ folder it lies under
    std::string member;                ///< archive path of the output: the path under content/ with
                                       ///< the kind's suffix replaced by its output suffix
};

/// Compiles one source into `out`; throws std::runtime_error with a message on a bad source.
using Compiler = void (*)(const Source& source, std::vector<Member>& out);

struct SourceKind {
    const char* suffix;       ///< file-name suffix of the sources, e.g. ".png.lua"
    const char* outputSuffix; ///< what replaces it in the member name, e.g. ".png"
    Compiler compile;
};

/// Registers a kind at start-up (one static object per kind).
struct SourceKindRegistrar {
    explicit SourceKindRegistrar(SourceKind kind);
};

/// Every registered kind, in registration order.
const std::vector<SourceKind>& sourceKinds();

/// The kind whose suffix ends `fileName` (the longest one when several do), or null.
const SourceKind* findSourceKind(std::string_view fileName);

/// The member name of a source: `relative` (the path under content/, '/'-separated) with
/// the kind's suffix replaced by its output suffix.
std::string memberNameFor(std::string_view relative, const SourceKind& kind);

} // namespace dvpack

#define DVPACK_SOURCE_KIND(id, suffix, outputSuffix, compiler)                                                         \
    static ::dvpack::SourceKindRegistrar dvpackKind_##id({suffix, outputSuffix, compiler})

#include "tools/pack/source_kind.h"

#include <cstring>

namespace dvpack {

namespace {

// A function-local list, so registrars in other files can run before anything here does.
std::vector<SourceKind>& registry() {
    static std::vector<SourceKind> kinds;
    return kinds;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

SourceKindRegistrar::SourceKindRegistrar(SourceKind kind) { registry().push_back(kind); }

const std::vector<SourceKind>& sourceKinds() { return registry(); }

const SourceKind* findSourceKind(std::string_view fileName) {
    const SourceKind* best = nullptr;
    for (const SourceKind& kind : registry()) {
        if (!endsWith(fileName, kind.suffix)) continue;
        // A file named exactly like the suffix (".png.lua") has no name to compile into.
        if (fileName.size() == std::strlen(kind.suffix)) continue;
        if (!best || std::strlen(kind.suffix) > std::strlen(best->suffix)) best = &kind;
    }
    return best;
}

std::string memberNameFor(std::string_view relative, const SourceKind& kind) {
    std::string name(relative.substr(0, relative.size() - std::strlen(kind.suffix)));
    return name + kind.outputSuffix;
}

} // namespace dvpack

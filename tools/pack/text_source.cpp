// The source kind of the translated texts: "<folder>/master_text_ids.texts.lua" (see
// text_table.h) becomes "<folder>/master_text_ids.bin" and one "<folder>/<code>.utf8" per
// language. Two ids of one hash are refused, since the game could find only one of them.
#include <stdexcept>

#include "tools/formats/text_writer.h"
#include "tools/pack/source_kind.h"
#include "tools/pack/text_table.h"

namespace dvpack {

namespace {

void compileTexts(const Source& source, std::vector<Member>& out) {
    const TextTable table = readTextTable(source.file);
    const size_t slash = source.member.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : source.member.substr(0, slash + 1);
    std::vector<TextId> ids;
    for (const auto& [id, index] : table.ids) ids.push_back({id, static_cast<u16>(index)});
    try {
        out.push_back({source.member, writeTextIdTable(ids), true});
        for (int l = 0; l < 6; ++l) {
            out.push_back({folder + kTextLanguages[l] + ".utf8", writeTextFile(table.texts[l]), true});
        }
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(source.file.string() + ": " + e.what());
    }
}

} // namespace

DVPACK_SOURCE_KIND(texts, ".texts.lua", ".bin", compileTexts);

} // namespace dvpack

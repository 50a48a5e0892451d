/*
 * Reads the list of texts in order into six parallel arrays, one per language, and collects the
 * ids beside them. The running index `next` ties the entries together and supplies the index an
 * entry leaves out.
 */
#include "tools/pack/text_table.h"

#include <set>
#include <stdexcept>

#include "tools/pack/lua_source.h"

namespace dvpack {

const char* const kTextLanguages[6] = {"en", "fr", "de", "it", "es", "ja"};

TextTable readTextTable(const std::filesystem::path& file) {
    LuaSource source(file);
    const LuaTable& root = source.root();
    TextTable table;
    std::set<std::string> seenIds;
    s64 next = 0;
    for (size_t i = 1; i <= root.length(); ++i) {
        const LuaTable entry = root.tableAt(i);
        const s64 index = entry.integerIn("index", next, 65534, next);
        for (int l = 0; l < 6; ++l) {
            const std::string text = entry.string(kTextLanguages[l]);
            // The index is at least `next`, so this resize only pads and cuts nothing off: after
            // index 1, index 54 adds empty texts 2 to 53.
            table.texts[l].resize(static_cast<size_t>(index));
            table.texts[l].push_back(text);
        }
        if (entry.has("id")) {
            const std::string id = entry.string("id");
            if (id.empty()) entry.failField("id", "is empty");
            if (!seenIds.insert(id).second) entry.failField("id", "\"" + id + "\" is used twice");
            table.ids.emplace_back(id, static_cast<int>(index));
        }
        next = index + 1;
    }
    return table;
}

} // namespace dvpack

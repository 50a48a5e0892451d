// The source of the translated texts: one Lua table holding every text in every language.
//   return {
//     { id = "menu_play", en = "Play", fr = "Jouer", de = "Spielen", it = "Gioca",
//       es = "Jugar", ja = "プレイ" },
//     { index = 54, id = "credits_end", en = ..., ... },
//   }
// Each entry's index is its `index` field, or the previous entry's index + 1 (0 for the
// first); indices only grow. Indices without an entry hold empty texts. `id` is optional (a
// text reached only by its index). Every entry has all six languages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dvpack {

/// The language codes in language-index order.
extern const char* const kTextLanguages[6];

struct TextTable {
    /// texts[language][index], every language as long as the highest index + 1.
    std::vector<std::string> texts[6];
    /// The ids and the index of each.
    std::vector<std::pair<std::string, int>> ids;
};

/// Reads a text source; throws std::runtime_error naming the file and the entry on a
/// missing language, a non-ascending index, an index above 65534, or a repeated id.
TextTable readTextTable(const std::filesystem::path& file);

} // namespace dvpack

// The source kind of the upgrade shop's table: "<name>.upgrades.lua" becomes "<name>.bin".
// The source returns
//   return {
//     texts = "game/data/text/master_text_ids.texts.lua",   -- optional: checks `text`
//     upgrades = {
//       { id = 1, name = "Thick Skin", text = "upgrade_health",
//         levels = { { cost = 0, 100 }, { cost = 150, 130 }, { cost = 300, 170 } } },
//       ...
//     },
//   }
// in file order. Each level is its price (`cost`, 0 or more) and up to three values in its
// list part (value1, value2, value3; missing ones are 0). Level 0 is the base level every new
// player receives free. `name` is the designer's label and `text` the id of the upgrade's name
// in the texts source, which must then hold it; neither is stored. An id outside 0 to 19 or
// given twice is refused: the game would ignore the one or shadow the other.
#include <set>
#include <string>

#include "tools/formats/upgrades_writer.h"
#include "tools/pack/lua_source.h"
#include "tools/pack/source_kind.h"
#include "tools/pack/text_table.h"

namespace dvpack {
namespace {

void readLevel(const LuaTable& level, UpgradeLevel& out) {
    level.onlyFields({"cost"});
    out.cost = static_cast<s32>(level.integerIn("cost", 0, INT32_MAX));
    // The list part holds the values; a named field other than cost was refused above.
    const size_t values = level.length();
    if (values > 3) level.fail("at most three values");
    float* slots[3] = {&out.value1, &out.value2, &out.value3};
    for (size_t i = 1; i <= values; ++i) *slots[i - 1] = static_cast<float>(level.numberAt(i));
}

void compileUpgrades(const Source& source, std::vector<Member>& out) {
    LuaSource lua(source.file);
    const LuaTable& root = lua.root();
    root.onlyNamedFields({"texts", "upgrades"});
    std::set<std::string> textIds;
    const bool checkTexts = root.has("texts");
    if (checkTexts) {
        const TextTable texts = readTextTable(source.contentRoot / root.string("texts"));
        for (const auto& [id, index] : texts.ids) textIds.insert(id);
    }

    AreaArray<UpgradeRecord> records;
    std::set<u32> ids;
    readList(root.table("upgrades"), records, [&](const LuaTable& list, size_t i, UpgradeRecord& record) {
        const LuaTable entry = list.tableAt(i);
        entry.onlyNamedFields({"id", "name", "text", "levels"});
        record.id = static_cast<u32>(entry.integerIn("id", 0, kUpgradeIdCount - 1));
        if (!ids.insert(record.id).second) entry.fail("id " + std::to_string(record.id) + " appears twice");
        entry.string("name");
        if (entry.has("text")) {
            const std::string text = entry.string("text");
            if (!checkTexts) entry.failField("text", "needs the texts source named in 'texts'");
            if (!textIds.count(text)) entry.failField("text", "no text with id '" + text + "'");
        }
        readList(entry.table("levels"), record.levels,
                 [](const LuaTable& levels, size_t k, UpgradeLevel& level) { readLevel(levels.tableAt(k), level); });
        if (record.levels.empty()) entry.failField("levels", "an upgrade has at least its base level");
    });
    out.push_back(Member{source.member, writeUpgradeTable(records), true});
}

} // namespace
} // namespace dvpack

DVPACK_SOURCE_KIND(upgrades, ".upgrades.lua", ".bin", dvpack::compileUpgrades);

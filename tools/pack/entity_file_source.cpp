// The source kind of the entity id table: "<name>.entities.lua" becomes "<name>.bin". The
// source returns the records in file order:
//   return { { id = 1, name = "entity" }, { id = 8, name = "trigger" }, ... }
#include <set>
#include <string>

#include "tools/formats/entity_file_writer.h"
#include "tools/pack/lua_source.h"
#include "tools/pack/source_kind.h"

namespace dvpack {
namespace {

void compileEntityFile(const Source& source, std::vector<Member>& out) {
    LuaSource lua(source.file);
    const LuaTable& root = lua.root();
    EntityFileTable table;
    table.allocate(static_cast<u32>(root.length()));
    std::set<u32> ids;
    for (u32 i = 0; i < table.count(); ++i) {
        const LuaTable record = root.tableAt(i + 1);
        for (const std::string& key : record.keys())
            if (key != "id" && key != "name") record.fail("unknown field '" + key + "'");
        table[i].id = static_cast<u32>(record.integerIn("id", 0, UINT32_MAX));
        table[i].name = record.string("name");
        if (!ids.insert(table[i].id).second) record.fail("id " + std::to_string(table[i].id) + " appears twice");
    }
    out.push_back(Member{source.member, writeEntityFile(table), true});
}

} // namespace
} // namespace dvpack

DVPACK_SOURCE_KIND(entity_file, ".entities.lua", ".bin", dvpack::compileEntityFile);

// The animation source kind: "*.anim.lua" (a Lua table of sources, compositions, layers and
// keys, see tools/formats/anim_source.h) becomes the compiled animation "*.bin" beside it.
#include <lua.hpp>

#include "tools/formats/anim_source.h"
#include "tools/formats/anim_writer.h"
#include "tools/pack/lua_source.h"
#include "tools/pack/source_kind.h"

namespace {

void compileAnimation(const dvpack::Source& source, std::vector<dvpack::Member>& out) {
    dvpack::LuaSource lua(source.file);
    lua_State* L = lua.state();
    lua.root().push();
    AnimFile file;
    try {
        file = animFileFromLua(L, -1);
    } catch (const AnimSourceError& e) {
        lua_pop(L, 1);
        throw std::runtime_error(lua.fileName() + ": " + e.what());
    }
    lua_pop(L, 1);
    out.push_back({source.member, writeAnimFile(file), true});
}

} // namespace

DVPACK_SOURCE_KIND(animation, ".anim.lua", ".bin", compileAnimation);

/*
 * Turns an animation source written in Lua into an AnimFile. The chunk is loaded into a fresh Lua
 * state with a few libraries, run for the one table it returns, and that table is walked from
 * sources to compositions, layers and keys. The helpers share the Lua stack: each takes the table
 * at an absolute index, pushes what it needs and pops it again before returning. Names are
 * collected on the way down, so sources must be read before the layers that refer to them. A
 * failure at any depth throws AnimSourceError with the place in its text, and animFileProblem
 * judges the finished file last.
 */
#include "tools/formats/anim_source.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include <lua.hpp>

#include "tools/formats/anim_writer.h"

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw AnimSourceError(where + ": " + what);
}

// Every key of the table at absolute index `index` must be one of the names in `allowed`.
void checkFields(lua_State* L, int index, const std::string& where, std::initializer_list<const char*> allowed) {
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        // Drops the value but keeps the key, which the next lua_next needs to go on.
        lua_pop(L, 1);
        // The type is tested before lua_tostring, because that call turns a number key into a
        // string in place and lua_next would then lose its position.
        if (lua_type(L, -1) != LUA_TSTRING) fail(where, "only named fields belong here");
        const std::string key = lua_tostring(L, -1);
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) fail(where, "unknown field '" + key + "'");
    }
}

// Pushes t[name] (absolute index t).
int field(lua_State* L, int t, const char* name) {
    lua_getfield(L, t, name);
    return lua_type(L, -1);
}

// An absent field gives `fallback`. The type test is strict, so the string "12" is refused
// although Lua itself would convert it. NaN and infinities are refused too, which lets callers
// compare the result without special cases.
double number(lua_State* L, int t, const char* name, double fallback, const std::string& where) {
    const int type = field(L, t, name);
    double v = fallback;
    if (type == LUA_TNUMBER) {
        v = lua_tonumber(L, -1);
    } else if (type != LUA_TNIL) {
        fail(where, std::string("'") + name + "' must be a number");
    }
    lua_pop(L, 1);
    if (!std::isfinite(v)) fail(where, std::string("'") + name + "' must be finite");
    return v;
}

s16 smallInt(lua_State* L, int t, const char* name, s16 fallback, const std::string& where) {
    const double v = number(L, t, name, fallback, where);
    // The range is tested on the double, before the cast, because casting a value outside s16 is
    // undefined. 12.5 fails the floor test and 40000 fails the upper limit, while -32768 passes.
    if (v != std::floor(v) || v < std::numeric_limits<s16>::min() || v > std::numeric_limits<s16>::max())
        fail(where, std::string("'") + name + "' must be a whole number from -32768 to 32767");
    return static_cast<s16>(v);
}

float real(lua_State* L, int t, const char* name, float fallback, const std::string& where) {
    return static_cast<float>(number(L, t, name, fallback, where));
}

bool flag(lua_State* L, int t, const char* name, const std::string& where) {
    const int type = field(L, t, name);
    bool v = false;
    if (type == LUA_TBOOLEAN) {
        v = lua_toboolean(L, -1) != 0;
    } else if (type == LUA_TNUMBER) {
        // lua_toboolean would report the number 0 as true, since Lua counts only nil and false as
        // false. The comparison makes 0 mean false here.
        v = lua_tonumber(L, -1) != 0;
    } else if (type != LUA_TNIL) {
        fail(where, std::string("'") + name + "' must be true or false");
    }
    lua_pop(L, 1);
    return v;
}

// The length of the array table at absolute index t, refusing holes and extra keys.
u32 arrayLength(lua_State* L, int t, const std::string& where) {
    // lua_objlen ignores named fields, so the entries are also counted one by one. {"a", "b", x =
    // 1} has length 2 but 3 entries and is refused.
    const size_t n = lua_objlen(L, t);
    size_t entries = 0;
    lua_pushnil(L);
    while (lua_next(L, t) != 0) {
        lua_pop(L, 1);
        ++entries;
    }
    if (entries != n) fail(where, "must be a list (entries 1 to n, no named fields)");
    // With n at most 65535, the cast to u32 and the int indices that callers pass to lua_rawgeti
    // lose nothing.
    if (n > 0xFFFFu) fail(where, "too many entries");
    return static_cast<u32>(n);
}

// An absent field gives an empty text, and the caller decides what that means: readLayer puts in a
// default name, while an unnamed source is refused later by animFileProblem. The text is copied
// before the pop because Lua's pointer is only guaranteed while the value is on the stack.
std::string stringField(lua_State* L, int t, const char* name, const std::string& where) {
    const int type = field(L, t, name);
    std::string v;
    if (type == LUA_TSTRING) {
        v = lua_tostring(L, -1);
    } else if (type != LUA_TNIL) {
        fail(where, std::string("'") + name + "' must be a text");
    }
    lua_pop(L, 1);
    return v;
}

// A 1-based index or a name, looked up in `names`; -1 when absent.
s16 reference(lua_State* L, int t, const char* name, const std::vector<std::string>& names, const std::string& where) {
    const int type = field(L, t, name);
    s16 result = -1;
    if (type == LUA_TNUMBER) {
        const double v = lua_tonumber(L, -1);
        // Lua counts from 1 and the file from 0. With three names, 3 becomes 2, while 0, 4 and 1.5
        // are refused. An empty list refuses every number.
        if (v != std::floor(v) || v < 1 || v > static_cast<double>(names.size()))
            fail(where, std::string("'") + name + "' " + std::to_string(v) + " is not an entry of the list");
        result = static_cast<s16>(v - 1);
    } else if (type == LUA_TSTRING) {
        const std::string wanted = lua_tostring(L, -1);
        // The loop stops at the first match, so of several entries with the same name the earliest
        // is taken.
        for (size_t i = 0; i < names.size() && result < 0; ++i)
            if (names[i] == wanted) result = static_cast<s16>(i);
        if (result < 0) fail(where, std::string("'") + name + "' names no entry '" + wanted + "'");
    } else if (type != LUA_TNIL) {
        fail(where, std::string("'") + name + "' must be a number or a name");
    }
    lua_pop(L, 1);
    return result;
}

AnimKeyframe readKey(lua_State* L, int t, const std::string& where) {
    checkFields(L, t, where,
                {"frame", "x", "y", "z", "scale", "scaleX", "scaleY", "rotation", "opacity", "anchorX", "anchorY"});
    // Value-initialised, so that fields the source cannot set, such as `unused`, do not carry
    // random bytes into the written file.
    AnimKeyframe k{};
    k.frame = smallInt(L, t, "frame", 0, where);
    k.x = real(L, t, "x", 0, where);
    k.y = real(L, t, "y", 0, where);
    k.z = real(L, t, "z", 0, where);
    // Read before the two axes because it is their fallback: scale = 50 with scaleX = 80 gives 80
    // across and 50 down. With none of the three, both are 100.
    const float scale = real(L, t, "scale", 100, where);
    k.scaleX = real(L, t, "scaleX", scale, where);
    k.scaleY = real(L, t, "scaleY", scale, where);
    k.rotation = real(L, t, "rotation", 0, where);
    k.opacity = real(L, t, "opacity", 100, where);
    k.anchorX = real(L, t, "anchorX", 0, where);
    k.anchorY = real(L, t, "anchorY", 0, where);
    return k;
}

// `earlierLayers` holds just the layers before this one. A parent given as a number or a name
// therefore cannot be the layer itself or a later one: in layer 2, parent = 2 fails because the
// list has one entry.
void readLayer(lua_State* L, int t, AnimLayer& layer, const std::vector<std::string>& sources,
               const std::vector<std::string>& earlierLayers, const std::string& where) {
    checkFields(L, t, where,
                {"name", "source", "parent", "additive", "sourceX", "sourceY", "width", "height", "keys"});
    layer.name = stringField(L, t, "name", where);
    if (layer.name.empty()) layer.name = "layer";
    layer.source = reference(L, t, "source", sources, where);
    layer.parent = reference(L, t, "parent", earlierLayers, where);
    layer.additive = flag(L, t, "additive", where) ? 1 : 0;
    layer.sourceX = smallInt(L, t, "sourceX", 0, where);
    layer.sourceY = smallInt(L, t, "sourceY", 0, where);
    layer.width = smallInt(L, t, "width", 0, where);
    layer.height = smallInt(L, t, "height", 0, where);

    // The list must be present but may be empty here; animFileProblem decides later whether the
    // layer can do without keys.
    if (field(L, t, "keys") != LUA_TTABLE) fail(where, "'keys' must be a list of keys");
    // The absolute index stays valid while each key table is pushed and popped above it.
    const int keys = lua_gettop(L);
    const u32 n = arrayLength(L, keys, where + " keys");
    layer.keys.allocate(n);
    for (u32 i = 0; i < n; ++i) {
        lua_rawgeti(L, keys, static_cast<int>(i + 1));
        const std::string at = where + " key " + std::to_string(i + 1);
        if (!lua_istable(L, -1)) fail(at, "must be a table");
        layer.keys[i] = readKey(L, lua_gettop(L), at);
        lua_pop(L, 1);
    }
    // Removes the 'keys' table, so the stack is back at the height readLayer was called with.
    lua_pop(L, 1);
}

void readComposition(lua_State* L, int t, AnimComposition& c, const std::vector<std::string>& sources,
                     const std::string& where) {
    checkFields(L, t, where, {"loop", "fps", "width", "height", "layers"});
    const int loopType = field(L, t, "loop");
    if (loopType == LUA_TBOOLEAN) {
        // true is stored as 0 and false as -1. A number is kept as given, and an absent field also
        // ends up as 0 through the fallback below.
        c.loop = lua_toboolean(L, -1) ? 0 : -1;
        lua_pop(L, 1);
    } else {
        // smallInt fetches the field again itself, so this copy has to go first.
        lua_pop(L, 1);
        c.loop = smallInt(L, t, "loop", 0, where);
    }
    // Leaving fps out gives 0, which animFileProblem refuses, so a source has to state it. Width
    // and height may stay 0.
    c.fps = smallInt(L, t, "fps", 0, where);
    c.width = smallInt(L, t, "width", 0, where);
    c.height = smallInt(L, t, "height", 0, where);

    if (field(L, t, "layers") != LUA_TTABLE) fail(where, "'layers' must be a list of layers");
    const int layers = lua_gettop(L);
    const u32 n = arrayLength(L, layers, where + " layers");
    c.layers.allocate(n);
    std::vector<std::string> earlier;
    for (u32 i = 0; i < n; ++i) {
        lua_rawgeti(L, layers, static_cast<int>(i + 1));
        const std::string at = where + " layer " + std::to_string(i + 1);
        if (!lua_istable(L, -1)) fail(at, "must be a table");
        readLayer(L, lua_gettop(L), c.layers[i], sources, earlier, at);
        // Added only after the layer has been read, which keeps it from being its own parent. The
        // stored name is used, so an unnamed layer enters the list as "layer".
        earlier.push_back(c.layers[i].name);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Owns the Lua state and closes it on return as well as when an exception passes through. Hand it
// on by reference: a copy would close the same state twice. `L` is null when Lua could not
// allocate, so test it before use.
struct LuaState {
    lua_State* L = luaL_newstate();
    ~LuaState() {
        if (L) lua_close(L);
    }
};

// Sources compute their data but reach nothing outside themselves: base, table, string and
// math only, without the base library's file loaders.
void openSourceLibraries(lua_State* L) {
    const luaL_Reg libraries[] = {
        {"", luaopen_base}, {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math}};
    for (const luaL_Reg& library : libraries) {
        // Each opener is called as a Lua function with its library's name as the argument, the way
        // Lua 5.1 expects it.
        lua_pushcfunction(L, library.func);
        lua_pushstring(L, library.name);
        lua_call(L, 1, 0);
    }
    // Must follow the loop above, because opening the base library is what defines the loaders.
    // Setting a name that was never defined to nil changes nothing.
    for (const char* name : {"dofile", "loadfile", "load", "loadstring", "require", "module"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
}

AnimFile runAndConvert(LuaState& state, int loadResult, const std::string& name) {
    lua_State* L = state.L;
    // A failed load skips the call. Either failure leaves its error value on top of the stack,
    // where the next line picks it up. Exactly one result is asked for, so a chunk that returns
    // nothing yields nil and is refused as not being a table.
    if (loadResult != 0 || lua_pcall(L, 0, 1, 0) != 0) {
        const char* message = lua_tostring(L, -1);
        // A source can raise a value that is no string, such as a table. lua_tostring then gives
        // null and the general text is used.
        throw AnimSourceError(message ? message : name + ": the source did not run");
    }
    return animFileFromLua(L, -1);
}

} // namespace

// Also serves callers that have their own Lua state. On success the stack has its old height
// again; an exception leaves without restoring it.
AnimFile animFileFromLua(lua_State* L, int index) {
    const std::string where = "animation";
    // A negative index counts from the top and would point elsewhere after the next push. With 3
    // values on the stack, -1 becomes 3.
    if (index < 0) index = lua_gettop(L) + 1 + index;
    if (!lua_istable(L, index)) fail(where, "the source must return a table");
    const int top = lua_gettop(L);
    checkFields(L, index, where, {"header", "sources", "compositions"});

    AnimFile file;
    const double header = number(L, index, "header", 0, where);
    // Compared as a double, which holds every 32-bit number exactly: 4294967295 passes and
    // 4294967296 does not.
    if (header < 0 || header > 0xFFFFFFFFu || header != std::floor(header)) fail(where, "'header' must fit 32 bits");
    file.header = static_cast<u32>(header);

    // Filled in step with file.sources, so a position found here by reference() is also the index
    // in the file.
    std::vector<std::string> names;
    if (field(L, index, "sources") != LUA_TTABLE) fail(where, "'sources' must be a list of image names");
    const int sources = lua_gettop(L);
    const u32 sourceCount = arrayLength(L, sources, "sources");
    file.sources.allocate(sourceCount);
    for (u32 i = 0; i < sourceCount; ++i) {
        const std::string at = "source " + std::to_string(i + 1);
        lua_rawgeti(L, sources, static_cast<int>(i + 1));
        // An entry is either a plain name or a table with a name and a value.
        if (lua_type(L, -1) == LUA_TSTRING) {
            file.sources[i].name = lua_tostring(L, -1);
        } else if (lua_istable(L, -1)) {
            const int s = lua_gettop(L);
            checkFields(L, s, at, {"name", "value"});
            file.sources[i].name = stringField(L, s, "name", at);
            const double v = number(L, s, "value", 0, at);
            if (v < 0 || v > 0xFFFFFFFFu || v != std::floor(v)) fail(at, "'value' must fit 32 bits");
            file.sources[i].value = static_cast<u32>(v);
        } else {
            fail(at, "must be an image name");
        }
        names.push_back(file.sources[i].name);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);

    if (field(L, index, "compositions") != LUA_TTABLE) fail(where, "'compositions' must be a list");
    const int compositions = lua_gettop(L);
    const u32 n = arrayLength(L, compositions, "compositions");
    file.compositions.allocate(n);
    for (u32 i = 0; i < n; ++i) {
        lua_rawgeti(L, compositions, static_cast<int>(i + 1));
        const std::string at = "composition " + std::to_string(i + 1);
        if (!lua_istable(L, -1)) fail(at, "must be a table");
        readComposition(L, lua_gettop(L), file.compositions[i], names, at);
        lua_pop(L, 1);
    }
    lua_settop(L, top);

    // Runs last because it compares records with each other, such as a parent's key count with its
    // child's, and needs the whole file for that.
    const std::string problem = animFileProblem(file);
    if (!problem.empty()) fail(where, problem);
    return file;
}

AnimFile animFileFromLuaText(const std::string& chunk, const std::string& chunkName) {
    LuaState state;
    if (!state.L) throw AnimSourceError("no memory for Lua");
    openSourceLibraries(state.L);
    // The leading "=" makes Lua show the name as it stands in its messages, instead of wrapping it
    // as a piece of source text.
    const int loaded = luaL_loadbuffer(state.L, chunk.data(), chunk.size(), ("=" + chunkName).c_str());
    return runAndConvert(state, loaded, chunkName);
}

// Binary mode keeps the bytes unchanged, and the path becomes the chunk name, so Lua's errors
// point at the file. An empty file runs without error but returns nothing, and is refused for
// lacking a table.
AnimFile animFileFromLuaFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AnimSourceError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return animFileFromLuaText(text.str(), path);
}

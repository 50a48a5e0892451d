#include "script/lua_script.h"

#include <cstdio>
#include <cstdlib>

#include <lauxlib.h>
#include <lualib.h>

#include "engine/assets/reader.h"
#include "script/myclass_binding.h"

namespace {

// An error raised outside any protected call would otherwise end the program without a word.
// Lua ends the program after this returns.
int printPanic(lua_State* L) {
    std::fflush(stdout);
    const char* text = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "(null)";
    std::fprintf(stderr, "lua panic: %s\n", text);
    return 0;
}

constexpr char kPrecompiledRefused[] = "precompiled chunks are not accepted";

bool isPrecompiled(const char* bytes, size_t size) { return size > 0 && bytes[0] == LUA_SIGNATURE[0]; }

// The loaders below replace the base library's own and keep no reference to them: with the
// debug library open, a script could fish a kept original out of an upvalue or a call frame.

// nil and the message on top, as the base library's loaders answer a failed load.
int loadResult(lua_State* L, int status) {
    if (status == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// loadstring(text [, chunkName]) for source text only.
int sourceOnlyLoadstring(lua_State* L) {
    size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    const char* chunkName = luaL_optstring(L, 2, text);
    if (isPrecompiled(text, size)) {
        lua_pushnil(L);
        lua_pushstring(L, kPrecompiledRefused);
        return 2;
    }
    return loadResult(L, luaL_loadbuffer(L, text, size, chunkName));
}

// Asks load's reader function (argument 1) for the next piece and keeps it in slot 3, out of
// the collector's reach while the parser reads it. `first` is set until the first piece, which
// decides between source and precompiled, has been seen.
const char* readPiece(lua_State* L, void* first, size_t* size) {
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
    lua_replace(L, 3);
    const char* piece = lua_tolstring(L, 3, size);
    bool& isFirst = *static_cast<bool*>(first);
    if (isFirst && isPrecompiled(piece, *size)) {
        lua_pushstring(L, kPrecompiledRefused);
        lua_error(L);
    }
    isFirst = false;
    return piece;
}

// load(reader [, chunkName]) for source text only.
int sourceOnlyLoad(lua_State* L) {
    const char* chunkName = luaL_optstring(L, 2, "=(load)");
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_settop(L, 3);
    bool first = true;
    return loadResult(L, lua_load(L, readPiece, &first, chunkName));
}

int openStandardLibraries(lua_State* L) {
    // base also registers the coroutine table.
    static const luaL_Reg libraries[] = {
        {"", luaopen_base},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_DBLIBNAME, luaopen_debug},
    };
    for (const luaL_Reg& library : libraries) {
        lua_pushcfunction(L, library.func);
        lua_pushstring(L, library.name);
        lua_call(L, 1, 0);
    }
    // Scripts come from the data archive and have no business with the local disk: the base
    // library's two file readers go, the rest of it stays.
    for (const char* reader : {"dofile", "loadfile"}) {
        lua_pushnil(L);
        lua_setglobal(L, reader);
    }
    // Lua 5.1 runs precompiled chunks without checking them, and a crafted one can corrupt
    // memory: the loaders that stay take source text only, like the script files themselves.
    lua_register(L, "loadstring", sourceOnlyLoadstring);
    lua_register(L, "load", sourceOnlyLoad);
    return 0;
}

int openBinding(lua_State* L) {
    Myclass_Init(L);
    return 0;
}

// A collection runs the scripts' own __gc handlers, which may raise errors.
int collectAll(lua_State* L) {
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

int refuseChunk(lua_State* L) {
    const char* chunkName = static_cast<const char*>(lua_touserdata(L, 1));
    lua_pushfstring(L, "%s: %s", chunkName, kPrecompiledRefused);
    return lua_error(L);
}

} // namespace

void printLuaValue(const char* format, lua_State* L, int index) {
    const int type = L ? lua_type(L, index) : LUA_TNONE;
    if (type == LUA_TSTRING) {
        std::printf(format, lua_tostring(L, index));
    } else if (type == LUA_TNUMBER) {
        // Formatted here rather than by lua_tostring, which would allocate in the state.
        char text[64];
        std::snprintf(text, sizeof text, LUA_NUMBER_FMT, lua_tonumber(L, index));
        std::printf(format, text);
    } else {
        std::printf(format, "(null)");
    }
}

LuaScript::LuaScript() : allocator_(&LuaScript::alloc) {}

LuaScript::~LuaScript() { close(); }

void* LuaScript::alloc(void*, void* ptr, size_t, size_t nsize) {
    if (nsize == 0) {
        std::free(ptr);
        return nullptr;
    }
    return std::realloc(ptr, nsize);
}

void LuaScript::open() {
    close();
    state_ = lua_newstate(allocator_, nullptr);
    if (!state_) {
        std::printf("lua error: %s\n", "not enough memory");
        return;
    }
    lua_atpanic(state_, printPanic);
    // Protected, so that running out of memory here is an ordinary script error.
    if (lua_cpcall(state_, openStandardLibraries, nullptr) != 0) reportError();
}

void LuaScript::reportError() {
    printLuaValue("lua error: %s\n", state_, -1);
    if (state_ && lua_gettop(state_) > 0) lua_pop(state_, 1);
}

void LuaScript::collectGarbage() {
    if (state_ && lua_cpcall(state_, collectAll, nullptr) != 0) reportError();
}

void LuaScript::close() {
    if (!state_) return;
    collectGarbage();
    lua_close(state_);
    state_ = nullptr;
}

LuaScript_Iphone::~LuaScript_Iphone() { close(); }

int LuaScript_Iphone::loadFile(lua_State* L, const char* path) {
    if (!L) return 1;
    FS::ReaderFile reader(path);
    const u8* bytes = reader.bytes();
    return loadBuffer(L, bytes ? reinterpret_cast<const char*>(bytes) : "", reader.size(), path);
}

int LuaScript_Iphone::loadBuffer(lua_State* L, const char* bytes, size_t size, const char* chunkName) {
    if (!L) return 1;
    if (isPrecompiled(bytes, size)) {
        // Leaves the refusal on the stack as an error value, like a failed compile.
        lua_cpcall(L, refuseChunk, const_cast<char*>(chunkName));
        return 1;
    }
    if (luaL_loadbuffer(L, bytes, size, chunkName) != 0) return 1;
    if (lua_pcall(L, 0, LUA_MULTRET, 0) != 0) return 1;
    return 0;
}

void LuaScriptIphone_DV::open() {
    LuaScript::open();
    if (state_ && lua_cpcall(state_, openBinding, nullptr) != 0) reportError();
}

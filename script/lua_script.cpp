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

// Calls the loader in upvalue 1 with this call's arguments and returns all it returns.
int callOriginalLoader(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// loadstring for source text only: a precompiled chunk gives nil and a message, as a chunk
// that does not compile does.
int sourceOnlyLoadstring(lua_State* L) {
    size_t size = 0;
    const char* text = lua_isstring(L, 1) ? lua_tolstring(L, 1, &size) : nullptr;
    if (text && isPrecompiled(text, size)) {
        lua_pushnil(L);
        lua_pushstring(L, kPrecompiledRefused);
        return 2;
    }
    return callOriginalLoader(L);
}

// The reader handed to load in place of the script's own (upvalue 1); upvalue 2 is set once
// the first piece, which decides between source and precompiled, has been seen.
int sourceOnlyReader(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_call(L, 0, 1);
    if (!lua_toboolean(L, lua_upvalueindex(2))) {
        lua_pushboolean(L, 1);
        lua_replace(L, lua_upvalueindex(2));
        size_t size = 0;
        const char* piece = lua_isstring(L, -1) ? lua_tolstring(L, -1, &size) : nullptr;
        if (piece && isPrecompiled(piece, size)) luaL_error(L, kPrecompiledRefused);
    }
    return 1;
}

// load for source text only: the script's reader is wrapped so that its first piece is seen.
int sourceOnlyLoad(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_pushvalue(L, 1);
    lua_pushboolean(L, 0);
    lua_pushcclosure(L, sourceOnlyReader, 2);
    lua_replace(L, 1);
    return callOriginalLoader(L);
}

void wrapLoader(lua_State* L, const char* name, lua_CFunction wrapper) {
    lua_getglobal(L, name);
    lua_pushcclosure(L, wrapper, 1);
    lua_setglobal(L, name);
}

int openStandardLibraries(lua_State* L) {
    // base also registers the coroutine table.
    static const luaL_Reg libraries[] = {
        {"", luaopen_base},         {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_DBLIBNAME, luaopen_debug},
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
    wrapLoader(L, "loadstring", sourceOnlyLoadstring);
    wrapLoader(L, "load", sourceOnlyLoad);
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

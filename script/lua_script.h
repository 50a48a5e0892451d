// Script objects: each game object that asks the designers' Lua scripts for rules owns one
// of these, and each owns one Lua 5.1 state of its own (states are never shared, and one
// script file may run in many states at once). A state gets the base library (with
// coroutine, without dofile and loadfile; its loadstring and load take source text only),
// table, string, math and debug; io, os and package are left out, so scripts cannot reach
// files, the shell or other modules. The `iLua_DV_*` subclasses add the binding module
// "myclass" and carry the named hooks (see the ilua_dv_*.h headers).
#pragma once

#include <cstddef>

#include <lua.h>

/// Owns at most one Lua state. Closed after construction; `open` makes a fresh state.
class LuaScript {
public:
    LuaScript();
    /// Closes the state, as `close` does.
    virtual ~LuaScript();
    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    /// The allocator every state is made with: nsize 0 frees, anything else reallocates.
    static void* alloc(void* ud, void* ptr, size_t osize, size_t nsize);

    /// Replaces any open state by a fresh one with the standard libraries of the game.
    virtual void open();
    /// Loads and runs one script file into L; 0 on success, 1 with the error value on top.
    virtual int loadFile(lua_State* L, const char* path) = 0;

    /// Prints "lua error: <value on top>" and pops it.
    void reportError();
    /// A full garbage collection, protected: an error of a script's __gc is printed.
    void collectGarbage();
    /// Closes the state (after a full collection) when one is open.
    void close();

    /// The open state, or null.
    lua_State* state() const { return state_; }

protected:
    lua_State* state_ = nullptr;
    lua_Alloc allocator_ = nullptr;
};

/// A script object whose files come from the data archive.
class LuaScript_Iphone : public LuaScript {
public:
    ~LuaScript_Iphone() override;

    /// Reads `path` from the archive (a missing member gives an empty chunk) and runs it.
    int loadFile(lua_State* L, const char* path) override;

    /// Compiles and runs `size` bytes of Lua source named `chunkName` in L, leaving the
    /// chunk's results (0) or its error value (1) on the stack. Precompiled chunks are refused:
    /// the game's scripts are source text, and Lua 5.1 does not check bytecode.
    static int loadBuffer(lua_State* L, const char* bytes, size_t size, const char* chunkName);
};

/// A script object whose every state also gets the binding module "myclass".
class LuaScriptIphone_DV : public LuaScript_Iphone {
public:
    /// `LuaScript::open`, then the binding module.
    void open() override;
};

/// Prints a Lua value as "lua error: " does: strings and numbers as text, anything else as
/// "(null)". Does not allocate inside the state.
void printLuaValue(const char* format, lua_State* L, int index);

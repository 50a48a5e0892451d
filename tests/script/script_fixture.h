// Helpers for the script tests: states loaded from Lua text in memory, snippets run in them.
#pragma once

#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <lauxlib.h>

#include "script/lua_script.h"

namespace scripttest {

/// Opens `script` and runs `code` as its file; true when the chunk ran, with the stack emptied.
inline bool openWith(LuaScript& script, const std::string& code) {
    script.open();
    lua_State* L = script.state();
    const int result = LuaScript_Iphone::loadBuffer(L, code.data(), code.size(), "test.lua");
    if (result != 0) script.reportError();
    lua_settop(L, 0);
    return result == 0;
}

/// Runs `code` in L; "" when it ran, else the error text. The stack is left as it was.
inline std::string run(lua_State* L, const std::string& code) {
    const int top = lua_gettop(L);
    std::string error;
    if (luaL_loadbuffer(L, code.data(), code.size(), "snippet") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(non-text error)";
    }
    lua_settop(L, top);
    return error;
}

/// The value of the Lua expression `expression` as text ("nil" for nil), via tostring.
inline std::string eval(lua_State* L, const std::string& expression) {
    const int top = lua_gettop(L);
    const std::string code = "return tostring(" + expression + ")";
    std::string value;
    if (luaL_loadbuffer(L, code.data(), code.size(), "eval") != 0 || lua_pcall(L, 0, 1, 0) != 0)
        value = std::string("error: ") + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "?");
    else value = lua_tostring(L, -1);
    lua_settop(L, top);
    return value;
}

} // namespace scripttest

// The binding module "myclass", opened in every script state of the game. It exposes the
// transition record `ContextContainer` and the demonstration classes of script/myclass.h:
// a module table of functions named <class>_<member>, one class table per class (calling it
// makes an object), objects as full userdata whose methods and attributes resolve through
// their class (inherited ones included), the two live-object counters as module variables
// and four constants.
//
// Objects made by a script belong to its state: collecting them (or closing the state) runs
// the destructor, and "delete_<class>" runs it at once and leaves the userdata empty, so a
// later use is refused as a wrong argument. Only userdata made here are taken as objects.
#pragma once

#include <lua.h>

/// Registers the module in L (globals "myclass", "swig_type", "swig_equals"); the stack is
/// left as it was.
extern "C" void Myclass_Init(lua_State* L);
/// Library-style entry: Myclass_Init, then the module table on the stack (1 result).
extern "C" int luaopen_myclass(lua_State* L);

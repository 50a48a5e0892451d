/*
 * Runs short Lua snippets against the `myclass` module and compares results, printed text and
 * error messages with the expected ones. The fixture opens a fresh script state per test and
 * installs a link so that scripts can create context containers. The object counters are C++
 * globals that scripts can also write, so constructor and destructor output depends on what ran
 * earlier in the same test. Objects die by explicit delete, by forced collection or when the state
 * closes.
 */
#include <string>

#include <gtest/gtest.h>

#include "script/myclass.h"
#include "script/myclass_binding.h"
#include "tests/script/fake_game.h"
#include "tests/script/script_fixture.h"

using scripttest::eval;
using scripttest::FakeContainer;
using scripttest::openWith;
using scripttest::run;

namespace {

struct TestScript : LuaScriptIphone_DV {};

/// The game's side of "new_ContextContainer": hands out plain records.
struct ContainerLink : IScriptGameLink {
    // The binding owns the result and destroys it, which `FakeContainer::destroyed` lets a test
    // count.
    IContextContainer* makeContextContainer() override { return new FakeContainer; }
};

class Binding : public testing::Test {
protected:
    void SetUp() override {
        // The counters outlive a test; without the reset the first `numleft` would not be 1.
        MYCLASS_numobjs = 0;
        MYCLASS2_numobjs = 0;
        scriptGameLink = &link;
        FakeContainer::destroyed = 0;
        script.open();
        L = script.state();
    }
    void TearDown() override {
        // `DeleteThenCollectDestructsOnce` has already closed the script when this runs, so
        // `close()` has to bear a second call.
        script.close();
        scriptGameLink = nullptr;
    }

    // Runs `code` and returns what it printed (the code must not fail).
    std::string printed(const std::string& code) {
        // The output is fetched before the check below, so the capture has ended even when the
        // code fails.
        testing::internal::CaptureStdout();
        const std::string error = run(L, code);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(error, "") << code;
        return out;
    }

    // Declared before `script`, so it is destroyed after it.
    ContainerLink link;
    TestScript script;
    lua_State* L = nullptr;
};

} // namespace

TEST_F(Binding, ConstantsAndTypeNames) {
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"myclass.MSG_NUM", "3"},
        {"myclass.MSG_TEST", "1"},
        {"myclass.MSG_TEST2", "2"},
        {"myclass.MSG_TEST3", "3"},
        {"swig_type(myclass.MYCLASS2())", "MYCLASS2 *"},
        {"swig_type(myclass.new_Test3Message())", "Test3Message *"},
        {"swig_type(myclass.ContextContainer())", "ContextContainer *"},
        {"myclass.LuaMessage_type(myclass.TestMessage())", "1"},
        {"myclass.Test2Message():type()", "2"},
        {"myclass.Test3Message().type_", "3"},
        {"myclass.LuaMessage().type_", "0"},
        {"myclass.LuaMessage_type__get(myclass.new_LuaMessage())", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(L, c.expression), c.value) << c.expression;

    int functions = 0;
    // `pairs` walks the raw table, so anything served by the module's metatable is not counted.
    // Adding or removing a bound function changes the 43 below.
    ASSERT_EQ(run(L, "n = 0 for k, v in pairs(myclass) do if type(v) == 'function' then n = n + 1 end end"), "");
    lua_getglobal(L, "n");
    functions = static_cast<int>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    EXPECT_EQ(functions, 43);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(Binding, CountersAndTheirMessages) {
    EXPECT_EQ(printed("a = myclass.MYCLASS() b = myclass.new_MYCLASS()"),
              "MYCLASS DEBUG_NEW numleft=1\nMYCLASS DEBUG_NEW numleft=2\n");
    // Clearing `a` only drops the reference; the destructor runs in the forced collection. `b` is
    // still held, so one object is left.
    EXPECT_EQ(printed("a = nil collectgarbage()"), "MYCLASS delete numleft=1\n");
    EXPECT_EQ(eval(L, "myclass.MYCLASS_numobjs"), "1");
    EXPECT_EQ(eval(L, "myclass.MYCLASS_numobjs_get()"), "1");
    EXPECT_EQ(printed("b:hello(5) myclass.MYCLASS_hello(b, 6.9)"), "myclass.hello x=5\nmyclass.hello x=6\n");

    EXPECT_EQ(printed("c = myclass.MYCLASS2() c:hello(3) myclass.MYCLASS2_numobjs = 10"), "");
    EXPECT_EQ(MYCLASS2_numobjs, 10);
    EXPECT_EQ(eval(L, "myclass.MYCLASS2_numobjs"), "10");
    MYCLASS_numobjs = 2147483647; // a script may set a counter anywhere: it wraps
    EXPECT_EQ(printed("myclass.MYCLASS_numobjs_set(2147483647) d = myclass.MYCLASS()"),
              "MYCLASS DEBUG_NEW numleft=-2147483648\n");

    // Attributes and methods through the object.
    EXPECT_EQ(eval(L, "(function() b.count = 4 return b:getCount() end)()"), "4");
    // Fractions are cut toward zero: 9.99 becomes 9 and -2.5 becomes -2, where rounding down would
    // give -3.
    EXPECT_EQ(eval(L, "(function() b:setCount(9.99) return b.count end)()"), "9");
    EXPECT_EQ(eval(L, "(function() myclass.MYCLASS_count_set(b, -2.5) return myclass.MYCLASS_count_get(b) end)()"),
              "-2");
}

TEST_F(Binding, ContextContainer) {
    // Integer arguments are cut toward zero (2.9 to 2, -3.7 to -3), and a string parameter also
    // takes a number: 12 is stored as the text 12.
    ASSERT_EQ(run(L, R"(
        c = myclass.ContextContainer()
        myclass.ContextContainer_setTransitionType(c, 2.9)
        c:setTransitionTextID(-3.7)
        c:setMapPath('game/data/levels/a.bin')
        myclass.ContextContainer_setMapDropRatePath(c, 'drops.lua')
        c:setTransitionPath(12)
        c:setLoadIndex('4'))"),
              "");
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"c:getTransitionType()", "2"},
        {"myclass.ContextContainer_getTransitionTextID(c)", "-3"},
        {"c:getMapPath()", "game/data/levels/a.bin"},
        {"c:getMapDropRatePath()", "drops.lua"},
        {"myclass.ContextContainer_getTransitionPath(c)", "12"},
        {"c:getLoadIndex()", "4"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(L, c.expression), c.value) << c.expression;

    // With no link there is nobody to build a container, so the script must get an error.
    scriptGameLink = nullptr;
    EXPECT_NE(run(L, "myclass.ContextContainer()"), "");
}

TEST_F(Binding, ArgumentErrors) {
    // `newproxy(true)` makes a userdata with a metatable of its own, which belongs to no bound
    // class.
    ASSERT_EQ(run(L, "m = myclass.MYCLASS() msg = myclass.LuaMessage() t = myclass.TestMessage() "
                     "c = myclass.ContextContainer() proxy = newproxy(true)"),
              "");
    // Two kinds of refusal are told apart. A value of the wrong Lua type, a userdata that is no
    // bound object, or a number that does not fit an int, such as 1e20 or 0/0, gives the short
    // message; a bound object of another class gives the long one. Lua types are checked before
    // classes: `MYCLASS_hello(msg, 'x')` complains about argument 2 though argument 1 is wrong as
    // well. Assigning 'many' reports argument 3 because `__newindex` receives table, key and
    // value.
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"myclass.ContextContainer_setTransitionType(c, 'two')", "argument 2 incorrect/missing"},
        {"myclass.ContextContainer_setTransitionType(c)", "argument 2 incorrect/missing"},
        {"myclass.ContextContainer_setTransitionType(c, 1e20)", "argument 2 incorrect/missing"},
        {"myclass.ContextContainer_setTransitionType(c, 0/0)", "argument 2 incorrect/missing"},
        {"myclass.ContextContainer_setMapPath(c, {})", "argument 2 incorrect/missing"},
        {"myclass.ContextContainer_setMapPath(nil, 'x')", "argument 1 incorrect/missing"},
        {"myclass.MYCLASS_hello(msg, 5)", "Error in MYCLASS_hello, expected a MYCLASS * at argument number 1\n"},
        {"myclass.MYCLASS_hello(msg, 'x')", "argument 2 incorrect/missing"},
        {"myclass.MYCLASS_hello(5, 5)", "argument 1 incorrect/missing"},
        {"myclass.MYCLASS_hello(proxy, 5)", "argument 1 incorrect/missing"},
        {"myclass.MYCLASS_hello({}, 5)", "argument 1 incorrect/missing"},
        {"myclass.MYCLASS_getCount(c)", "Error in MYCLASS_getCount, expected a MYCLASS * at argument number 1\n"},
        {"myclass.delete_TestMessage(msg)",
         "Error in delete_TestMessage, expected a TestMessage * at argument number 1\n"},
        {"myclass.MYCLASS2_count_get(m)", "Error in MYCLASS2_count_get, expected a MYCLASS2 * at argument number 1\n"},
        {"myclass.ContextContainer_getMapPath(t)",
         "Error in ContextContainer_getMapPath, expected a ContextContainer * at argument number 1\n"},
        {"myclass.MYCLASS_numobjs = 'many'", "argument 3 incorrect/missing"},
        {"swig_equals(m, 3)", "argument 2 incorrect/missing"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(L, c.code), c.message) << c.code;
    // The module's metatable handlers are reachable from scripts and check what they are given.
    EXPECT_NE(run(L, "getmetatable(myclass).__newindex(5, 'x', 1)").find("table expected, got number"),
              std::string::npos);
    EXPECT_EQ(run(L, "getmetatable(myclass).__newindex({}, 'x', 1)"), "");
    // The subclasses are taken where a LuaMessage is expected.
    EXPECT_EQ(eval(L, "myclass.LuaMessage_type__get(t)"), "1");
    EXPECT_EQ(eval(L, "swig_equals(m, m)"), "true");
    EXPECT_EQ(eval(L, "swig_equals(m, msg)"), "false");
}

TEST_F(Binding, DeleteThenCollectDestructsOnce) {
    EXPECT_EQ(printed("m = myclass.MYCLASS() myclass.delete_MYCLASS(m)"),
              "MYCLASS DEBUG_NEW numleft=1\nMYCLASS delete numleft=0\n");
    // The userdata lives on after the delete but no longer holds an object, so each use, a second
    // delete included, is refused.
    EXPECT_EQ(run(L, "m:hello(1)"), "argument 1 incorrect/missing");
    EXPECT_EQ(run(L, "return m.count"), "argument 1 incorrect/missing");
    EXPECT_EQ(run(L, "myclass.delete_MYCLASS(m)"), "argument 1 incorrect/missing");
    // Collecting the emptied userdata must not destruct again, or the counter would drop to -1.
    EXPECT_EQ(printed("m = nil collectgarbage()"), "");
    EXPECT_EQ(MYCLASS_numobjs, 0);

    ASSERT_EQ(run(L, "c = myclass.ContextContainer() myclass.delete_ContextContainer(c) c = nil collectgarbage()"), "");
    EXPECT_EQ(FakeContainer::destroyed, 1);
    // A subclass object may be deleted through the base class function.
    ASSERT_EQ(run(L, "t = myclass.Test2Message() myclass.delete_LuaMessage(t)"), "");

    // Objects a script forgets are destroyed when the state closes.
    EXPECT_EQ(printed("keep = myclass.MYCLASS()"), "MYCLASS DEBUG_NEW numleft=1\n");
    testing::internal::CaptureStdout();
    // Closing the state collects `keep`, so the counter returns from 1 to 0.
    script.close();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "MYCLASS delete numleft=0\n");
}

TEST_F(Binding, ForeignUserdataIsNeverTakenForAnObject) {
    // A userdata given a binding metatable is still not one of the binding's objects.
    ASSERT_EQ(run(L, "m = myclass.MYCLASS2() fake = newproxy() debug.setmetatable(fake, getmetatable(m))"), "");
    EXPECT_EQ(run(L, "myclass.MYCLASS2_hello(fake, 1)"), "argument 1 incorrect/missing");
    EXPECT_EQ(eval(L, "fake.count"), "nil");
    EXPECT_EQ(run(L, "fake = nil collectgarbage()"), "");
    // Tampering with the metatable does not reach the binding's own records.
    ASSERT_EQ(run(L, "local mt = getmetatable(m) mt.__index = nil"), "");
    EXPECT_EQ(eval(L, "myclass.MYCLASS2_count_get(m)"), "0");
    EXPECT_NE(run(L, "m.nosuch = 1"), "");
}

TEST(BindingEntry, LuaopenReturnsTheModule) {
    lua_State* L = lua_open();
    EXPECT_EQ(luaopen_myclass(L), 1);
    EXPECT_TRUE(lua_istable(L, -1));
    lua_getfield(L, -1, "MSG_TEST2");
    EXPECT_EQ(lua_tonumber(L, -1), 2.0);
    lua_settop(L, 0);
    // Unlike `luaopen_myclass`, this leaves nothing on the stack.
    Myclass_Init(L);
    EXPECT_EQ(lua_gettop(L), 0);
    lua_close(L);
}

TEST(BindingEntry, RefusesAStackWithoutRoom) {
    lua_State* L = lua_open();
    // The slot limit applies to a single C function's frame, so the fill and the registration have
    // to happen inside one call. Four slots stay free, too few for registering.
    lua_pushcfunction(L, [](lua_State* state) -> int {
        // Fill a C function's stack to just below its limit, then register.
        const int filled = LUAI_MAXCSTACK - 4;
        if (!lua_checkstack(state, filled)) return luaL_error(state, "no room to fill");
        for (int i = 0; i < filled; ++i) lua_pushnil(state);
        Myclass_Init(state);
        return 0;
    });
    // The error has to surface through a protected call; raised outside one it would end the
    // program.
    ASSERT_NE(lua_pcall(L, 0, 0, 0), 0);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("stack overflow (registering myclass)"), std::string::npos)
        << lua_tostring(L, -1);
    lua_close(L);
}

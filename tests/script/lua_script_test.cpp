/*
 * Exercises the Lua state beneath the script wrappers: which libraries a script can reach, how
 * errors are reported, which chunks are refused and how files are read from the archive. Tests
 * either load text with openWith or call loadFile, then look into the state with run and eval,
 * which put the stack back as they found it. Error reports go to standard output, so they are
 * captured and compared as text. A failed load leaves its error on the stack until reportError
 * prints it, which fixes the order of those two calls.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/archive.h"
#include "script/ilua_dv_achievement.h"
#include "script/ilua_dv_context.h"
#include "script/ilua_dv_spawn_point.h"
#include "script/ilua_dv_trigger.h"
#include "tests/script/fake_game.h"
#include "tests/script/script_fixture.h"
#include "tests/support/archive_fixture.h"

using scripttest::eval;
using scripttest::FakeLink;
using scripttest::LinkGuard;
using scripttest::openWith;
using scripttest::run;

namespace {

// Adds nothing to its base, so these tests see the plain state without the functions of a
// particular wrapper.
struct TestScript : LuaScriptIphone_DV {};

} // namespace

// A removed name must read as nil and, in the second loop, also fail when called. The coroutine
// check at the end shows that yielding works and not just that the table exists.
TEST(LuaScript, OpensOnlyTheGamesLibraries) {
    TestScript script;
    script.open();
    lua_State* L = script.state();
    ASSERT_NE(L, nullptr);
    const struct {
        const char* name;
        const char* type;
    } cases[] = {
        {"coroutine", "table"},
        {"table", "table"},
        {"string", "table"},
        {"math", "table"},
        {"debug", "table"},
        {"myclass", "table"},
        {"require", "nil"},
        {"io", "nil"},
        {"os", "nil"},
        {"package", "nil"},
        {"module", "nil"},
        {"dofile", "nil"},
        {"loadfile", "nil"},
        // The rest of the base library stays.
        {"loadstring", "function"},
        {"load", "function"},
        {"pcall", "function"},
        {"setmetatable", "function"},
        {"newproxy", "function"},
        {"collectgarbage", "function"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(L, "type(" + std::string(c.name) + ")"), c.type) << c.name;

    for (const char* call :
         {"require('x')", "io.open('x')", "os.time()", "dofile('/etc/hostname')", "loadfile('/etc/hostname')"})
        EXPECT_NE(run(L, call), "") << call;
    EXPECT_EQ(run(L, "local co = coroutine.create(function() coroutine.yield(1) end) assert(coroutine.resume(co))"),
              "");
}

TEST(LuaScript, ErrorsPrintAndEarlierFunctionsStayCallable) {
    const struct {
        const char* code;
        const char* printed;
        const char* defined;
    } cases[] = {
        {"function early() return 1 end\nlocal x = = 2\n", "lua error: [string \"test.lua\"]:2:", "nil"},
        {"function early() return 1 end\nerror('last line')\n", "lua error: [string \"test.lua\"]:2: last line\n",
         "function"},
        {"function early() return 1 end\nerror({})\n", "lua error: (null)\n", "function"},
        {"function early() return 1 end\nerror(42)\n", "lua error: [string \"test.lua\"]:2: 42\n", "function"},
        {"function early() return 1 end\nerror(42.5, 0)\n", "lua error: 42.5\n", "function"},
    };
    for (const auto& c : cases) {
        TestScript script;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(openWith(script, c.code));
        const std::string out = testing::internal::GetCapturedStdout();
        // A match at position 0 makes this a prefix test, so a row may leave out the rest of the
        // parser's message.
        EXPECT_EQ(out.rfind(c.printed, 0), 0u) << out;
        EXPECT_EQ(eval(script.state(), "type(early)"), c.defined) << c.code;
        EXPECT_EQ(lua_gettop(script.state()), 0);
    }
}

TEST(LuaScript, RefusesPrecompiledChunks) {
    TestScript script;
    script.open();
    lua_State* L = script.state();
    // eval copies the result as a C string, so this holds the dump only up to its first zero byte.
    // That is enough here, as the refusal needs no complete chunk, just one that starts with the
    // escape byte.
    const std::string bytecode = eval(L, "string.dump(function() return 1 end)");
    ASSERT_EQ(bytecode[0], '\033');
    EXPECT_EQ(LuaScript_Iphone::loadBuffer(L, bytecode.data(), bytecode.size(), "x.lua"), 1);
    EXPECT_STREQ(lua_tostring(L, -1), "x.lua: precompiled chunks are not accepted");
    // A refused load leaves its message on the stack, so it is removed before the next checks.
    lua_settop(L, 0);

    // Nor through the base library's loaders, which still take source text.
    ASSERT_EQ(run(L, "dumped = string.dump(function() return 1 end)"), "");
    // The order matters: the second row's reader hands over the dump once and clears the global,
    // so the loadstring row has to come first. The two getupvalue rows count returned values, and
    // 0 means the function has no upvalue to expose. In the last row level 1 is the reader and
    // level 2 is whoever called it, which must be load itself and not some inner loader.
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"select(2, loadstring(dumped))", "precompiled chunks are not accepted"},
        {"select(2, load(function() local d = dumped dumped = nil return d end))",
         "precompiled chunks are not accepted"},
        {"loadstring('return 1 + 1')()", "2"},
        {"select(2, loadstring('x = = 1', 'name'))", "[string \"name\"]:1: unexpected symbol near '='"},
        {"load(coroutine.wrap(function() coroutine.yield('return ') coroutine.yield('3') end))()", "3"},
        {"type(load(function() return nil end))", "function"},
        {"select(2, load(function() error('broken') end))", "[string \"eval\"]:1: broken"},
        {"select(2, pcall(load, 5))", "bad argument #1 to '?' (function expected, got number)"},
        {"select(2, load(function() return {} end))", "[string \"eval\"]:1: reader function must return a string"},
        {"select(2, load(coroutine.wrap(function() coroutine.yield('x = = 1') end), 'named'))",
         "[string \"named\"]:1: unexpected symbol near '='"},
        // No loader that would take a precompiled chunk is left anywhere a script could reach.
        {"select('#', debug.getupvalue(loadstring, 1))", "0"},
        {"select('#', debug.getupvalue(load, 1))", "0"},
        {"(function() local f load(function() f = debug.getinfo(2, 'f').func end) return f == load end)()", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(L, c.expression), c.value) << c.expression;
    EXPECT_EQ(lua_gettop(L), 0);
}

// The object kept in a global is deleted when its state closes, and that prints a line. Seeing the
// line during the second open proves the first state was closed and not dropped, and keep reading
// nil proves the new state starts afresh.
TEST(LuaScript, OpenTwiceClosesTheFirstState) {
    TestScript script;
    ASSERT_TRUE(openWith(script, "keep = myclass.MYCLASS()"));
    lua_State* first = script.state();
    testing::internal::CaptureStdout();
    script.open();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("MYCLASS delete numleft="), std::string::npos);
    EXPECT_NE(script.state(), nullptr);
    EXPECT_EQ(eval(script.state(), "keep"), "nil");
    (void)first;
    script.close();
    EXPECT_EQ(script.state(), nullptr);
    // A second close in a row must be accepted even though the state is already null.
    script.close();
}

// A missing file is reported on standard output but counts as loaded, with result 0. The wrappers
// then find no functions and must behave as they do after a failed call.
TEST(LuaScript, MissingFileLeavesEveryDefault) {
    setArchivePath("/nonexistent/data.bin");
    iLua_DV_Context context;
    context.open();
    testing::internal::CaptureStdout();
    EXPECT_EQ(context.loadFile(context.state(), "game/data/luascripts/none.lua"), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("file doesn't exist: 'game/data/luascripts/none.lua'\n"), std::string::npos) << out;

    // Unlike a successful call with bad results, which writes zeros, a call that can't run leaves
    // both amounts alone.
    int count = 7, money = 9;
    EXPECT_FALSE(context.setupDropAmounts(count, money));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(money, 9);
    EnemyInfo info;
    info.health = 5;
    info.sightRadius = 100;
    info.moveSpeed = 6;
    EXPECT_FALSE(context.getEnemyInfo("zombie", info));
    EXPECT_EQ(info.health, 5);

    iLua_DV_SpawnPoint spawn;
    spawn.open();
    testing::internal::CaptureStdout();
    EXPECT_EQ(spawn.loadFile(spawn.state(), "./game/data/luascripts/none.lua"), 0);
    testing::internal::GetCapturedStdout();
    float a = 1, b = 2, c = 3, d = 4, e = 5;
    EXPECT_FALSE(spawn.setupSpawnPoint(100, a, b, c, d, e));
    // The "zombie" fallback applies only when the function ran, so the type stays empty here.
    EXPECT_EQ(spawn.enemyType_, "");
    EXPECT_EQ(e, 5);
    EXPECT_FALSE(spawn.spawnChange(60, 40));

    iLua_DV_Achievement achievements;
    achievements.open();
    iLua_DV_Trigger trigger;
    trigger.open();
    // One capture spans both loads and the calls after them, so a line printed by gameEnd would
    // show up in it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(achievements.loadFile(achievements.state(), "game/data/luascripts/achievements.lua"), 0);
    EXPECT_EQ(trigger.loadFile(trigger.state(), "game/data/luascripts/none.lua"), 0);
    achievements.takeDamage();
    EXPECT_EQ(achievements.enemyKill("zombie", 1), std::nullopt);
    EXPECT_EQ(achievements.levelEnd("m"), std::nullopt);
    EXPECT_EQ(achievements.newScore(600), std::nullopt);
    EXPECT_EQ(achievements.gameEnd("m", 2), std::nullopt);
    EXPECT_EQ(achievements.levelEndDamage(), std::nullopt);
    s32 graves = 3, banners = 0, books = 0;
    EXPECT_EQ(achievements.onObjectDestruction("m", 0, graves, banners, books), std::nullopt);
    EXPECT_EQ(graves, 3);
    const auto achievement = achievements.getAchievementInfo("Hunter");
    EXPECT_EQ(achievement->image, " ");
    EXPECT_EQ(achievement->text, " ");
    EXPECT_EQ(achievement->number, 0);
    EXPECT_EQ(achievement->value, 0);
    EXPECT_EQ(trigger.getTransitionId(), -1);
    FakeLink link;
    LinkGuard guard(&link);
    trigger.triggerTransition();
    EXPECT_TRUE(link.calls.empty());
    // The reader's lines only: gameEnd prints nothing when its call failed.
    const std::string missing = testing::internal::GetCapturedStdout();
    EXPECT_NE(missing.find("file doesn't exist: 'game/data/luascripts/achievements.lua'\n"), std::string::npos);
    EXPECT_EQ(missing.find("lua_isstring"), std::string::npos) << missing;
    // The archive path outlives this test, so it is set back for those that follow. The checks
    // above are EXPECTs, which don't return early, so this line is reached even when one fails.
    setArchivePath("data.bin");
}

// Reported once with no state and once with an empty stack. Both print (null) and neither may
// crash. Loading into a null state counts as a failure and returns 1.
TEST(LuaScript, ReportErrorOnClosedOrEmptyState) {
    TestScript script;
    testing::internal::CaptureStdout();
    script.reportError();
    script.open();
    script.reportError();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "lua error: (null)\nlua error: (null)\n");
    EXPECT_EQ(script.loadFile(nullptr, "x"), 1);
}

// Raising an error outside a protected call makes Lua call its panic handler. That ends the
// process, so the block runs in a child process, whose exit code and standard error output are
// checked.
TEST(LuaScriptDeathTest, UnprotectedErrorIsPrinted) {
    EXPECT_EXIT(
        {
            TestScript script;
            script.open();
            lua_pushstring(script.state(), "outside");
            lua_error(script.state());
        },
        testing::ExitedWithCode(EXIT_FAILURE), "lua panic: outside");
}

// newproxy(true) makes a userdata with its own metatable, whose __gc handler runs when the value
// is collected. Clearing p leaves nothing referring to it, so the explicit collection runs the
// handler, and its error must be printed like any other instead of ending the process.
TEST(LuaScript, ErrorInACollectedHandlerIsAnOrdinaryError) {
    TestScript script;
    ASSERT_TRUE(openWith(script, "p = newproxy(true) getmetatable(p).__gc = function() error('in gc') end p = nil"));
    testing::internal::CaptureStdout();
    script.collectGarbage();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "lua error: [string \"test.lua\"]:1: in gc\n");
    ASSERT_TRUE(openWith(script, "q = newproxy(true) getmetatable(q).__gc = function() error('at close') end"));
    testing::internal::CaptureStdout();
    script.close();
    // Still referenced at the collection: lua_close runs its handler and drops the error.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(script.state(), nullptr);
}

// The leading "./" is ignored when looking up the archive entry, but the chunk keeps the path as
// it was passed, so the error message shows it.
TEST(LuaScript, LoadsFilesFromTheArchiveUnderTheirPath) {
    ArchiveFixture archive;
    archive.addText("game/data/luascripts/t.lua", "function early() return 1 end\nlocal n = 2\nerror('last line')\n");
    archive.addText("game/data/luascripts/ok.lua", "answer = 42 return 1, 2");
    archive.write();

    TestScript script;
    script.open();
    lua_State* L = script.state();
    ASSERT_EQ(script.loadFile(L, "./game/data/luascripts/t.lua"), 1);
    testing::internal::CaptureStdout();
    script.reportError();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "lua error: [string \"./game/data/luascripts/t.lua\"]:3: last line\n");
    EXPECT_EQ(eval(L, "early()"), "1");

    // A chunk's own results stay on the stack for the owner.
    ASSERT_EQ(script.loadFile(L, "game/data/luascripts/ok.lua"), 0);
    // Exactly the two returned values are left, which also shows that reportError removed the
    // earlier error message.
    EXPECT_EQ(lua_gettop(L), 2);
    EXPECT_EQ(eval(L, "answer"), "42");
}

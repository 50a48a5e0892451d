/*
 * Runs Lua sources through dvpack::LuaSource and checks what can be read back. The chunk has to
 * return a table; LuaTable views read its fields by type, and readList and readTableList copy
 * lists into AreaArray records. What goes wrong arrives as a std::runtime_error naming the source
 * or the field, which the failure helper turns into a string to compare. Views stay tied to the
 * Lua state of their source, so one test drops a view after that state has closed. The last test
 * uses folders on disk to check shared kits.
 */
#include "tools/pack/lua_source.h"

#include "tests/support/archive_fixture.h"
#include "tools/pack/source_kind.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The message of the runtime_error `f` throws, or "" when it throws none.
template <typename F>
std::string failure(F&& f) {
    // Catches std::runtime_error alone; another exception type escapes and fails the test. The
    // empty result for no throw cannot contain an expected message, so the find checks fail as
    // they should.
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// The chunk is run, not just parsed: the loop fills frames, so frames[2].x is 20. The list mixes
// three types to give several of the At readers an entry, and speed has a fraction so that reading
// it as an integer fails.
const char* kSource = R"(
local frames = {}
for i = 1, 3 do frames[i] = { x = i * 10, name = "f" .. i } end
return {
  count = 4, speed = 1.5, title = "Ice", loop = true,
  frames = frames,
  list = { 2, "three", false },
  nested = { deeper = { value = -7 } },
}
)";

TEST(LuaSource, TypedFieldsAndNestedTables) {
    dvpack::LuaSource lua("anim.lua", kSource);
    const dvpack::LuaTable& t = lua.root();
    EXPECT_EQ(t.integer("count"), 4);
    EXPECT_EQ(t.number("speed"), 1.5);
    EXPECT_EQ(t.string("title"), "Ice");
    EXPECT_TRUE(t.boolean("loop"));
    // A second argument is the fallback for a missing field; without one, a missing field is an
    // error.
    EXPECT_EQ(t.integer("missing", 9), 9);
    EXPECT_EQ(t.string("missing", "x"), "x");
    EXPECT_FALSE(t.has("missing"));
    EXPECT_EQ(t.typeOf("frames"), "table");
    EXPECT_EQ(t.integerIn("count", 1, 4), 4);

    const dvpack::LuaTable frames = t.table("frames");
    ASSERT_EQ(frames.length(), 3u);
    EXPECT_EQ(frames.tableAt(2).integer("x"), 20);
    EXPECT_EQ(frames.tableAt(3).string("name"), "f3");
    const dvpack::LuaTable list = t.table("list");
    EXPECT_EQ(list.integerAt(1), 2);
    EXPECT_EQ(list.stringAt(2), "three");
    EXPECT_FALSE(list.booleanAt(3));
    EXPECT_EQ(list.typeAt(4), "nil");
    EXPECT_EQ(t.table("nested").table("deeper").integer("value"), -7);
    // Lua gives no fixed order for named fields, so keys has to sort them for this comparison to
    // hold.
    EXPECT_EQ(t.keys(), (std::vector<std::string>{"count", "frames", "list", "loop", "nested", "speed", "title"}));
}

TEST(LuaSource, ErrorsNameTheFileAndTheField) {
    dvpack::LuaSource lua("anim.lua", kSource);
    const dvpack::LuaTable& t = lua.root();
    struct Case {
        const char* what;
        std::string message;
        const char* expected;
    };
    // The failing reads run while this array is built. Each step into a table extends the path in
    // the message: table("frames"), tableAt(2) and string("x") give frames[2].x.
    const Case cases[] = {
        {"missing", failure([&] { t.integer("width"); }), "anim.lua: field 'width': expected a number, got nil"},
        {"wrong type", failure([&] { t.number("title"); }), "anim.lua: field 'title': expected a number, got string"},
        {"fraction", failure([&] { t.integer("speed"); }), "anim.lua: field 'speed': expected an integer"},
        {"range", failure([&] { t.integerIn("count", 0, 3); }), "anim.lua: field 'count': 4 is outside 0 to 3"},
        {"nested", failure([&] { t.table("frames").tableAt(2).string("x"); }),
         "anim.lua: field 'frames[2].x': expected a string, got number"},
        {"element", failure([&] { t.table("list").numberAt(2); }),
         "anim.lua: field 'list[2]': expected a number, got string"},
        {"not a table", failure([&] { t.table("count"); }), "anim.lua: field 'count': expected a table, got number"},
        {"fail", failure([&] { t.table("nested").fail("bad nesting"); }), "anim.lua: field 'nested': bad nesting"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.message.substr(0, std::string(c.expected).size()), c.expected) << c.what;
}

TEST(LuaSource, RunsWithTheSafeLibrariesOnly) {
    // The type of an undefined global is the string "nil", so the source can report what is absent
    // without failing itself.
    dvpack::LuaSource lua("libs.lua", R"(
return {
  io = type(io), os = type(os), package = type(package), dofile = type(dofile), loadfile = type(loadfile),
  require = type(require), string = string.format("%03d", 7), math = math.floor(2.5), table = table.concat({1, 2}, ","),
}
)");
    const dvpack::LuaTable& t = lua.root();
    for (const char* name : {"io", "os", "package", "dofile", "loadfile", "require"})
        EXPECT_EQ(t.string(name), "nil") << name;
    EXPECT_EQ(t.string("string"), "007");
    EXPECT_EQ(t.integer("math"), 2);
    EXPECT_EQ(t.string("table"), "1,2");
}

TEST(LuaSource, BadFilesFailWithTheirName) {
    EXPECT_NE(failure([] { dvpack::LuaSource("a.lua", "return {"); }).find("a.lua:1:"), std::string::npos);
    EXPECT_NE(failure([] { dvpack::LuaSource("b.lua", "error('no good')"); }).find("b.lua:1: no good"),
              std::string::npos);
    EXPECT_EQ(failure([] { dvpack::LuaSource("c.lua", "return 'x'"); }), "c.lua: must return a table, returned string");
    EXPECT_EQ(failure([] { dvpack::LuaSource(std::filesystem::path("/nonexistent/d.lua")); }),
              "/nonexistent/d.lua: cannot be read");
}

TEST(LuaSource, CallsFunctionsWithPreparedGlobals) {
    // The last argument receives the Lua state to set up globals. With base at 100 the call below
    // gives 1 + 2 + 100 = 103.
    dvpack::LuaSource lua("call.lua", "return { f = function(a, b) result = a + b + base end }", [](lua_State* L) {
        lua_pushinteger(L, 100);
        lua_setglobal(L, "base");
    });
    // The callback pushes the arguments and returns how many it pushed.
    lua.callField(lua.root(), "f", [](lua_State* L) {
        lua_pushinteger(L, 1);
        lua_pushinteger(L, 2);
        return 2;
    });
    // f returns nothing and leaves its sum in a global, which is fetched onto the Lua stack and
    // popped again to leave the stack as it was.
    lua_getglobal(lua.state(), "result");
    EXPECT_EQ(lua_tointeger(lua.state(), -1), 103);
    lua_pop(lua.state(), 1);
    EXPECT_NE(failure([&] { lua.callField(lua.root(), "g", {}); }).find("field 'g': expected a function"),
              std::string::npos);
}

TEST(LuaSource, TablesOutlivingTheirSourceAreSafeToDrop) {
    // Declared outside the block so that the view outlives the LuaSource, whose state closes at
    // the inner brace.
    std::unique_ptr<dvpack::LuaTable> kept;
    {
        dvpack::LuaSource lua("k.lua", "return { inner = { value = 7 } }");
        kept = std::make_unique<dvpack::LuaTable>(lua.root().table("inner"));
        EXPECT_TRUE(kept->alive());
        EXPECT_EQ(kept->integer("value"), 7);
    }
    EXPECT_FALSE(kept->alive());
    EXPECT_EQ(kept->where(), "inner");
    kept.reset(); // must not touch the closed state
    EXPECT_EQ(kept, nullptr);
}

TEST(LuaList, ReadsEveryEntryIntoTheRecords) {
    dvpack::LuaSource lua("l.lua", R"(
return {
  points = { { x = 1 }, { x = 2 }, { x = 3 } },
  numbers = { 5, 6 },
  empty = {},
}
)");
    const dvpack::LuaTable& t = lua.root();
    AreaArray<s64> points;
    dvpack::readTableList(t, "points", points, [](const dvpack::LuaTable& p, s64& x) { x = p.integer("x"); });
    ASSERT_EQ(points.count(), 3u);
    EXPECT_EQ(points[0], 1);
    EXPECT_EQ(points[2], 3);

    AreaArray<s64> numbers;
    // readList passes the whole list and a Lua index that starts at 1, while the records count
    // from 0: entry 2 is 6, so numbers[1] is 60.
    dvpack::readList(t.table("numbers"), numbers,
                     [](const dvpack::LuaTable& l, size_t i, s64& n) { n = l.integerAt(i) * 10; });
    ASSERT_EQ(numbers.count(), 2u);
    EXPECT_EQ(numbers[1], 60);

    AreaArray<s64> none;
    // A missing field and an empty list both give no records, and the callback must not run.
    dvpack::readTableList(t, "missing", none, [](const dvpack::LuaTable&, s64&) { FAIL() << "no entries"; });
    dvpack::readTableList(t, "empty", none, [](const dvpack::LuaTable&, s64&) { FAIL() << "no entries"; });
    EXPECT_EQ(none.count(), 0u);
}

TEST(LuaList, RefusesWhatIsNotAListAndUnknownFields) {
    // For a table with a hole Lua may report either 1 or 3 as the length, so length alone cannot
    // show that holes is not a list.
    dvpack::LuaSource lua("l.lua", R"(
return {
  holes = { {}, nil, {} },
  named = { {}, {}, extra = 1 },
  sparse = { [1] = {}, [5] = {} },
  notTables = { 1, 2 },
  record = { x = 1, y = 2, 5 },
}
)");
    const dvpack::LuaTable& t = lua.root();
    const auto readAll = [&](const char* key) {
        return failure([&] {
            AreaArray<int> out;
            dvpack::readTableList(t, key, out, [](const dvpack::LuaTable&, int&) {});
        });
    };
    const std::string notAList = "must be a list (entries 1 to n, no named fields)";
    EXPECT_EQ(readAll("holes"), "l.lua: field 'holes': " + notAList);
    EXPECT_EQ(readAll("named"), "l.lua: field 'named': " + notAList);
    EXPECT_EQ(readAll("sparse"), "l.lua: field 'sparse': " + notAList);
    // This one is a proper list, so it passes the list check and fails at its first entry.
    EXPECT_EQ(readAll("notTables"), "l.lua: field 'notTables[1]': expected a table, got number");
    EXPECT_EQ(readAll("record"), "l.lua: field 'record': " + notAList);

    const dvpack::LuaTable record = t.table("record");
    // The positional 5 in record does not trouble onlyFields; onlyNamedFields below refuses it.
    EXPECT_EQ(failure([&] { record.onlyFields({"x", "y"}); }), "");
    EXPECT_EQ(failure([&] { record.onlyFields({"x"}); }), "l.lua: field 'record': unknown field 'y'");
    EXPECT_EQ(failure([&] {
                  record.onlyNamedFields({"x", "y"});
              }),
              "l.lua: field 'record': only named fields belong here");
    EXPECT_EQ(failure([&] {
                  t.onlyFields({"holes", "named", "sparse", "notTables"});
              }),
              "l.lua: the returned table: unknown field 'record'");
}

} // namespace

TEST(LuaSourceKits, SourcesShareKitsFromTheContentsKitsFolder) {
    TempDir content;
    // Each run of the kit adds one to a global, so runs would be 2 if the second kit call ran the
    // file again. The source's a == b compares identity, so both calls must return the very same
    // table.
    content.writeFile("kits/shapes.kit.lua", "runs = (runs or 0) + 1\nreturn { side = 7, runs = runs }");
    content.writeFile("kits/broken.kit.lua", "error('kit failed')");
    const auto source = content.writeFile(
        "game/data/images/a.png.lua",
        "local a = kit('shapes')\nlocal b = kit('shapes')\nreturn { side = a.side, same = a == b, runs = runs }");
    dvpack::LuaSource lua(source);
    EXPECT_EQ(lua.root().integer("side"), 7);
    EXPECT_TRUE(lua.root().boolean("same"));
    EXPECT_EQ(lua.root().integer("runs"), 1); // once per source
    EXPECT_EQ(dvpack::findKitsFolder(source), content.file("kits"));

    struct Case {
        const char* code;
        const char* message;
    } cases[] = {
        {"return kit('missing')", "cannot be read"},
        {"return kit('../kits/shapes')", "not a kit name"},
        {"return kit('Shapes')", "not a kit name"},
        {"return kit('broken')", "kit failed"},
    };
    // The path and the capital letter are refused as names, with a message other than that of a
    // well-formed name whose file is missing.
    for (const Case& c : cases) {
        const auto bad = content.writeFile("game/bad.png.lua", c.code);
        EXPECT_NE(failure([&] { dvpack::LuaSource l(bad); }).find(c.message), std::string::npos) << c.code;
    }

    // Without a kits folder above it a source has no kit loader; a kit packs nothing.
    TempDir bare;
    const auto alone = bare.writeFile("a.png.lua", "return { has = kit ~= nil }");
    // The temporary folder might itself lie below some kits folder, and then this check would not
    // apply.
    if (dvpack::findKitsFolder(alone).empty()) {
        EXPECT_FALSE(dvpack::LuaSource(alone).root().boolean("has"));
    }
    const dvpack::SourceKind* kind = dvpack::findSourceKind("shapes.kit.lua");
    ASSERT_NE(kind, nullptr);
    std::vector<dvpack::Member> out;
    kind->compile({content.file("kits/shapes.kit.lua"), content.path(), ""}, out);
    EXPECT_TRUE(out.empty());
}

/*
 * Feeds short Lua functions to the typed script wrappers and checks how each Lua result becomes a
 * C++ value: rounded, refused, replaced by a fallback or left alone. Most tests are tables whose
 * rows are pasted into a function body, loaded into a fresh state by openWith and called through
 * the wrapper. Output variables start from marker values such as -9 or 12345, so a value that was
 * never written differs from one written as zero. Trigger tests install a FakeLink through a
 * LinkGuard and compare the list of calls it recorded. Two further tests drive the shared call
 * path for stack balance and for limits on the result count.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "script/hook_call.h"
#include "script/ilua_dv_achievement.h"
#include "script/ilua_dv_context.h"
#include "script/ilua_dv_spawn_point.h"
#include "script/ilua_dv_trigger.h"
#include "tests/script/fake_game.h"
#include "tests/script/script_fixture.h"

using scripttest::FakeContainer;
using scripttest::FakeLink;
using scripttest::LinkGuard;
using scripttest::openWith;

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range is judged after
// rounding: 2147483647.4 rounds down to INT_MAX and passes, 2147483647.5 rounds up out of range
// and is refused, and -2147483648.5 ties to the even INT_MIN and passes.
TEST(HookNumbers, RoundHalfToEvenWithinIntRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        bool ok;
        int expected;
    } cases[] = {
        {2.5, true, 2},
        {3.5, true, 4},
        {-0.4, true, 0},
        {-2.5, true, -2},
        {0.5, true, 0},
        {1.5000001, true, 2},
        {2147483647.0, true, INT_MAX},
        {2147483647.4, true, INT_MAX},
        {2147483647.5, false, 0}, // rounds to 2^31
        {-2147483648.5, true, INT_MIN},
        {-2147483649.0, false, 0},
        {1e300, false, 0},
        {-1e300, false, 0},
        {nan, false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
    };
    for (const auto& c : cases) {
        // A refused number must leave the output untouched, so 12345 has to survive. The expected
        // column is ignored in those rows.
        int out = 12345;
        EXPECT_EQ(script::roundHookNumber(c.value, out), c.ok) << c.value;
        EXPECT_EQ(out, c.ok ? c.expected : 12345) << c.value;
    }
}

namespace {

// One context script with the given Lua text.
struct ContextScript {
    // gtest's ASSERT macros return from the enclosing function and can't be used in a constructor,
    // so a bad script is recorded as a failure and the test goes on.
    explicit ContextScript(const std::string& code) { EXPECT_TRUE(openWith(script, code)); }
    iLua_DV_Context script;
};

// Writes the rates in index order with a space after each, the last one included, which is why the
// expected strings end in a space.
std::string rates(const std::vector<int>& r) {
    std::string s;
    for (int v : r) s += std::to_string(v) + " ";
    return s;
}

} // namespace

// Numeric text counts as a number ('5' gives 5). Negative, non-numeric, absent, NaN and
// out-of-range results become 0 and the call still succeeds. The count has an upper bound of its
// own: 4096 is accepted but 1e6 becomes 0, while the money next to it is still read.
TEST(ContextHooks, DropAmountsRoundTheirResults) {
    const struct {
        const char* returns;
        int count;
        int money;
    } cases[] = {
        {"2.5, 3.5", 2, 4},   {"-0.4, '5'", 0, 5}, {"-3, 'x'", 0, 0},
        {"nil, 1e300", 0, 0}, {"0/0, 7", 0, 7},    {"1e6, 10", 0, 10}, // more kinds than any answer could fill
        {"4096, 1", 4096, 1}, {"3", 3, 0},
    };
    for (const auto& c : cases) {
        ContextScript s(std::string("function setupDropAmounts() return ") + c.returns + " end");
        // With -9 in both, the zeros expected below prove that a successful call writes its
        // outputs even when the Lua results are unusable.
        int count = -9, money = -9;
        EXPECT_TRUE(s.script.setupDropAmounts(count, money)) << c.returns;
        EXPECT_EQ(count, c.count) << c.returns;
        EXPECT_EQ(money, c.money) << c.returns;
    }
}

// The last result lands in element 0, so 100, 200, 300 is stored as 300, 200, 100. Lua first trims
// or pads the results to the requested count: of 100, -5, 'x', 7 the 7 is dropped and the two bad
// values become 0, and a lone 1 is padded with two nils and ends up in the last element. After an
// error or with no function, the array is zeroed and the call returns false.
TEST(ContextHooks, DropRatesAreReadLastFirst) {
    const struct {
        const char* code;
        int n;
        bool ok;
        const char* expected;
    } cases[] = {
        {"function setupDropRates() return 100, 200, 300 end", 3, true, "300 200 100 "},
        {"function setupDropRates() return 100, -5, 'x', 7 end", 3, true, "0 0 100 "},
        {"function setupDropRates() return 1 end", 3, true, "0 0 1 "},
        {"function setupDropRates() error('no') end", 3, false, "0 0 0 "},
        {"", 2, false, "0 0 "},
        {"function setupDropRates() return unpack({}, 1, 4000) end", 4000, true, ""},
    };
    for (const auto& c : cases) {
        ContextScript s(c.code);
        // Filled with -1 so that an element the wrapper skipped would not pass for a zero.
        std::vector<int> r(static_cast<size_t>(c.n), -1);
        EXPECT_EQ(s.script.setupDropRates(r.data(), c.n), c.ok) << c.code;
        // The 4000-element row has no expected string. Its unpack call yields only nils, so each
        // element must be 0, and the ASSERT stops at the first that isn't.
        if (c.n <= 3) EXPECT_EQ(rates(r), c.expected) << c.code;
        else
            for (int v : r) ASSERT_EQ(v, 0);
        // Checked after failed calls too: neither results nor an error value may stay on the
        // stack.
        EXPECT_EQ(lua_gettop(s.script.state()), 0);
    }
    // A count beyond what a call may return is refused before the call.
    ContextScript s("function setupDropRates() return 1 end");
    // One element over the limit. The Lua function itself is fine, so the false can only come from
    // the count, and both ends of the array must still be zeroed.
    std::vector<int> big(iLua_DV_Context::kMaxDropRateCount + 1, -1);
    EXPECT_FALSE(s.script.setupDropRates(big.data(), static_cast<int>(big.size())));
    EXPECT_EQ(big.front(), 0);
    EXPECT_EQ(big.back(), 0);
}

// The six results fill, in order, the text id, the type, the load index, the transition path, the
// drop rate path and the map path. A negative id becomes 0, and a path that isn't text becomes a
// single space, not an empty string.
TEST(ContextHooks, SetupTransitionFillsTheContainer) {
    ContextScript s("function setupTransition(i) return '-3', 2, 'T1', nil, 'T2', 'T3' end");
    FakeContainer c;
    EXPECT_TRUE(s.script.setupTransition(10, c));
    EXPECT_EQ(c.transitionTextID, 0);
    EXPECT_EQ(c.transitionType, 2);
    EXPECT_EQ(c.loadIndex, "T1");
    EXPECT_EQ(c.transitionPath, " ");
    EXPECT_EQ(c.mapDropRatePath, "T2");
    EXPECT_EQ(c.mapPath, "T3");

    // Numbers are accepted where text is wanted: 7 becomes "7", and the argument 33 comes back as
    // "33". A boolean is not converted, so false gives the single space. The type 2.5 rounds to
    // the even 2.
    ContextScript numbers("function setupTransition(i) return '5', 2.5, 7, 8, i, false end");
    FakeContainer d;
    EXPECT_TRUE(numbers.script.setupTransition(33, d));
    EXPECT_EQ(d.transitionTextID, 5);
    EXPECT_EQ(d.transitionType, 2);
    EXPECT_EQ(d.loadIndex, "7");
    EXPECT_EQ(d.transitionPath, "8");
    EXPECT_EQ(d.mapDropRatePath, "33");
    EXPECT_EQ(d.mapPath, " ");

    // When the call fails nothing is copied: mapPath keeps the text set here, and the id reads -1
    // rather than the 0 that a bad result would give.
    ContextScript failing("function setupTransition(i) error('x') end");
    FakeContainer e;
    e.mapPath = "kept";
    EXPECT_FALSE(failing.script.setupTransition(2, e));
    EXPECT_EQ(e.mapPath, "kept");
    EXPECT_EQ(e.transitionTextID, -1);
}

// After the call the move speed is doubled and the sight radius multiplied by five, whether the
// numbers came from Lua or from the caller: 12 becomes 24 and 500 becomes 2500. The scaling works
// in place, so each case starts from a fresh copy of the defaults.
TEST(ContextHooks, EnemyInfo) {
    EnemyInfo defaults;
    defaults.health = 1;
    defaults.moveSpeed = 12;
    defaults.sightRadius = 500;
    defaults.bodyDepth = 100;
    defaults.bodyWidth = 30;
    defaults.immunity = 0;
    defaults.specialDeaths = false;

    {
        // A failing call still scales the caller's defaults.
        ContextScript s("function getEnemyInfo(t) error('x') end");
        EnemyInfo info = defaults;
        EXPECT_FALSE(s.script.getEnemyInfo("zombie", info));
        EXPECT_EQ(info.sightRadius, 2500.0f);
        EXPECT_EQ(info.moveSpeed, 24.0f);
        EXPECT_EQ(info.health, 1.0f);
    }
    {
        // The Lua assert checks that the type name arrives, since a wrong one would make the call
        // fail. Health is rounded to a whole number (40.5 gives 40), but the speed keeps its
        // fraction: 6.25 doubled is 12.5.
        ContextScript s("function getEnemyInfo(t) assert(t == 'ghoul') return 40.5, 6.25, 100, 90, 35, 16, 1 end");
        EnemyInfo info = defaults;
        EXPECT_TRUE(s.script.getEnemyInfo("ghoul", info));
        EXPECT_EQ(info.health, 40.0f);
        EXPECT_EQ(info.moveSpeed, 12.5f);
        EXPECT_EQ(info.sightRadius, 500.0f);
        EXPECT_EQ(info.bodyDepth, 90);
        EXPECT_EQ(info.bodyWidth, 35);
        EXPECT_EQ(info.immunity, 16);
        EXPECT_TRUE(info.specialDeaths);
    }
    {
        // Unusable results leave each value as it was (then the scale).
        ContextScript s("function getEnemyInfo(t) return -1, -0.4, 'x', -2, nil, 1e20, 0 end");
        EnemyInfo info = defaults;
        // Starts as true because 0 is a usable answer for this flag and must switch it off, unlike
        // the other six results, which are refused and leave their fields as they were before
        // scaling.
        info.specialDeaths = true;
        EXPECT_TRUE(s.script.getEnemyInfo("rat", info));
        EXPECT_EQ(info.health, 1.0f);
        EXPECT_EQ(info.moveSpeed, 24.0f);
        EXPECT_EQ(info.sightRadius, 2500.0f);
        EXPECT_EQ(info.bodyDepth, 100);
        EXPECT_EQ(info.bodyWidth, 30);
        EXPECT_EQ(info.immunity, 0);
        EXPECT_FALSE(info.specialDeaths);
    }
}

// The attack range is rounded although its field is a float, so 300.6 gives 301. For damage, range
// and frame, -1 is refused and the caller's value stays, and a table or nil leaves both projectile
// strings alone.
TEST(ContextHooks, EnemyAttackAndBloodInfo) {
    ContextScript s(R"(
        function getEnemyAttackInfo(t)
            if t == 'iceghoul' then return 8, 300.6, 14, 20, 'shot.wav', 'ice.png' end
            return -1, -1, -1, -5, {}, nil
        end
        function getEnemyBloodInfo(t) return 30, 20, 200, 45, 12 end)");
    EnemyAttackInfo attack;
    attack.damage = 1;
    attack.attackRange = 60;
    attack.attackFrame = 12;
    attack.rangedValue = -1;
    attack.projectileSound = " ";
    attack.projectileImage = " ";
    // Each call gets its own copy, so the zombie case below still starts from the defaults and not
    // from the iceghoul's numbers.
    EnemyAttackInfo ranged = attack;
    EXPECT_TRUE(s.script.getEnemyAttackInfo("iceghoul", ranged));
    EXPECT_EQ(ranged.damage, 8);
    EXPECT_EQ(ranged.attackRange, 301.0f);
    EXPECT_EQ(ranged.attackFrame, 14);
    EXPECT_EQ(ranged.rangedValue, 20);
    EXPECT_EQ(ranged.projectileSound, "shot.wav");
    EXPECT_EQ(ranged.projectileImage, "ice.png");

    EnemyAttackInfo melee = attack;
    EXPECT_TRUE(s.script.getEnemyAttackInfo("zombie", melee));
    EXPECT_EQ(melee.damage, 1);
    EXPECT_EQ(melee.attackRange, 60.0f);
    EXPECT_EQ(melee.attackFrame, 12);
    EXPECT_EQ(melee.rangedValue, -5); // any integer, negative ones too
    EXPECT_EQ(melee.projectileSound, " ");
    EXPECT_EQ(melee.projectileImage, " ");

    // The first three results fill the colour from the last element to the first: 30, 20, 200 is
    // stored as 200, 20, 30. The pulse chance and the decal offset follow in plain order.
    EnemyBloodInfo blood;
    EXPECT_TRUE(s.script.getEnemyBloodInfo("zombie", blood));
    EXPECT_EQ(blood.colour[0], 200);
    EXPECT_EQ(blood.colour[1], 20);
    EXPECT_EQ(blood.colour[2], 30);
    EXPECT_EQ(blood.pulseChance, 45);
    EXPECT_EQ(blood.decalOffset, 12);
}

// The first five results are floats kept unrounded, and a negative or non-numeric one leaves the
// caller's variable alone. The last two work differently: a bad spawn value becomes 0, and a type
// that is neither text nor a number becomes "zombie". The number 42 is taken as the type "42".
TEST(SpawnPointHooks, SetupSpawnPoint) {
    const struct {
        const char* returns;
        const char* type;
        int value;
        float out[5];
    } cases[] = {
        {"0.5, 1, 2, 3, 4, 2, 'ghoul'", "ghoul", 2, {0.5f, 1, 2, 3, 4}},
        {"-1, -0.5, 'x', nil, 2.5, -3, 42", "42", 0, {9, 9, 9, 9, 2.5f}},
        {"", "zombie", 0, {9, 9, 9, 9, 9}},
        {"1, 1, 1, 1, 1, 0/0, true", "zombie", 0, {1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        iLua_DV_SpawnPoint spawn;
        ASSERT_TRUE(
            openWith(spawn, std::string("function setupSpawnPoint(id) assert(id == 60) return ") + c.returns + " end"));
        // A value other than 0, so that the rows expecting 0 show the field being overwritten and
        // not merely left alone.
        spawn.spawnValue_ = 7;
        float out[5] = {9, 9, 9, 9, 9};
        EXPECT_TRUE(spawn.setupSpawnPoint(60, out[0], out[1], out[2], out[3], out[4])) << c.returns;
        EXPECT_EQ(spawn.enemyType_, c.type) << c.returns;
        EXPECT_EQ(spawn.spawnValue_, c.value) << c.returns;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i], c.out[i]) << c.returns << " out" << i + 1;
    }

    // A failed call changes neither fields nor outputs, so the "zombie" and 0 fallbacks belong to
    // successful calls only. The five outputs still add up to 1 + 2 + 3 + 4 + 5 = 15.
    iLua_DV_SpawnPoint failing;
    ASSERT_TRUE(openWith(failing, "function setupSpawnPoint(id) error('x') end"));
    failing.enemyType_ = "rat";
    failing.spawnValue_ = 3;
    float a = 1, b = 2, c = 3, d = 4, e = 5;
    EXPECT_FALSE(failing.setupSpawnPoint(100, a, b, c, d, e));
    EXPECT_EQ(failing.enemyType_, "rat");
    EXPECT_EQ(failing.spawnValue_, 3);
    EXPECT_EQ(a + b + c + d + e, 15.0f);
}

TEST(SpawnPointHooks, SpawnChange) {
    const struct {
        const char* body;
        bool change;
    } cases[] = {
        {"return old == 60 and new == 40 and 1 or 0", true},
        {"return 0.4", false},
        {"return -0.6", true},
        {"return '2'", true},
        {"return true", false},
        {"return 1e300", false},
        {"error('x')", false},
    };
    for (const auto& c : cases) {
        iLua_DV_SpawnPoint spawn;
        ASSERT_TRUE(openWith(spawn, std::string("function spawnChange(old, new) ") + c.body + " end"));
        EXPECT_EQ(spawn.spawnChange(60, 40), c.change) << c.body;
    }
}

// A name is whatever text the function returns, a single space included, and a number is turned
// into text. A table, nil, false or a missing function gives no name. The Lua levelEnd also
// expects a second argument of 0, which the wrapper supplies itself.
TEST(AchievementHooks, NamesComeBackAsText) {
    iLua_DV_Achievement script;
    ASSERT_TRUE(openWith(script, R"(
        damage = 0
        function takeDamage() damage = damage + 1 end
        function enemyKill(t, flags) if t == 'zombie' then return ' ' end if flags == 4 then return 7 end return {} end
        function levelEnd(map, zero) if zero == 0 then return map .. '!' end end
        function newScore(s) return s >= 100 and 'Silver Bullet Bronze' or nil end
        function levelEndDamage() return damage == 2 and 'A Walk in the Park' or false end)"));
    // Called twice because the count lives in a Lua global. It has to survive between calls for
    // levelEndDamage to see 2 and return its name.
    script.takeDamage();
    script.takeDamage();
    EXPECT_EQ(script.enemyKill("zombie", 1), std::optional<std::string>(" "));
    EXPECT_EQ(script.enemyKill("rat", 4), std::optional<std::string>("7"));
    EXPECT_EQ(script.enemyKill("rat", 1), std::nullopt);
    EXPECT_EQ(script.levelEnd("game/data/levels/a.bin"), std::optional<std::string>("game/data/levels/a.bin!"));
    EXPECT_EQ(script.newScore(99), std::nullopt);
    EXPECT_EQ(script.newScore(100), std::optional<std::string>("Silver Bullet Bronze"));
    EXPECT_EQ(script.levelEndDamage(), std::optional<std::string>("A Walk in the Park"));
    EXPECT_EQ(script.gameEnd("m", 1), std::nullopt); // missing
}

// gameEnd traces its reading of the answer to standard output. The first line appears once the
// call has succeeded, the others only when the answer is text, and a failed call prints nothing.
// The map and the number arrive in that order, since joining "map" and 2 gives "map2".
TEST(AchievementHooks, GameEndPrintsItsAnswer) {
    const struct {
        const char* code;
        const char* printed;
    } cases[] = {
        {"function gameEnd(m, d) return m .. d end",
         "lua_isstring(L, -1)?\ntrue, lua_tostring(L, -1)?\ntrue, achievement = lua_tostring(L, -1): map2\n"},
        {"function gameEnd(m, d) return nil end", "lua_isstring(L, -1)?\n"},
        {"function gameEnd(m, d) error('x') end", ""},
    };
    for (const auto& c : cases) {
        iLua_DV_Achievement script;
        ASSERT_TRUE(openWith(script, c.code));
        // Capturing starts after the script is loaded, so only the output of gameEnd is compared.
        testing::internal::CaptureStdout();
        script.gameEnd("map", 2);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.code;
    }
}

// Each answer is a set of bits ORed into the mask for its kind. Kind 0 uses graves, kind 1
// banners, and kinds 2 and 3 share books: 1, 2, 4 and 8 make 15 and give "Defacer", then 496
// completes 511 for "Shatter Star". A full mask gives its name on later calls too, even when the
// Lua call fails. The negative answer is ignored: ORed into 3, -4 would have made graves -1
// instead of the final 7.
TEST(AchievementHooks, ObjectDestructionMasks) {
    iLua_DV_Achievement script;
    ASSERT_TRUE(openWith(script, R"(
        function onObjectDestruction(map, kind)
            if map == 'fail' then error('x') end
            return tonumber(map) end)"));
    // The caller owns the masks and they carry over from step to step, so the order of the rows
    // matters.
    s32 graves = 0, banners = 0, books = 0;
    const struct {
        const char* bits;
        int kind;
        const char* name; // "" for none
    } steps[] = {
        {"1", 2, ""},
        {"2", 2, ""},
        {"4", 2, ""},
        {"8", 2, "Defacer"},
        {"496", 3, "Shatter Star"},
        {"1", 3, "Shatter Star"},
        {"fail", 3, "Shatter Star"},
        {"3", 0, ""},
        {"-4", 0, ""},
        {"4", 0, "Desecrator"},
        {"511", 1, "Vandal"},
        {"1", 4, ""},
        {"0/0", 1, "Vandal"},
    };
    for (const auto& step : steps) {
        // The bits travel as the map name, which the Lua function turns back into a number. The
        // text "0/0" is not a numeral, so tonumber gives nil there and the mask stays as it is.
        auto name = script.onObjectDestruction(step.bits, step.kind, graves, banners, books);
        EXPECT_EQ(name.value_or(""), step.name) << step.bits << " kind " << step.kind;
    }
    EXPECT_EQ(graves, 7);
    EXPECT_EQ(banners, 511);
    EXPECT_EQ(books, 511);
}

// The number is cut towards zero while the value is rounded: 3.9 gives 3 and -3.9 gives -3, but
// 2.5 gives 2 by the tie rule. They also differ in width: 2^53 fits the 64-bit number, whereas
// 2^40 is too big for the 32-bit value and becomes 0. The third result is not used. Unusable text
// becomes a single space.
TEST(AchievementHooks, AchievementInfo) {
    const struct {
        const char* returns;
        s64 number;
        const char* text;
        s32 value;
        const char* image;
    } cases[] = {
        {"", 0, " ", 0, " "},
        {"3.9, 'Kill', 'unused', 2.5, 'game/data/images/achievements/achievement_hunter'", 3, "Kill", 2,
         "game/data/images/achievements/achievement_hunter"},
        {"-3.9, 12, nil, -1, {}", -3, "12", 0, " "},
        {"1e300, nil, nil, 0.4, 5", 0, " ", 0, "5"},
        {"'7.5', true, nil, '9', nil", 7, " ", 9, " "},
        {"2^53, nil, nil, 2^40, nil", 9007199254740992LL, " ", 0, " "},
    };
    for (const auto& c : cases) {
        iLua_DV_Achievement script;
        ASSERT_TRUE(openWith(script, std::string("function getAchievementInfo(n) return ") + c.returns + " end"));
        auto info = script.getAchievementInfo("Hunter");
        // An ASSERT, because the lines below dereference the pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->name, "Hunter");
        EXPECT_EQ(info->number, c.number) << c.returns;
        EXPECT_EQ(info->text, c.text) << c.returns;
        EXPECT_EQ(info->value, c.value) << c.returns;
        EXPECT_EQ(info->image, c.image) << c.returns;
    }
    // Without an open state the caller still gets an object, holding the requested name and the
    // defaults.
    iLua_DV_Achievement closed;
    auto info = closed.getAchievementInfo("Vandal");
    EXPECT_EQ(info->name, "Vandal");
    EXPECT_EQ(info->image, " ");
}

// Covers four ways to fail: an error with text, an error with a table, a missing function and an
// error during the look-up itself. The last comes from the __index handler on the globals table,
// so the look-up has to run inside the protected call or the error would reach Lua's panic
// handler.
TEST(Hooks, StackStaysPutThroughFailures) {
    iLua_DV_Achievement script;
    ASSERT_TRUE(openWith(script, R"(
        function enemyKill() error('always') end
        function getAchievementInfo() error({}) end
        setmetatable(_G, {__index = function(t, k) if k == 'levelEnd' then error('lookup') end end}))"));
    lua_State* L = script.state();
    lua_pushnumber(L, 1); // something of the caller's own
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(script.enemyKill("zombie", 1), std::nullopt);
        EXPECT_EQ(script.newScore(i), std::nullopt);   // missing function
        EXPECT_EQ(script.levelEnd("x"), std::nullopt); // the look-up itself fails
        EXPECT_EQ(script.getAchievementInfo("x")->text, " ");
        // The caller's number must be the only value left. An ASSERT stops the loop in the first
        // round that loses or leaves a slot.
        ASSERT_EQ(lua_gettop(L), 1);
    }
    EXPECT_EQ(lua_tonumber(L, 1), 1.0);
}

// The count is checked before the call, so the reader never runs for a refused one. A -1 needs
// refusing as well: to Lua it is LUA_MULTRET, which means as many results as the function returns,
// and not a fixed number.
TEST(Hooks, RefusesMoreResultsThanAStackHolds) {
    iLua_DV_Context script;
    ASSERT_TRUE(openWith(script, "function f() return 1 end"));
    lua_State* L = script.state();
    bool read = false;
    for (int results : {INT_MAX, LUAI_MAXCSTACK + 1, -1})
        EXPECT_FALSE(script::callHook(L, "f", results, script::noArguments, [&](lua_State*) { read = true; }))
            << results;
    EXPECT_FALSE(read);
    // The largest count the drop rate wrapper allows must be accepted here too. The function
    // returns a single value and Lua pads the rest with nil.
    EXPECT_TRUE(script::callHook(L, "f", iLua_DV_Context::kMaxDropRateCount, script::noArguments,
                                 [&](lua_State*) { read = true; }));
    EXPECT_TRUE(read);
    EXPECT_EQ(lua_gettop(L), 0);
}

// The function returns an id and a path. The path, when it is text or a number, is handed over
// first through entry, then a usable id through finish; each is skipped on its own when its result
// is unusable. An id of 11.5 rounds to 12, and one that isn't a number reads as -1.
TEST(TriggerHooks, TransitionAndItsId) {
    const struct {
        const char* returns;
        int id;
        std::vector<std::string> calls;
    } cases[] = {
        {"12, 'door_a'", 12, {"entry(door_a)", "finish(12)"}},
        {"'north', 'door_b'", -1, {"entry(door_b)"}},
        {"11.5, nil", 12, {"finish(12)"}},
        {"nil, 3", -1, {"entry(3)"}},
    };
    for (const auto& c : cases) {
        iLua_DV_Trigger trigger;
        ASSERT_TRUE(openWith(trigger, std::string("function triggerTransition() return ") + c.returns + " end"));
        EXPECT_EQ(trigger.getTransitionId(), c.id) << c.returns;
        FakeLink link;
        // Declared after the link so that it is destroyed first and the link outlives its
        // installation.
        LinkGuard guard(&link);
        trigger.triggerTransition();
        EXPECT_EQ(link.calls, c.calls) << c.returns;
    }
    iLua_DV_Trigger failing;
    ASSERT_TRUE(openWith(failing, "function triggerTransition() error('x') end"));
    EXPECT_EQ(failing.getTransitionId(), -1);
    FakeLink link;
    LinkGuard guard(&link);
    failing.triggerTransition();
    EXPECT_TRUE(link.calls.empty());
}

// A dialog sets the pause menu text before it pauses. A message first tries to restart one that is
// already showing and pushes a new request only when there is none.
TEST(TriggerHooks, DialogAndMessage) {
    FakeLink link;
    LinkGuard guard(&link);
    iLua_DV_Trigger trigger;
    trigger.text_ = "dialog_1";
    trigger.showDialog();
    EXPECT_EQ(link.calls, (std::vector<std::string>{"setPauseMenu(dialog_1,true)", "pause"}));

    link.calls.clear();
    trigger.showMessage(nullptr);
    EXPECT_EQ(link.calls, (std::vector<std::string>{"restart(dialog_1,2,400)", "push(dialog_1)"}));
    // at() throws when nothing was pushed, where plain indexing would read past the end.
    const HudMessageRequest& m = link.pushed.at(0);
    EXPECT_EQ(m.boxWidth, 100);
    EXPECT_EQ(m.holdFrames, 400);
    EXPECT_EQ(std::vector<int>({m.rectX, m.rectY, m.rectWidth, m.rectHeight, m.backgroundX, m.backgroundY}),
              std::vector<int>({0, 93, 64, 64, 35, 125}));
    EXPECT_EQ(m.channel, 2);
    EXPECT_TRUE(m.showBackground);
    EXPECT_FALSE(m.showText);
    EXPECT_FALSE(m.textShadow);
    EXPECT_TRUE(m.touchDuringHold);
    EXPECT_EQ(m.touchPriority, 2);
    EXPECT_EQ(m.fadeFrames, 60);
    EXPECT_EQ(m.fadeMaxAlpha, 1.0f);

    // Already showing: only renewed.
    link.calls.clear();
    link.showing = true;
    trigger.showMessage(nullptr);
    EXPECT_EQ(link.calls, (std::vector<std::string>{"restart(dialog_1,2,400)"}));

    // Not in a game context, or no text: nothing.
    link.calls.clear();
    link.gameContext = false;
    trigger.showDialog();
    trigger.showMessage(nullptr);
    link.gameContext = true;
    // The game context is restored before the text is cleared, so the empty text alone has to stop
    // the last two calls.
    trigger.text_.clear();
    trigger.showDialog();
    trigger.showMessage(nullptr);
    EXPECT_TRUE(link.calls.empty());
}

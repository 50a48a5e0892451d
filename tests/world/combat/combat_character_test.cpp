// The combat character: the ice and fire effects with their hooks, weapon selection (the
// pickup sound and the HUD only on a change, and only while a level runs in front of the
// player), the next available weapon, the muzzle point of a pose and the owned weapons.
#include "tests/world/combat/combat_fixture.h"

#include <sstream>

#include "tools/formats/anim_writer.h"
#include "world/combat/weapon_entity.h"

using namespace combat_test;

namespace {

// Applies "i<n>" (ice hit of n steps), "f<n>" (fire hit) and "t" (one tick with steps 0).
void run(TestCharacter& c, const std::string& ops) {
    // Splits the operations on whitespace and applies them from left to right, so "i10 i10" is two
    // hits. An empty string applies nothing, which is how a case goes without preparation.
    std::istringstream in(ops);
    std::string op;
    while (in >> op) {
        // The number after the letter is the duration in steps. "t" carries none and never reaches
        // std::stoi, which throws when there are no digits to read.
        if (op[0] == 'i') c.applyIceEffect(std::stoi(op.substr(1)));
        if (op[0] == 'f') c.applyFireEffect(std::stoi(op.substr(1)));
        if (op[0] == 't') c.updateStatusEffects(0.0f, 0.0f);
    }
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CombatCharacter : public CombatTest {};

} // namespace

// Each case prepares a fresh character, optionally forces a factor, forgets the hooks called so
// far, and then checks the state and hooks its ops leave. The rows fix the numbers: an ice hit
// takes 0.125 off the factor down to a floor of 0.5, so four hits reach it (1.0, 0.875, 0.75,
// 0.625, 0.5), and a fire hit takes 0.01 off. A hit of the opposite element on an active effect
// starts nothing new and only speeds up the recovery of the running one.
TEST_F(CombatCharacter, StatusEffects) {
    struct Case {
        const char* what;
        int immunity;
        const char* before;    // ops run first
        float setIce, setFire; // then the factors set (negative: left alone)
        const char* ops;
        bool frozen, burning;
        int iceTimer, fireTimer;
        float iceFactor, fireFactor;
        // Each hook holds the effect's letter, the factor before the change and the factor after
        // it. An empty list demands that no hook was called, as when a hit or tick leaves the
        // factor where it was.
        std::vector<Hook> hooks; // of the ops after `before`
    };
    const Case cases[] = {
        {"an ice hit", 0, "", -1, -1, "i100", true, false, 100, 0, 0.875f, 1.0f, {{'i', 1.0f, 0.875f}}},
        {"at the floor only the timer grows", 0, "i10 i10 i10 i10", -1, -1, "i50", true, false, 50, 0, 0.5f, 1.0f, {}},
        {"a shorter hit never shortens the timer",
         0,
         "i100",
         -1,
         -1,
         "i20",
         true,
         false,
         100,
         0,
         0.75f,
         1.0f,
         {{'i', 0.875f, 0.75f}}},
        {"duration 0", 0, "", -1, -1, "i0 f0", false, false, 0, 0, 1.0f, 1.0f, {}},
        {"immune to ice and fire",
         kElementIce | kElementFire,
         "",
         -1,
         -1,
         "i100 f100",
         false,
         false,
         0,
         0,
         1.0f,
         1.0f,
         {}},
        {"fire on frozen: one ice tick recovering 0.01",
         0,
         "i100",
         -1,
         -1,
         "f100",
         true,
         false,
         99,
         0,
         0.885f,
         1.0f,
         {{'i', 0.875f, 0.885f}}},
        {"fire on frozen reaching 1.0 ends the ice",
         0,
         "i100",
         0.995f,
         -1,
         "f100",
         false,
         false,
         0,
         0,
         1.0f,
         1.0f,
         {{'i', 0.995f, 1.0f}}},
        {"ice on burning: one fire tick recovering 0.125 ends it",
         0,
         "f100",
         -1,
         -1,
         "i100",
         false,
         false,
         0,
         0,
         1.0f,
         1.0f,
         {{'f', 0.99f, 1.0f}}},
        {"ticks with steps 0 call nothing until the last", 0, "i3", -1, -1, "t t", true, false, 1, 0, 0.875f, 1.0f, {}},
        {"the last tick: (previous, 1.0)",
         0,
         "i2",
         -1,
         -1,
         "t t",
         false,
         false,
         0,
         0,
         1.0f,
         1.0f,
         {{'i', 0.875f, 1.0f}}},
        {"a fire hit", 0, "", -1, -1, "f500", false, true, 0, 500, 1.0f, 0.99f, {{'f', 1.0f, 0.99f}}},
    };
    for (const Case& c : cases) {
        TestCharacter ch;
        ch.immunity = c.immunity;
        run(ch, c.before);
        // Forcing the factor reaches states that hits alone would not give. From 0.995 a recovery
        // of 0.01 would overshoot to 1.005, and the case expects exactly 1.0 with the ice ended.
        if (c.setIce >= 0) ch.iceFactor = c.setIce;
        if (c.setFire >= 0) ch.fireFactor = c.setFire;
        // The preparing hits call hooks too; without this they would be counted among those of the
        // tested ops.
        ch.hooks.clear();
        run(ch, c.ops);
        EXPECT_EQ(ch.frozen, c.frozen) << c.what;
        EXPECT_EQ(ch.burning, c.burning) << c.what;
        EXPECT_EQ(ch.iceTimer, c.iceTimer) << c.what;
        EXPECT_EQ(ch.fireTimer, c.fireTimer) << c.what;
        EXPECT_FLOAT_EQ(ch.iceFactor, c.iceFactor) << c.what;
        EXPECT_FLOAT_EQ(ch.fireFactor, c.fireFactor) << c.what;
        // The sizes must agree before the loop below indexes both lists. A mismatch ends the whole
        // test, so the later cases do not run.
        ASSERT_EQ(ch.hooks.size(), c.hooks.size()) << c.what;
        for (size_t i = 0; i < c.hooks.size(); ++i) {
            // Compared element by element, because the factors come from repeated float arithmetic
            // and need a tolerance that comparing whole tuples would not give.
            EXPECT_EQ(std::get<0>(ch.hooks[i]), std::get<0>(c.hooks[i])) << c.what;
            EXPECT_FLOAT_EQ(std::get<1>(ch.hooks[i]), std::get<1>(c.hooks[i])) << c.what;
            EXPECT_FLOAT_EQ(std::get<2>(ch.hooks[i]), std::get<2>(c.hooks[i])) << c.what;
        }
        // Ended effects leave their factor at exactly 1.0.
        if (!ch.frozen) {
            // EXPECT_EQ on purpose: the tolerant comparison above would also accept a value a few
            // rounding steps away from 1.0.
            EXPECT_EQ(ch.iceFactor, 1.0f) << c.what;
        }
        if (!ch.burning) {
            EXPECT_EQ(ch.fireFactor, 1.0f) << c.what;
        }
    }
}

// Each case tries one selection on a new set of three weapons, under one combination of the game's
// state flags. The pickup sound depends only on the weapon really changing, while the HUD also
// needs a manager, a game context, and neither a pause nor a switch in progress.
TEST_F(CombatCharacter, SelectWeapon) {
    constexpr const char* kPickup = "game/data/audio/sounds/pickup_gun_01.wav";
    struct Case {
        const char* what;
        // The conditions around the call: whether a services object exists at all, then the three
        // answers it gives.
        bool services, paused, switching, game;
        int index, addAmmo;
        int currentAfter, ammoAfter, pickups;
        bool shown;
    };
    // Weapon 0 is current with 5 of 10; weapon 1 holds 0 of 10; weapon 2 holds 3 of 10.
    const Case cases[] = {
        {"an index at weaponCount: nothing", true, false, false, true, 3, 4, 0, 5, 0, false},
        {"a negative index: nothing", true, false, false, true, -1, 4, 0, 5, 0, false},
        {"the current one: clamped ammunition, silently", true, false, false, true, 0, 20, 0, 10, 0, false},
        {"another one in a running level: sound and HUD", true, false, false, true, 1, 4, 1, 4, 1, true},
        {"another one without a manager: sound only", false, false, false, true, 1, 4, 1, 4, 1, false},
        {"another one while paused", true, true, false, true, 1, 4, 1, 4, 1, false},
        {"another one while switching", true, false, true, true, 1, 4, 1, 4, 1, false},
        {"another one in a menu", true, false, false, false, 1, 4, 1, 4, 1, false},
    };
    for (const Case& c : cases) {
        TestCharacter ch(kTeamPlayer);
        // The array and its weapons are on the heap because the character takes them over in
        // setWeapons and deletes them itself.
        auto** array = new WeaponEntity*[3];
        for (int i = 0; i < 3; ++i) array[i] = new WeaponEntity(10, 0, 10, 1, 1, 0, 0, 0, 100);
        array[0]->ammo = 5;
        array[2]->ammo = 3;
        // No weapon is selected by hand here; the cases rely on weapon 0 being the current one
        // after this call.
        ch.setWeapons(array, 3);
        // The services object outlives the loop's cases, so its record and every flag are set anew
        // for each one.
        services.shown.clear();
        services.paused = c.paused;
        services.switching = c.switching;
        services.gameContext = c.game;
        gameServices = c.services ? &services : nullptr;
        // The play count runs on from case to case, so only the difference across the call says
        // what this selection played.
        const int before = playsOf(kPickup);

        ch.selectWeapon(c.index, c.addAmmo);
        EXPECT_EQ(ch.currentWeaponIndex(), c.currentAfter) << c.what;
        // Added ammunition stops at the weapon's maximum: 5 + 20 gives 10 for weapon 0, while 0 +
        // 4 gives 4 for weapon 1.
        EXPECT_EQ(ch.weapons[c.currentAfter]->ammo, c.ammoAfter) << c.what;
        // True only for the rejected indices 3 and -1, where the ammunition offered must not go to
        // the current weapon instead.
        if (c.index != c.currentAfter) {
            EXPECT_EQ(ch.weapons[0]->ammo, 5) << c.what;
        }
        EXPECT_EQ(playsOf(kPickup) - before, c.pickups) << c.what;
        if (c.shown) {
            // Weapon 1 is shown; a switch from it would take weapon 2, the next with ammunition.
            ASSERT_EQ(services.shown.size(), 1u) << c.what;
            EXPECT_EQ(services.shown[0], std::make_pair(1, 2)) << c.what;
        } else {
            EXPECT_TRUE(services.shown.empty()) << c.what;
        }
    }
    // One case sets this global to null; it is put back whatever the order of the rows, so that
    // later code finds the fixture's services.
    gameServices = &services;
}

// The search begins after the current weapon, wraps at the end, and takes the first one whose
// ammunition is not 0. From index 3 of {-1, 0, 0, 5, 0, 0} it passes 4 and 5 and stops at 0, where
// -1 stands for unlimited.
TEST_F(CombatCharacter, NextAvailableWeapon) {
    struct Case {
        std::vector<int> ammo;
        int current, next;
    };
    const Case cases[] = {
        {{-1, 0, 0, 5, 0, 0}, 0, 3}, {{-1, 0, 0, 5, 0, 0}, 3, 0}, // unlimited counts as available
        {{-1, 0, 0, 0, 0, 0}, 0, 0},                              // none: stays
        {{-1, 7, 0, 0, 0, 9}, 5, 0},                              // wraps modulo the count
        {{0, 0, 4}, 1, 2},
    };
    for (const Case& c : cases) {
        TestCharacter ch(kTeamPlayer);
        const int n = static_cast<int>(c.ammo.size());
        auto** array = new WeaponEntity*[n];
        for (int i = 0; i < n; ++i) {
            array[i] = new WeaponEntity(10, c.ammo[i], 10, 1, 1, 0, 0, 0, 100);
        }
        ch.setWeapons(array, n);
        // Set directly rather than through selectWeapon, which would also add ammunition and play
        // the pickup sound.
        ch.currentWeapon = ch.weapons[c.current];
        EXPECT_EQ(ch.nextAvailableWeapon(), c.next) << "current " << c.current;
    }
    // A current weapon that is not one of the array counts as index 0.
    TestCharacter ch(kTeamPlayer);
    auto** array = new WeaponEntity*[3];
    // Only slot 2 is loaded, so a search counted from index 0 passes the empty slot 1 and ends at
    // 2.
    for (int i = 0; i < 3; ++i) array[i] = new WeaponEntity(10, i == 2 ? 1 : 0, 10, 1, 1, 0, 0, 0, 100);
    ch.setWeapons(array, 3);
    WeaponEntity stray(10, 1, 10, 1, 1, 0, 0, 0, 100);
    ch.currentWeapon = &stray;
    EXPECT_EQ(ch.nextAvailableWeapon(), 2);
}

TEST_F(CombatCharacter, DeletesItsWeaponsSkippingEmptySlots) {
    // Run under LeakSanitizer: the weapons and the controller go with the character.
    auto* ch = new TestCharacter();
    auto** array = new WeaponEntity* [3] {
        new WeaponEntity(1, 1, 1, 1, 1, 0, 0, 0, 1), nullptr, new WeaponEntity(1, 1, 1, 1, 1, 0, 0, 0, 1)
    };
    ch->setWeapons(array, 3);
    delete ch;
}

namespace {

// One composition whose layer 0 carries keys at the given positions (no images).
std::vector<u8> poseFile(const std::vector<vec3>& keys) {
    AnimFile f;
    f.compositions.allocate(2);
    for (u32 c = 0; c < 2; ++c) {
        AnimComposition& comp = f.compositions[c];
        comp.fps = 10;
        // Leaves a composition that exists but has nothing to read a key from, for the test of
        // missing data.
        if (c == 1) continue; // composition 1 has no layers
        comp.layers.allocate(1);
        AnimLayer& l = comp.layers[0];
        l.source = -1;
        l.keys.allocate(static_cast<u32>(keys.size()));
        for (u32 k = 0; k < keys.size(); ++k) {
            // Keys stand five frames apart, so key 1 comes into force at frame 5.
            l.keys[k].frame = static_cast<s16>(k * 5);
            l.keys[k].x = keys[k].x;
            l.keys[k].y = keys[k].y;
            l.keys[k].z = keys[k].z;
        }
    }
    return writeAnimFile(f);
}

class Muzzle : public CombatTest {
protected:
    void prepareArchive(ArchiveFixture& a) override {
        // The muzzle base is (100, 125, 0): taken from these keys it leaves (30, 25, 0) and (10,
        // -25, 2), the offsets expected below.
        a.add("anim/pose.bin", poseFile({{130, 150, 0}, {110, 100, 2}}));
        // An empty list still writes layer 0, but without keys.
        a.add("anim/bare.bin", poseFile({}));
    }
};

} // namespace

TEST_F(Muzzle, KeyInForceLessTheMuzzleBaseThroughTheCamera) {
    // A camera with a turn and a translation, so the transform is seen whole.
    const float iso[16] = {0, -1, 0, 7, 1, 0, 0, -3, 0, 0, 2, 1, 0, 0, 0, 1};
    // muzzleOffset takes no matrix; it reads this global one, so it must be set before the first
    // call.
    std::memcpy(isoViewMatrix, iso, sizeof(iso));
    TestCharacter ch;
    AESprite pose("anim/pose.bin", true, true);
    const vec3 expected = mat4TransformPoint(iso, {30, 25, 0});
    vec3 m = ch.muzzleOffset(&pose);
    EXPECT_FLOAT_EQ(m.x, expected.x);
    EXPECT_FLOAT_EQ(m.y, expected.y);
    EXPECT_FLOAT_EQ(m.z, expected.z);

    pose.setFrame(5); // the second key: (10, -25, 2)
    m = ch.muzzleOffset(&pose);
    const vec3 second = mat4TransformPoint(iso, {10, -25, 2});
    EXPECT_FLOAT_EQ(m.x, second.x);
    EXPECT_FLOAT_EQ(m.z, second.z);
}

// Each pose fails one stage later than the one before or at another level: no sprite, a file that
// was not packed, a layer without keys, a composition without layers. All must give a plain zero
// vector.
TEST_F(Muzzle, MissingPoseCompositionLayerOrKeyGivesNoOffset) {
    TestCharacter ch;
    AESprite missing("anim/none.bin", true, true);
    AESprite bare("anim/bare.bin", true, true);
    AESprite layerless("anim/pose.bin", true, true);
    layerless.selectComposition(1);
    const AESprite* poses[] = {nullptr, &missing, &bare, &layerless};
    for (const AESprite* pose : poses) {
        const vec3 m = ch.muzzleOffset(pose);
        EXPECT_EQ(m.x, 0.0f);
        EXPECT_EQ(m.y, 0.0f);
        EXPECT_EQ(m.z, 0.0f);
    }
}

TEST(TransformPoint, IsTheThreeByFourProduct) {
    const float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 1};
    vec3 p{1, -1, 2};
    // The point is changed in place, so all three rows must use the original coordinates. Row 0
    // gives 9 and row 1 gives 21; had the new x been used in row 1, it would give 45 - 6 + 14 + 8
    // = 61.
    transformPoint(m, p);
    EXPECT_EQ(p.x, 1 - 2 + 6 + 4.0f);
    EXPECT_EQ(p.y, 5 - 6 + 14 + 8.0f);
    EXPECT_EQ(p.z, 9 - 10 + 22 + 12.0f);
    // The product is taken component by component and is neither a dot nor a cross product: 1 * 4,
    // 2 * -5, 3 * 0.5.
    const vec3 q = vec3Product({1, 2, 3}, {4, -5, 0.5f});
    EXPECT_EQ(q.x, 4.0f);
    EXPECT_EQ(q.y, -10.0f);
    EXPECT_EQ(q.z, 1.5f);
}

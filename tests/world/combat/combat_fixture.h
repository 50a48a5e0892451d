// What the combat tests share: a fresh registry, an archive of the test's own, a sound
// manager with recording voices, a recording stand-in for the level in play (game services
// with a particle pool), a player stand-in that records its shot credits, a scripted
// controller and a test character that logs its status-effect hooks. Nothing here needs GL:
// shots made by the tests have no image.
//
// At the end of a test every registered shot and emitter goes to the recycling pool before
// the registry is cleared and the pool emptied, so nothing a test launched is left behind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/audio/sound_manager.h"
#include "engine/render/iso_view.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/recording_services.h"
#include "world/ai/character_controller.h"
#include "world/combat/combat_character_entity.h"
#include "world/combat/player_shot_credit.h"
#include "world/combat/projectile.h"
#include "world/combat/projectile_weapon_entity.h"
#include "world/entity/entity_registery.h"
#include "world/game_services.h"
#include "world/particles/particle_pool.h"
#include "world/player/player_combat_character_entity.h"

namespace combat_test {

/// A controller whose outputs the test writes.
class ScriptedController : public ICharacterController {
public:
    void update() override { ++updates; }
    int updates = 0;
};

/// One hook call: 'i' ice or 'f' fire, previous and current factor.
using Hook = std::tuple<char, float, float>;

/// A combat character that logs its factor hooks and answers a shot's questions as told.
class TestCharacter : public CombatCharacterEntity {
public:
    explicit TestCharacter(int team_ = kTeamEnemy, float health_ = 100.0f)
        : CombatCharacterEntity(new ScriptedController(), nullptr, 0, 0, 0) {
        team = team_;
        health = maxHealth = health_;
    }
    void onIceFactorChanged(float p, float c) override { hooks.emplace_back('i', p, c); }
    void onFireFactorChanged(float p, float c) override { hooks.emplace_back('f', p, c); }
    int shotEnemyType() const override { return enemyType; }
    BloodRgb bloodRgb() const override { return blood; }

    std::vector<Hook> hooks;
    int enemyType = 0;
    BloodRgb blood{};
};

/// The player as a shot sees it.
class PlayerDouble : public PlayerCombatCharacterEntity {
public:
    PlayerDouble() : PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0) {
        team = kTeamPlayer;
        collisionMask = kMaskPlayerBody;
    }
    void onShotResult(bool hit) override { results.push_back(hit); }
    bool hasAchievement(const char* name) override {
        return std::find(unlocked.begin(), unlocked.end(), name) != unlocked.end();
    }
    void unlockAchievementByName(const char* name) override { unlocked.emplace_back(name); }

    std::vector<bool> results;
    std::vector<std::string> unlocked;
};

/// A voice that only records.
class RecordingVoice : public SoundVoice {
public:
    void setBuffer(const sf::SoundBuffer* b) override {
        buffer = b;
        if (!b) playing = false;
    }
    void setVolume(float v) override { volume = v; }
    void play() override {
        playing = true;
        played.push_back(buffer);
    }
    void stop() override { playing = false; }
    bool isPlaying() const override { return playing; }

    const sf::SoundBuffer* buffer = nullptr;
    float volume = -1.0f;
    bool playing = false;
    /// The buffer of every play, in order.
    std::vector<const sf::SoundBuffer*> played;
};

/// A projectile weapon of no kind: launches what the test gives it.
class TestGun : public ProjectileWeaponEntity {
public:
    explicit TestGun(int minDamage = 30, int maxDamage = 30, const char* animation = nullptr)
        : ProjectileWeaponEntity(10, -1, -1, minDamage, maxDamage, 0, 0, 0, 100, animation) {}
};

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareArchive(archive);
        archive.write();
        EntityRegistery::initGrid();
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        sounds = std::make_unique<SoundManager>([this] {
            auto v = std::make_unique<RecordingVoice>();
            voices.push_back(v.get());
            return v;
        });
        soundManager = sounds.get();
        services.lendsPool = true;
        gameServices = &services;
        thePlayer = &player;
        std::memcpy(savedIso, isoViewMatrix, sizeof(savedIso));
    }
    void TearDown() override {
        std::string why;
        EXPECT_TRUE(EntityRegistery::checkGrid(&why)) << why;
        thePlayer = nullptr;
        retireRecyclables();
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        gameServices = nullptr;
        soundManager = nullptr;
        sounds.reset();
        std::memcpy(isoViewMatrix, savedIso, sizeof(savedIso));
    }

    /// Members the test's archive holds besides what it adds itself.
    virtual void prepareArchive(ArchiveFixture&) {}

    /// Every registered recyclable entity into the pool, as a level change does with them.
    static void retireRecyclables() {
        std::vector<GameEntity*> all = EntityRegistery::entities();
        for (GameEntity* e : all)
            if (e->recyclable) {
                EntityRegistery::unregisterEntity(e);
                EntityRegistery::putInPool(e);
            }
    }

    /// A registered box kept by the fixture.
    GameEntity* wall(float x, float z, float w = 40, float d = 40, int mask = kMaskWall) {
        auto e = std::make_unique<GameEntity>(1000, nullptr, x, 0.0f, z, mask);
        e->boxWidth = w;
        e->boxDepth = d;
        EntityRegistery::registerEntity(e.get());
        kept.push_back(std::move(e));
        return kept.back().get();
    }
    /// A registered test character at (x, 0, z), kept by the fixture.
    TestCharacter* body(float x, float z, int team = kTeamEnemy, float health = 100.0f, int mask = kMaskEnemyBody) {
        auto c = std::make_unique<TestCharacter>(team, health);
        c->placeAt({x, 0, z});
        c->collisionMask = mask;
        EntityRegistery::registerEntity(c.get());
        TestCharacter* raw = c.get();
        characters.push_back(std::move(c));
        return raw;
    }
    /// A shot of `gun` for `owner` from `from` along `dir`, registered. P has no image.
    template <class P = Projectile>
    P* launch(GameEntity* owner, const vec3& from, const vec3& dir, ProjectileWeaponEntity& gun, int duration = 0) {
        auto* p = new P(dir, "");
        gun.launch(p, "", from, dir, owner, duration);
        EntityRegistery::registerEntity(p);
        return p;
    }
    /// `n` registry steps.
    static void steps(int n) {
        for (int i = 0; i < n; ++i) EntityRegistery::updateAll();
    }
    /// Plays started with the sound of `path` on any voice.
    int playsOf(const char* path) {
        Sound probe(path);
        int n = 0;
        for (RecordingVoice* v : voices)
            n += static_cast<int>(std::count(v->played.begin(), v->played.end(), probe.handle.buffer()));
        return n;
    }
    /// Total plays on every voice.
    int allPlays() const {
        int n = 0;
        for (RecordingVoice* v : voices) n += static_cast<int>(v->played.size());
        return n;
    }

    ArchiveFixture archive;
    std::unique_ptr<SoundManager> sounds;
    std::vector<RecordingVoice*> voices;
    RecordingServices services;
    PlayerDouble player;
    std::vector<std::unique_ptr<GameEntity>> kept;
    std::vector<std::unique_ptr<TestCharacter>> characters;
    float savedIso[16];
};

} // namespace combat_test

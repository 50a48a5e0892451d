// The context of a level in play. It loads in stages spread over update steps so the
// loading animation keeps running (HUD, player, level, settle: 77 steps; 41 when the HUD and
// the player are carried over from the previous level), unloads the same way, and while
// loaded is Paused (its in-game menu runs: pause menu, shop, start screen) or Running (the
// HUD, every world entity and the particles step; the level-cleared check). Each frame it
// draws the world under the camera that follows the player, then the HUD and the menu.
//
// It is also the service point that world objects reach through the game services: drops,
// money pickups, blood decals, the level end, the boss's defeat, broken objects, enemies
// spawned by a boss, the shop's latch and its upgrade table.
//
// Ownership: the context owns its level (Area), HUD, level script, particle pool, in-game
// menu, decals and preloaded images. The player belongs to the registry (a clear deletes
// it); the HUD moves whole to the next game context in a carry-over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_manager.h"
#include "engine/render/texture.h"
#include "flow/context/context.h"
#include "flow/context/game_context_link.h"
#include "flow/game/blood_decals.h"
#include "flow/hud/hud.h"
#include "flow/menu/upgrade_table.h"
#include "script/ilua_dv_context.h"
#include "world/particles/held_emitter.h"
#include "world/particles/particle_pool.h"

class Area;
class ShopPoint;
class Trigger;

namespace qor {

class MenuContext;
class PlayerCharacterController;

/// The load stages (loadStep while Loading; the unload uses the same numbers).
enum GameLoadStep : int {
    kGameStepHud = 0,
    kGameStepPlayer = 1,
    kGameStepLevel = 2,
    kGameStepSettle = 3,
    kGameStepDone = 4,
};

inline constexpr const char* kLevelClearedSound = "game/data/audio/sounds/clear_level_01.wav";
inline constexpr const char* kNoticeBackground = "game/data/images/menus/menu_header.png";
/// The text of the level-cleared notice.
inline constexpr int kLevelClearedText = 349;
inline constexpr const char* kSnowParticles = "game/data/particles/snow.psi";
inline constexpr const char* kSnowTexture = "game/data/images/particles/particle.png";
inline constexpr const char* kInGameMenuName = "empty_menu";
inline constexpr const char* kInGameMenuFirst = "upgrade_menu_1";
/// Money pickups stop dropping once a level has paid this much (times the multiplier).
inline constexpr int kMoneyDropLimit = 200;

/// The drop kind of a roll r (0..999) over per-mille rates: the first kind whose running
/// sum exceeds r, or -1 (no drop).
int dropKindForRoll(const int* rates, int count, int r);

/// The exit the radar points to among a level's transition triggers: of those that may fire
/// (armed, with a script), the one whose script gives the greatest transition id, the first
/// of equal ones; when none gives more than -1, the first of the list (null for none).
Trigger* radarExit(Trigger* const* transitions, int count);

class GameContext : public Context, public IGameContext {
public:
    /// Opens the level script (its drop table), makes the decals, reads the upgrade table and
    /// takes the preload images' handles.
    GameContext(const std::string& mapPath, const std::string& scriptPath, int index, int transitionTextID);
    /// Closes the script and frees the menu, the decals, the preloaded images and the table;
    /// the HUD, level and player were freed by the unload or taken by the next level.
    ~GameContext() override;

    // ---- qor::Context
    bool isLoading() override;
    bool isLeaving() override;
    bool isFinished() override;
    int getNextIndex() override;
    int getContextType() override { return kContextTypeGame; }
    /// 1 without a player or in survival play, else currentDifficulty.
    int getDifficulty() override;
    void pause() override;
    void resume() override;
    void drawInterface() override;
    void update() override;
    void draw() override;

    // ---- qor::IGameContext
    void setPauseMenu(const std::string& name, bool ignoreFirstRelease) override;
    void adoptHud(IGameContext& previous) override;
    void reattachPlayer() override;
    void unloadAll() override;
    ParticlePool* particlePool() override { return &particles; }
    Hud* hud() override { return hud_.empty() ? nullptr : &hud_; }
    const UpgradeTable* shopUpgradeTable() const override { return &upgradeTable; }
    void selectUpgrade(int id) override { selectedUpgrade = id; }
    int selectedUpgradeCost() const override { return getUpgradeCost(selectedUpgrade); }
    bool buyUpgrade(float priceFactor) override;

    /// One step of the staged load / unload (loadStep names the stage).
    void stepLoad();
    void stepUnload();

    // ---- the services of the level in play
    void showLoseMenu();
    void completeLevel();
    void onBossDefeated();
    void dropRandomItem(const vec3& position);
    void spawnPickup(const vec3& position, int itemType);
    void collectMoney();
    void rollBloodPulse(int percent);
    int takeBloodDecal();
    void placeBloodDecal(int index, int distance, const vec3& position, int red, int green, int blue);
    void fadeBloodDecal(int index, int delta);
    void onObjectBroken(const std::string& name);
    int spawnEnemy(float x, float y, float z, const char* typeName, float healthScale, float speedScale,
                   float attackAnimationSpeed, float projectileSpeedScale);

    /// The level-cleared check of a running step.
    void checkLevelCleared();

    // ---- the upgrade shop (the shop's menu elements read the table through shopUpgradeTable)
    /// The price of the next level of upgrade `id` for the player; -1 when there is none.
    int getUpgradeCost(int id) const;

    Hud hud_;
    std::unique_ptr<Area> area;
    PlayerCharacterController* controller = nullptr;
    std::string mapPath;
    bool levelDone = false;
    std::vector<int> dropRates;
    int dropRateCount = 0;
    int moneyPerPickup = 0;
    int moneyCollected = 0;
    int gravestoneCount = 0, bannerCount = 0, bookcaseCount = 0, iceStatueCount = 0;
    BloodDecals bloodDecals;
    ParticlePool particles{20.0f};
    HeldEmitter snowEmitter;
    iLua_DV_Context levelScript;
    MenuContext* inGameMenu = nullptr;
    UpgradeTable upgradeTable;
    std::string pauseMenuName;
    int selectedUpgrade = 0;
    const ShopPoint* shopLatch = nullptr;
    std::vector<TexturePtr> preloadedTextures;
    Sound sound;
    int transitionTextID = -1;

private:
    bool menuShown() const;
    void makeInGameMenu();
    /// The in-game menu on screen, showing the pause menu named last; or off it.
    void showInGameMenu();
    void hideInGameMenu();
    bool hudStage();
    bool playerStage();
    bool levelStage();
    bool settleStage(int endState);
    void makePlayer();
    void setLevelDoneFromProgress();
    void finishLevelStage();
    /// The tail of every way a level ends: done, its triggers active, the player's
    /// level-end achievements and save.
    void endLevel();
    void pushClearedNotice();
    void playClearedSound();
    void updateRunning();
    void updateSnow();
};

} // namespace qor

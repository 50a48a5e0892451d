// The HUD of a level in play: the fifteen widgets a game context owns, built over four load
// frames (30 to 33) and torn down over three (30 to 32), stepped and drawn in the game's
// orders, switched between paused and running with the context, and handed on whole to the
// next game context when the player is carried over (the Hud moves; its widgets stay put,
// so their touch regions keep pointing at them).
//
// The owner passes what the HUD shows (health, money, ammunition, the radar's enemies and
// the player's position); the HUD never reaches into the world for them.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "flow/hud/hud_ammo_counter.h"
#include "flow/hud/hud_analog_stick.h"
#include "flow/hud/hud_blood.h"
#include "flow/hud/hud_compass.h"
#include "flow/hud/hud_flash.h"
#include "flow/hud/hud_frame.h"
#include "flow/hud/hud_map_button.h"
#include "flow/hud/hud_message_queue.h"
#include "flow/hud/hud_meter.h"
#include "flow/hud/hud_money_counter.h"
#include "flow/hud/hud_pause.h"
#include "flow/hud/hud_radar.h"
#include "flow/hud/hud_special.h"
#include "flow/hud/hud_weapon.h"

class Drawable;
class GameEntity;
class SpawnPoint;
class ShopPoint;
struct HudMessageRequest;

/// The font of the message queue and both counters.
inline constexpr const char* kHudNumberFont = "font_number_yellow";

/// Atlas rectangles of the HUD's pictures (left, right, top, bottom).
inline constexpr AtlasRect kAtlasStickKnob{0, 64, 130, 192};
inline constexpr AtlasRect kAtlasMeterBar{175, 364, 165, 173};
inline constexpr AtlasRect kAtlasPauseButton{124, 156, 144, 176};
/// The weapon strip's columns; its rows follow the weapon shown (weaponStripRows).
inline constexpr AtlasRect kAtlasWeaponStrip{372, 512, 480, 512};
inline constexpr AtlasRect kAtlasWeaponArrow{0, 24, 476, 512};
inline constexpr AtlasRect kAtlasFlash{0, 240, 193, 353};
inline constexpr AtlasRect kAtlasRadarDot{313, 315, 30, 32};

namespace qor {

/// What the HUD shows in one running step.
struct HudStepInput {
    /// Without a player the meter keeps its value.
    bool hasPlayer = false;
    float health = 0.0f;
    float maxHealth = 0.0f;
    int money = 0;
    /// The current weapon's ammunition, 0 without a weapon.
    int ammo = 0;
    /// This step's radar entities (collectRadarTargets), `radarEnemyCount` of them.
    GameEntity* const* radarEnemies = nullptr;
    int radarEnemyCount = 0;
    vec3 playerPosition{};
    /// The context's own index (33 leaves the sticks alone).
    int contextIndex = 0;
    /// The in-game menu, stepped between the meter and the rest; may be null.
    Drawable* inGameMenu = nullptr;
};

class Hud {
public:
    Hud();
    /// Deletes whatever widgets it still holds.
    ~Hud();
    Hud(Hud&& other) noexcept;
    Hud& operator=(Hud&& other) noexcept;
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    /// One frame of the HUD stage: 30 frame, blood, compass, sticks; 31 meter, special,
    /// pause; 32 map, weapon, flash, radar, counters, queue; 33 the touch states. True from
    /// frame 33 on (the stage is done). Frames already built are not built twice.
    bool buildStep(int frame);
    /// One frame of the HUD teardown: 30 map and sticks; 31 meter, special, pause, weapon;
    /// 32 compass, frame, blood, flash, radar, counters, queue.
    void teardownStep(int frame);
    /// Every widget deleted, in the teardown's order.
    void teardownAll();
    /// True once frame 33 has run and while no widget has been torn down.
    bool isBuilt() const { return built; }
    /// True when it holds no widget.
    bool empty() const;

    /// One running step, in the game's order.
    void update(const HudStepInput& in);
    /// One paused step: the money counter follows the money.
    void updatePaused(int money);
    /// One frame: the flash; unless index 33 the frame animation, compass, meter, special,
    /// pause, map, weapon and radar; while running (and not index 33) the queue and counters.
    void draw(int contextIndex, bool running);

    /// The touch part of the game context's pause.
    void pause();
    /// The touch part of the game context's resume.
    void resume();
    /// Both sticks let go (a release on the meter or the weapon button).
    void releaseSticks();

    /// The radar's exit, spawn points and shops, replacing the previous ones.
    void setRadarTargets(GameEntity* exit, SpawnPoint* const* spawnPoints, int spawnCount, ShopPoint* const* shops,
                         int shopCount, bool survival);

    // ---- the services world code reaches through the game services
    void showWeapon(int index, int next);
    /// Builds the message of `request` and pushes it.
    void pushHudMessage(const HudMessageRequest& request);
    /// Pushes a message made by the flow (the level-cleared notice); takes ownership.
    void pushMessage(hudMessage* message);
    void startFlash(float time);
    void setSpecialItem(int kind);
    bool restartMessageIfShowing(const std::string& text, int channel, int holdFrames);
    bool isPopupChannelBusy() const;
    /// The special button's latch for the player controller, or null before it is built.
    ISpecialLatch* specialLatch() const { return specialButton.get(); }

    std::unique_ptr<hudFrame> frame;
    std::unique_ptr<hudBlood> blood;
    std::unique_ptr<HudCompass> compass;
    std::unique_ptr<hudAnalogStick> moveStick;
    std::unique_ptr<hudAnalogStick> aimStick;
    std::unique_ptr<hudMeter> healthMeter;
    std::unique_ptr<hudSpecial> specialButton;
    std::unique_ptr<hudPause> pauseButton;
    std::unique_ptr<hudMapButton> mapButton;
    std::unique_ptr<hudWeapon> weaponButton;
    std::unique_ptr<hudFlash> flash;
    std::unique_ptr<hudRadar> radar;
    std::unique_ptr<hudMoneyCounter> moneyCounter;
    std::unique_ptr<hudAmmoCounter> ammoCounter;
    std::unique_ptr<hudMessageQueue> messageQueue;

private:
    Sprite* cut(const AtlasRect& rect) const;
    bool built = false;
};

} // namespace qor

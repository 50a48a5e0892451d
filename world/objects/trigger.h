// An invisible sensor of the level that acts when the player comes near or touches it. One
// class serves the kinds of TriggerKind: level exits that run a transition script, item
// pickups (pickup_id.h), message spots that show a text on the HUD, dialog spots that show
// a dialog and pause once (then play their closing animation and, in the two final levels,
// run the campaign's ending), and the level-exit pickup that completes the level.
//
// Triggers are pooled: pickups and drops take them from the recycling pool, and a pooled
// trigger keeps its fields, so its taker sets kind, place, box, triggered, active and the
// item or script again. Every animation a trigger uses may be missing: a trigger without one
// acts as if it had ended.
#pragma once

#include <string>

#include "script/ilua_dv_trigger.h"
#include "world/entity/entity.h"

class AESprite;

/// What a trigger does.
enum TriggerKind : int {
    kTriggerSpent = 0,      ///< a used pickup
    kTriggerTransition = 1, ///< level exit with a script
    kTriggerPickup = 2,
    kTriggerMessage = 3,
    kTriggerUnused = 4,
    kTriggerDialog = 5,
    kTriggerLevelExit = 6, ///< the level-exit pickup
};

inline constexpr const char* kScriptFolder = "game/data/luascripts/";
inline constexpr const char* kCageScript = "game/data/luascripts/cage";
/// A dialog's closing animation is its composition + 8.
inline constexpr int kDialogClosingOffset = 8;
/// The context indices whose dialog ends the campaign.
inline constexpr int kCreditsLevel = 43;
inline constexpr int kGolemLevel = 112;

class Trigger : public GameEntity {
public:
    /// A transition sensor at (x, y, z): health 0, mask 1, layer 3, inactive, not triggered.
    Trigger(float x, float y, float z);
    /// Closes the script's state.
    ~Trigger() override;

    /// One step of the kind (see the header).
    void update() override;
    /// The kind's animation or picture.
    void draw() override;
    /// Fires the trigger for the player (whoever touched it) while it is active.
    void onTrigger(Entity* by) override;
    /// A sweep touched it: fires unless it has fired or is spent.
    void onSensorTouched(Entity* mover) override;
    /// A spent pickup (or any kind but transitions and dialogs) that is inactive and
    /// triggered: the registry pools it.
    bool isFinished() override;

    /// The bare script folder marks a trigger without a script, the cage script an unarmed
    /// transition, an empty path changes nothing; a message's or dialog's "path" is its
    /// text; any other path is loaded and run as the trigger's script.
    void setScript(const std::string& path);
    /// The item of a pickup (which then shows it and becomes active) or of the level exit
    /// (which becomes active).
    void setItem(int id);
    /// Puts the trigger in play as item `id` lying at (x, z): a pickup with a 30 x 100 box,
    /// or the level exit's 400 x 100 when `id` is negative; recyclable, registered, not
    /// triggered.
    void placeItem(float x, float z, int id);
    /// The animation of a transition (composition 1 when open, 0 when shut) or of a dialog
    /// (composition frameSet); other kinds ignore it and the caller keeps it.
    void setSprite(AESprite* sprite, int frameSet);
    /// The item's effect on the player, its sound and, the first time, its help picture.
    void applyPickup();
    /// True when the player in play is within the squared radius.
    bool playerWithinReach() const;
    /// The animation, or null (message triggers hold a picture instead).
    AESprite* animation() const;

    /// The square of the reach, in world units, of kinds 1, 3 and 5.
    int squaredRadius = 0;
    /// The item (PickupId) of kinds 2 and 6.
    int itemId = -1;
    /// The trigger has fired (a pooled trigger is reset by its taker).
    u8 triggered = 0;
    /// A transition may fire.
    u8 armed = 1;
    /// The trigger was given the bare script folder as its script.
    u8 noScript = 0;
    int kind = kTriggerTransition;
    iLua_DV_Trigger script;
    /// A fired dialog has started its closing (or has none to play).
    u8 closingStarted = 0;
    /// A fired dialog's ending has run.
    u8 endingRun = 0;

private:
    void updateTransition();
    void updatePickup();
    void updateDialog();
    void drawDialog();
    /// The level's ending after a dialog closed at `point`.
    void runEnding(const vec3& point);
};

// The layered animations the player is drawn from: legs, an upper body per weapon, each
// weapon's idle loop and fire animation, and the death. Every file holds sixteen
// compositions, one per facing direction. The set is loaded once and never replaced; a
// weapon change only swaps which upper body, idle and fire animation are current.
//
// The set owns every animation once; the player's entity sprite points at the current
// upper body without owning it.
#pragma once

#include <string>

#include "engine/render/ae_sprite.h"

/// The folder of every compiled animation.
inline constexpr const char* kAnimFolder = "game/data/compress/xml_bin/";
/// The character whose files a campaign uses: "mariewinter" in campaign 1, else "mainchar".
std::string playerCharacterName(int campaign);

class PlayerAnimationSet {
public:
    static constexpr int kSlots = 6;
    static constexpr int kAnimationCount = 20;

    /// Takes `body` (the crossbow's upper body) and loads every other file of the campaign's
    /// character; plays the crossbow's idle and fire animations; the idles loop for ever.
    PlayerAnimationSet(AESprite* body, int campaign);
    /// Deletes every animation once.
    ~PlayerAnimationSet();
    PlayerAnimationSet(const PlayerAnimationSet&) = delete;
    PlayerAnimationSet& operator=(const PlayerAnimationSet&) = delete;

    /// The upper body, idle and fire animations of weapon slot 0..5 become current.
    void selectSlot(int slot);
    /// The upper body of a weapon slot (slot 0: the base body).
    AESprite* upperBody(int slot) const;
    /// The twenty distinct animations: base body, five upper bodies, six fire, six idle,
    /// legs, death.
    AESprite* animation(int i) const;
    /// The ice factor moved from `previous` to `current`: every animation tinted; all but the
    /// legs and the death sped by current / previous (a result of exactly 0 is not stored).
    void applyIceFactor(float previous, float current);

    AESprite* legs = nullptr;
    AESprite* pose = nullptr;
    AESprite* fire = nullptr;
    AESprite* baseBody = nullptr;
    /// Slots 1..5; index 0 is unused (the crossbow wears the base body).
    AESprite* upperBodies[kSlots] = {};
    AESprite* fires[kSlots] = {};
    AESprite* idles[kSlots] = {};
    AESprite* death = nullptr;
};

/// Sets an animation playing and not paused.
void playAnimation(AESprite* a);

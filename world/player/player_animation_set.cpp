/*
 * Loads the player's animation files, keeps them for the life of the set, and decides which ones
 * are current. The base body comes from the caller; the constructor loads the other files and
 * starts the slot 0 idle and fire animations. A weapon change only moves the pose and fire
 * pointers, while tinting and deletion walk the whole set through one index, so an animation must
 * be reachable there exactly once.
 */
#include "world/player/player_animation_set.h"

#include "world/player/player_facing.h"

namespace {

constexpr const char* kFireFiles[PlayerAnimationSet::kSlots] = {"crossbow_fire", "coilgun_fire",      "machinegun_fire",
                                                                "launcher_fire", "flamethrower_fire", "icegun_fire"};
constexpr const char* kIdleFiles[PlayerAnimationSet::kSlots] = {"crossbow_idle", "coilgun_idle",      "machinegun_idle",
                                                                "launcher_idle", "flamethrower_idle", "icegun_idle"};
// The coil gun is held like a rifle, the four heavier guns alike.
constexpr const char* kUpperBodyFiles[PlayerAnimationSet::kSlots] = {nullptr,
                                                                     "_walk_upper_riflepose",
                                                                     "_walk_upper_heavypose",
                                                                     "_walk_upper_heavypose",
                                                                     "_walk_upper_heavypose",
                                                                     "_walk_upper_heavypose"};

AESprite* load(const std::string& name) {
    const std::string path = std::string(kAnimFolder) + name + ".bin";
    return new AESprite(path.c_str(), true, true);
}

} // namespace

std::string playerCharacterName(int campaign) { return campaign == 1 ? "mariewinter" : "mainchar"; }

void playAnimation(AESprite* a) {
    if (!a) return;
    a->play();
}

PlayerAnimationSet::PlayerAnimationSet(AESprite* body, int campaign) : baseBody(body) {
    const std::string character = playerCharacterName(campaign);
    legs = load(character + "_walk_lower");
    for (int slot = 1; slot < kSlots; ++slot) upperBodies[slot] = load(character + kUpperBodyFiles[slot]);
    for (int slot = 0; slot < kSlots; ++slot) fires[slot] = load(kFireFiles[slot]);
    for (int slot = 0; slot < kSlots; ++slot) {
        idles[slot] = load(kIdleFiles[slot]);
        idles[slot]->setLooping(true);
    }
    death = load(character + "_death");
    fire = fires[0];
    playAnimation(fire);
    pose = idles[0];
    playAnimation(pose);
}

PlayerAnimationSet::~PlayerAnimationSet() {
    for (int i = 0; i < kAnimationCount; ++i) delete animation(i);
}

AESprite* PlayerAnimationSet::upperBody(int slot) const {
    if (slot <= 0 || slot >= kSlots) return baseBody;
    return upperBodies[slot];
}

// Only the two pointers move: nothing is started, stopped or rewound here, so the caller decides
// what plays. A slot outside 0..5 keeps the current pair.
void PlayerAnimationSet::selectSlot(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    fire = fires[slot];
    pose = idles[slot];
}

// Index ranges: 1..5 upper bodies, 6..11 fires, 12..17 idles. For example, 14 gives idles[2]. The
// destructor deletes by this numbering, so an overlap would delete twice and a gap would leak.
AESprite* PlayerAnimationSet::animation(int i) const {
    if (i == 0) return baseBody;
    if (i < 6) return upperBodies[i];
    if (i < 12) return fires[i - 6];
    if (i < 18) return idles[i - 12];
    if (i == 18) return legs;
    if (i == 19) return death;
    return nullptr;
}

void PlayerAnimationSet::applyIceFactor(float previous, float current) {
    float tint[4];
    iceTint(current, tint);
    for (int i = 0; i < kAnimationCount; ++i) {
        AESprite* a = animation(i);
        if (!a) continue;
        for (int c = 0; c < 4; ++c) a->tint_[c] = tint[c];
        // The update sets the legs' speed at every moving step; the death keeps its own.
        if (a == legs || a == death) continue;
        // The ratio takes the old factor out and puts the new one in: speed 10 going from 1.0 to
        // 0.5 becomes 5, and going back gives 10 again. A stored 0 could never be scaled up again.
        // `previous` must not be 0; onIceFactorChanged() ensures that.
        const float speed = a->speed_ * current / previous;
        if (speed != 0.0f) a->speed_ = speed;
    }
}

// A shot in flight: crossbow bolts, machine-gun bullets, coil-gun nails, grenade nails and
// enemy shots, and the base of the flame, the grenade and the ice beam's tracer. A weapon
// takes one from the registry's recycling pool (or makes one), launches it and registers
// it; each step it flies speed * speedScale along its direction at its own height and asks
// the registry's segment query what lies on the way. A hit applies the status effect and the
// damage, spawns the hit effect, credits the player's hit streak and multi-kills, and then
// the shot stops, passes through (acid, not through walls) or bounces (bounce off walls, and
// every non-fire shot off the "golem"). A shot whose steps run out finishes and waits in the
// pool for its next launch.
#pragma once

#include <string>

#include "engine/audio/sound_manager.h"
#include "engine/render/sprite.h"
#include "world/entity/entity.h"
#include "world/entity/entity_registery.h"

/// The ricochet that every projectile shares; loaded by each projectile's constructor.
extern Sound ricochetSound;

/// The heading of a direction in degrees, as the shot's sprites turn to it:
/// 90 - degrees(atan(x / z)), plus 180 degrees of turn when z < 0. A direction with x and z
/// both 0 has none: `previous` is kept.
float projectileYaw(const vec3& d, float previous);

/// The outward normal of the face of e's box through which the line from `from` along `d`
/// enters it. The segment query pulls an entry point that lies beyond the segment's end
/// back onto the segment, off the box's faces, where its normal is meaningless; a bounce
/// reflects on this one instead. `fallback` when the line starts inside the box or misses it.
vec3 entryFaceNormal(const vec3& from, const vec3& d, const GameEntity& e, const vec3& fallback);

/// True for the names whose hits bleed ("zombie", "rat", ...).
bool isFleshName(const std::string& name);

/// True when a bloodless target's collision mask holds body bits only (blocks the player and
/// enemy body, or enemy body and player body): such a hit shows the spawn-hit sparks.
inline bool isBodyOnlyMask(int mask) {
    return (mask & ~(kMaskBlocksPlayer | kMaskEnemyBody)) == 0 || (mask & ~(kMaskEnemyBody | kMaskPlayerBody)) == 0;
}

class Projectile : public GameEntity {
public:
    /// Two sprites of `image` (none for an empty name), speed 20, 100 steps, box 5 x 5,
    /// collision mask 0 (no query finds a shot), neutral team.
    Projectile(const vec3& direction, const std::string& image);
    /// Deletes the bounce sprite (the main sprite goes with the entity); held emitters are
    /// the registry's and are left alone.
    ~Projectile() override;

    /// One step of flight (see the header).
    void update() override;
    /// The bounce overlay, the shot and its shadow at height 5, while steps remain.
    void draw() override;
    /// No steps left; the last hit is forgotten then.
    bool isFinished() override;

    /// The effect of hitting `target` (null: nothing). `hit` gives the hit point; may be null.
    virtual void onHit(GameEntity* target, const SegmentQueryResult* hit);
    /// 100 steps, no status effect, kill counts 0.
    virtual void reset();
    /// ticksLeft = lifetime = ticks.
    virtual void setLifetime(int ticks);
    /// Plays hitSound when it holds a sound.
    virtual void playHitSound();

    /// Stores the direction and turns both sprites to it.
    void setDirection(const vec3& d);
    /// Both sprites show the whole image `path` (its own size, not the padded texture's).
    void setImage(const std::string& path);
    /// The main sprite.
    Sprite* mainSprite() const;

    vec3 direction{};
    float speed = 20.0f;
    float speedScale = 1.0f;
    int ticksLeft = 100;
    int effectDuration = 0;
    /// The shooter: not hit by its own shot; source of the modifier bits. May be null.
    GameEntity* owner = nullptr;
    u8 acidShot = 0, acidAllowed = 1;
    u8 bounceShot = 0, bounceAllowed = 1;
    u8 cloneShot = 0;
    float yaw = 0.0f;
    float damage = 0.0f;
    float acceleration = 0.0f;
    int lifetime = 100;
    u8 hitEffects = 1;
    /// 8 for shots of the player side, 16 for enemy shots.
    int hitMask = 0;
    /// The entity hit most recently; a hit on it is ignored while it stays the nearest.
    GameEntity* lastHit = nullptr;
    Sprite* bounceSprite = nullptr;
    int elementFlags = kElementPlain;
    u8 hitSoundOn = 1, ricochetSoundOn = 1;
    Sound hitSound;
    int ratKills = 0, zombieKills = 0;
    /// 1: a shot stopped by a hit stays where it was; 0: it moves to the hit point.
    u8 stayOnStop = 1;
    /// A player's hit on a target counts for the hit streak.
    u8 creditsHit = 1;

protected:
    /// True when the hit just handled ended the flight for good (a grenade that exploded):
    /// the shot then neither passes on nor bounces.
    virtual bool hitEndsFlight() const;

private:
    void creditPlayer(GameEntity* e);
};

/*
 * Flies a shot one segment per update and settles what happens at the nearest entity on that
 * segment. The player is credited first, then onHit applies the effects, and afterwards the shot
 * either ends or moves on, straight through or reflected. lastHit carries over between steps, so
 * an entity being crossed is not hit again on the next one. A ticksLeft below 0 marks the shot as
 * finished. The free functions supply the heading, the reflecting face and the choice of blood.
 */
#include "world/combat/projectile.h"

#include <algorithm>
#include <cmath>

#include "world/combat/combat_character_entity.h"
#include "world/combat/combat_effects.h"
#include "world/combat/player_shot_credit.h"
#include "world/entity/player_entity.h"
#include "world/particles/particle_system.h"

Sound ricochetSound;

namespace {

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TexturePtr textureOf(const std::string& image) { return image.empty() ? TexturePtr() : getTexture(image); }

} // namespace

// Worked headings: (1, 0, 0) gives 0 degrees, (0, 0, 1) gives 90 and (-1, 0, 0) gives 180.
float projectileYaw(const vec3& d, float previous) {
    if (d.x == 0.0f && d.z == 0.0f) return previous;
    // atan(x / z) without the division: a direction along x (z = 0) is a quarter turn.
    float a = d.z != 0.0f ? std::atan(d.x / d.z) : (d.x > 0.0f ? kPi / 2 : -kPi / 2);
    // x / z is the same for opposite directions, so half a turn tells them apart: (0, 0, -1) gives
    // a = pi and a heading of -90.
    if (d.z < 0.0f) a += kPi;
    return 90.0f - a * 180.0f / kPi;
}

// Slab test on the ground plane: tNear is the latest entry over both axes, tFar the earliest exit,
// and the axis that set tNear names the face. From (0, 0) along +x to a 4 x 4 box centred at (10,
// 0), x is entered at 8 and left at 12, so the normal is (-1, 0, 0).
vec3 entryFaceNormal(const vec3& from, const vec3& d, const GameEntity& e, const vec3& fallback) {
    const float start[2] = {from.x, from.z};
    const float dir[2] = {d.x, d.z};
    const float centre[2] = {e.boxCentreX, e.boxCentreZ};
    const float size[2] = {e.boxWidth, e.boxDepth};
    float tNear = 0.0f, tFar = kFloatMax;
    int axis = -1;
    for (int a = 0; a < 2; ++a) {
        const float lo = centre[a] - size[a] / 2, hi = centre[a] + size[a] / 2;
        // A line parallel to this axis never crosses its two faces, and dividing by dir would blow
        // up; it either lies between them throughout or misses the box.
        if (std::fabs(dir[a]) < 0.000001f) {
            if (start[a] < lo || start[a] > hi) return fallback;
            continue;
        }
        float t1 = (lo - start[a]) / dir[a], t2 = (hi - start[a]) / dir[a];
        if (t1 > t2) std::swap(t1, t2);
        // Entries at or behind the start do not count, so a start inside the box leaves axis at -1
        // and ends in the fallback.
        if (t1 > tNear) {
            tNear = t1;
            axis = a;
        }
        tFar = std::min(tFar, t2);
        if (tFar < tNear) return fallback;
    }
    if (axis < 0) return fallback;
    // The face met first faces against the direction of travel on that axis.
    const float sign = dir[axis] > 0.0f ? -1.0f : 1.0f;
    return axis == 0 ? vec3{sign, 0, 0} : vec3{0, 0, sign};
}

bool isFleshName(const std::string& name) {
    for (const char* flesh :
         {"fastzombie", "electrozombie", "werewolf", "mime", "zombie", "shadow", "ghoul", "rat", "shadowlucas"})
        if (name == flesh) return true;
    return false;
}

// Both sprites must exist before setImage and setDirection, which write to the pair.
Projectile::Projectile(const vec3& d, const std::string& image) {
    auto* main = new Sprite(textureOf(image), false, kIdentity);
    main->batched_ = 1;
    sprite = main;
    bounceSprite = new Sprite(textureOf(image), false, kIdentity);
    setImage(image);
    setDirection(d);
    boxWidth = boxDepth = 5.0f;
    lifetime = ticksLeft;
    ricochetSound.load("game/data/audio/sounds/bullet_ricochet.wav");
}

Projectile::~Projectile() { delete bounceSprite; }

Sprite* Projectile::mainSprite() const { return static_cast<Sprite*>(sprite); }

void Projectile::setDirection(const vec3& d) {
    direction = d;
    yaw = projectileYaw(d, yaw);
    for (Sprite* s : {mainSprite(), bounceSprite}) {
        if (!s) continue;
        // Clearing the matrix first keeps a new heading from adding to the previous one.
        s->resetMatrix();
        s->rotateX(90.0f);
        s->rotateY(yaw);
    }
}

void Projectile::setImage(const std::string& path) {
    TexturePtr t = textureOf(path);
    for (Sprite* s : {mainSprite(), bounceSprite}) {
        if (!s) continue;
        s->texture_ = t;
        // The rectangle's order is y start, y end, x end, x start; without a texture it is empty.
        s->sourceRect_[0] = 0.0f;
        s->sourceRect_[1] = t ? static_cast<float>(t->height) : 0.0f;
        s->sourceRect_[2] = t ? static_cast<float>(t->width) : 0.0f;
        s->sourceRect_[3] = 0.0f;
        s->dirty_ = 1;
    }
}

void Projectile::setLifetime(int ticks) { ticksLeft = lifetime = ticks; }

void Projectile::reset() {
    setLifetime(100);
    effectDuration = 0;
    ratKills = zombieKills = 0;
}

// The test also has a side effect: reset leaves lastHit alone, so the stale pointer is dropped
// here, before the shot can be launched again. A lifetime of 100 is used up on the 101st update,
// when ticksLeft becomes -1.
bool Projectile::isFinished() {
    if (ticksLeft >= 0) return false;
    lastHit = nullptr;
    return true;
}

bool Projectile::hitEndsFlight() const { return false; }

void Projectile::playHitSound() {
    if (hitSound.handle.key != 0) hitSound.play(1.0f);
}

// Must run before onHit, because the kill is predicted from the health the target still has: with
// damage 40, a target at 40 counts as killed and one at 41 does not.
void Projectile::creditPlayer(GameEntity* e) {
    auto* player = dynamic_cast<IPlayerShotCredit*>(playerEntity());
    if (!e->isTarget()) {
        if (player) player->onShotResult(false);
        return;
    }
    if (player) player->onShotResult(creditsHit != 0);
    auto* enemy = dynamic_cast<CombatCharacterEntity*>(e);
    if (!enemy || e->health > damage) return;
    // One shot that kills three zombies or six rats on its way.
    const int type = enemy->shotEnemyType();
    const char* unlock = nullptr;
    // The counters belong to this one flight, as reset zeroes them at launch; && keeps each from
    // rising for other enemy types.
    if (type == 1 && ++zombieKills >= 3) unlock = "Dead Trilogy";
    if (type == 6 && ++ratKills >= 6) unlock = "Extermination";
    if (unlock && player && !player->hasAchievement(unlock)) player->unlockAchievementByName(unlock);
}

void Projectile::update() {
    // The modifier bits are read again each step, so a change on the owner affects shots already
    // in the air. Without an owner the flags keep their values.
    if (owner) {
        acidShot = (owner->modifiers & kModifierAcid) ? 1 : 0;
        bounceShot = (owner->modifiers & kModifierBounce) ? 1 : 0;
        cloneShot = (owner->modifiers & kModifierClone) ? 1 : 0;
    }
    speed += acceleration;
    ticksLeft -= 1;
    const float step = speed * speedScale;
    vec3 to{position.x + direction.x * step, position.y, position.z + direction.z * step};

    SegmentQueryResult result;
    GameEntity* touched[kTouchedCount] = {};
    EntityRegistery::segmentQuery(position, to, &result, touched, owner, hitMask | kMaskSensor, false);
    GameEntity* e = result.hits[0];
    // Only the nearest hit is considered. While that is still lastHit, the shot flies on without
    // effects.
    if (!e || e == lastHit) {
        EntityRegistery::moveEntity(this, to);
        return;
    }
    if (hitMask == kMaskEnemyBody) creditPlayer(e);
    // Deflection off the golem needs no bounce modifier and ignores bounceAllowed.
    const bool golemDeflect = e->name == "golem" && !(elementFlags & kElementFire);
    lastHit = e;
    onHit(e, &result);
    if (hitEndsFlight()) return;

    const bool passThrough = acidShot && acidAllowed && e->collisionMask != kMaskWall;
    const bool bounce = (bounceShot && bounceAllowed && e->collisionMask == kMaskWall) || golemDeflect;
    if (bounce) {
        // Reflection is d - 2(d.n)n: direction (1, 0, 0) on normal (-1, 0, 0) has a dot product of
        // -1 and turns into (-1, 0, 0).
        const vec3 n = entryFaceNormal(position, direction, *e, result.hitNormal);
        const float dn = 2.0f * vec3Dot(direction, n);
        setDirection(vec3Sub(direction, vec3Scale(n, dn)));
        // The target is recomputed from the position before the hit, since the old one lies along
        // the unreflected direction.
        to = {position.x + direction.x * step, position.y, position.z + direction.z * step};
        // All projectiles share this sound, so simultaneous bounces do not restart it.
        if (ricochetSoundOn && !ricochetSound.isPlaying()) ricochetSound.play(1.0f);
    }
    if (passThrough || bounce) {
        EntityRegistery::moveEntity(this, to);
        return;
    }
    if (!stayOnStop) EntityRegistery::moveEntity(this, result.nearestPoint);
    // Below 0 at once, so isFinished reports true and draw shows nothing.
    ticksLeft = -1;
}

// The status effect goes on before the damage, and ice takes precedence when both element bits are
// set. Targets without health left are ignored entirely.
void Projectile::onHit(GameEntity* target, const SegmentQueryResult* hit) {
    if (!target || !(target->health > 0.0f)) return;
    if (effectDuration > 0) {
        if (elementFlags & kElementIce) target->applyIceEffect(effectDuration);
        else if (elementFlags & kElementFire) target->applyFireEffect(effectDuration);
    }
    target->takeDamage(static_cast<int>(damage), elementFlags, true);

    // Damage has already been dealt here; outside a game only the particles and sounds are left
    // out.
    if (!inGameContext()) return;
    const vec3 at = hit ? hit->nearestPoint : position;
    if (isFleshName(target->name)) {
        // A flesh target hit without any of these element bits, by pure ice for instance, shows no
        // blood and makes no sound.
        if (!(elementFlags & (kElementPlain | kElementElectric | kElementBlast))) return;
        HGE::hgeParticleSystem* blood = hitEffects ? spawnEffect(at, "game/data/particles/bloodNoColour.psi",
                                                                 "game/data/images/particles/particle5.png")
                                                   : nullptr;
        if (hitSoundOn) playSoundOnce("game/data/audio/sounds/bullet_hit.wav");
        if (blood) {
            BloodRgb rgb;
            if (auto* c = dynamic_cast<CombatCharacterEntity*>(target)) rgb = c->bloodRgb();
            const float colour[3] = {rgb.red / 255.0f, rgb.green / 255.0f, rgb.blue / 255.0f};
            // Equal start and end colours keep the target's blood colour for the particle's whole
            // life; a channel of 255 becomes 1.0.
            for (int i = 0; i < 3; ++i) blood->info.colorStart[i] = blood->info.colorEnd[i] = colour[i];
        }
        return;
    }
    if (!isBodyOnlyMask(target->collisionMask)) return;
    if (hitEffects) spawnEffect(at, "game/data/particles/spawn_hit.psi", "game/data/images/particles/particle5.png");
    hitSound.load("game/data/audio/sounds/bullet_ricochet_spawn.wav");
    if (hitSoundOn) playHitSound();
}

void Projectile::draw() {
    if (ticksLeft <= 0) return;
    Sprite* main = mainSprite();
    if (bounceSprite) {
        bounceSprite->setPosition({position.x, position.y - 1.0f, position.z});
        bounceSprite->draw();
    }
    if (!main) return;
    main->setPosition(position);
    main->draw();
    // The shadow on the ground.
    main->setPosition({position.x, 5.0f, position.z});
    // The shadow is the main sprite drawn again in black at alpha 75, so the colour has to go back
    // to full white afterwards or the next shot drawn would be dark too.
    main->colour_[0] = main->colour_[1] = main->colour_[2] = 0;
    main->colour_[3] = 75;
    main->draw();
    for (int i = 0; i < 4; ++i) main->colour_[i] = 255;
    main->dirty_ = 1;
}

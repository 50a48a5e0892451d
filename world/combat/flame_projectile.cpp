/*
 * Flies a flame as an ordinary projectile and shows it through a particle emitter. reset starts
 * the emitter at the current position, update moves the shot and then carries the emitter along,
 * and onHit or isFinished stops it through the same handle, flameEmitter.
 */
#include "world/combat/flame_projectile.h"

#include "world/combat/combat_effects.h"
#include "world/particles/particle_system.h"

FlameProjectile::FlameProjectile(const vec3& d, const std::string& image) : Projectile(d, image) {
    speed = 5.0f;
    hitEffects = hitSoundOn = ricochetSoundOn = creditsHit = 0;
    layer = 4;
    acidAllowed = bounceAllowed = 1;
    acceleration = -5.0f / static_cast<float>(ticksLeft);
}

// With the lifetime of 100 set by reset, the rise is 0.01 for each step used: 0.5 at 50 steps
// left, 1 at 0.
float flameRise(int lifetime, int ticksLeft) {
    if (lifetime <= 0) return 0.0f;
    const float l = static_cast<float>(lifetime);
    return static_cast<float>(lifetime - ticksLeft) / (l * l * l) * 10000.0f;
}

void FlameProjectile::reset() {
    setLifetime(100);
    speed = 5.0f;
    effectDuration = 0;
    ratKills = zombieKills = 0;
    acceleration = -5.0f / 100.0f;
    HGE::hgeParticleSystem* e = spawnEffect(position, "game/data/particles/flamethrower.psi",
                                            "game/data/images/particles/flameparticle.png", &flameEmitter);
    if (!e) return;
    HGE::ParticleSystemInfo& info = e->info;
    if (bounceShot) info.colorEnd[1] = (info.colorStart[1] + 1.0f) / 2.0f;
    if (cloneShot) info.colorEnd[2] = (info.colorStart[2] + 1.0f) / 2.0f;
    if (acidShot) info.colorEnd[0] /= 2.0f;
}

void FlameProjectile::update() {
    Projectile::update();
    if (HGE::hgeParticleSystem* e = flameEmitter.get())
        e->moveTo(position.x, position.y + flameRise(lifetime, ticksLeft), position.z, true);
}

void FlameProjectile::draw() {}

void FlameProjectile::onHit(GameEntity* target, const SegmentQueryResult* hit) {
    Projectile::onHit(target, hit);
    if (ticksLeft < 0) flameEmitter.stop();
}

// Asking has a side effect: once the base class says yes, the emitter is stopped too.
bool FlameProjectile::isFinished() {
    if (!Projectile::isFinished()) return false;
    flameEmitter.stop();
    return true;
}

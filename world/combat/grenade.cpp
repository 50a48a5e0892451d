/*
 * Flies a fused projectile and turns it into an explosion with nails. update burns the fuse and
 * flies; a hit or a spent fuse leads to onHit, which sets exploded. From then on update only plays
 * the animation, and isFinished holds the grenade back until that has ended. reset makes the same
 * object ready for another flight.
 */
#include "world/combat/grenade.h"

#include <cmath>

#include "engine/core/random.h"
#include "world/combat/combat_effects.h"
#include "world/particles/particle_system.h"

namespace {
constexpr const char* kNailImage = "game/data/images/weapon_projectiles/wpn_grenade_nail.png";
} // namespace

Grenade::Grenade(const vec3& d, const std::string& image)
    : Projectile(d, image), nailLauncher(0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 100.0f,
                                         "game/data/compress/xml_bin/weapon_projectiles_grenadenail.bin") {
    nailLauncher.elementFlags = kElementBlast;
    nailLauncher.layer = 4;
    speed = 5.0f;
    layer = 4;
    acidAllowed = bounceAllowed = 0;
    // Spreads the loss of the whole speed over the lifetime: for 100 steps it is -0.05 per step,
    // the value reset uses.
    acceleration = -5.0f / static_cast<float>(ticksLeft);
    explosion = new AESprite("game/data/compress/xml_bin/explosions_big.bin", false, true);
    explosion->selectComposition(0);
    explosion->setBatchState(128);
}

Grenade::~Grenade() { delete explosion; }

float grenadeHeight(int lifetime, int ticksLeft) {
    if (lifetime <= 0) return 60.0f;
    const float T = static_cast<float>(lifetime), t = static_cast<float>(ticksLeft);
    // A parabola over the remaining time: with T = 100 and t = 25 it gives 0.024 * 25 * 75 + 60 =
    // 105.
    return 240.0f / (T * T) * t * (T - t) + 60.0f;
}

void Grenade::reset() {
    setLifetime(100);
    speed = 5.0f;
    effectDuration = 0;
    ratKills = zombieKills = 0;
    acceleration = -5.0f / 100.0f;
    exploded = false;
    // A reused grenade must not carry a playing explosion into its new flight, since draw would
    // show it and isFinished would wait for it.
    explosion->stop();
    smokeTrail.forget();
}

bool Grenade::hitEndsFlight() const { return exploded; }

void Grenade::update() {
    if (exploded) {
        if (explosion->playing_) explosion->update();
        return;
    }
    ticksLeft -= 1;
    if (ticksLeft <= 0) {
        onHit(nullptr, nullptr);
        return;
    }
    Projectile::update();
    // The flight step may have ended in onHit, which stops the smoke; without this return a new
    // puff would start after it.
    if (exploded) return;
    spawnEffect(position, "game/data/particles/smoke.psi", "game/data/images/particles/particle5.png", &smokeTrail);
}

void Grenade::draw() {
    if (ticksLeft > 0) {
        position.y = grenadeHeight(lifetime, ticksLeft);
        Projectile::draw();
    }
    if (explosion->playing_) explosion->draw();
}

bool Grenade::isFinished() {
    if (explosion->playing_) return false;
    return Projectile::isFinished();
}

void Grenade::onHit(GameEntity* target, const SegmentQueryResult* hit) {
    if (exploded) return;
    // Set before Projectile::onHit so that hitEndsFlight already answers true there and a repeated
    // call returns at once.
    exploded = true;
    playSoundOnce("game/data/audio/sounds/grenade_explode_01.wav");
    Projectile::onHit(target, hit);

    const vec3 behind = vec3Sub(position, vec3Scale(direction, speed));
    // While minNails and maxNails are equal the random term is 0, so the default 5 and 5 give
    // exactly five nails.
    for (int n = 0; n < minNails + static_cast<int>(randomFloat() * static_cast<float>(maxNails - minNails)); ++n) {
        const float a = randomFloat() * 2.0f * kPi;
        const float c = std::cos(a), s = std::sin(a);
        // Turns the direction about the vertical by a and keeps y: at 90 degrees (1, 0, 0) becomes
        // (0, 0, 1).
        const vec3 d{c * direction.x - s * direction.z, direction.y, s * direction.x + c * direction.z};
        Projectile* nail = ProjectileWeaponEntity::takeProjectile<Projectile>(d, kNailImage);
        nailLauncher.launch(nail, kNailImage, behind, d, owner, 0);
        // Written after launch because nailLauncher was built with zero damage; the nail takes the
        // grenade's instead.
        nail->damage = damage;
        EntityRegistery::registerEntity(nail);
    }
    smokeTrail.stop();

    // A fuse explosion has no hit record, so it is drawn one flight step back, where the nails
    // start.
    explosion->setDrawOffset(hit ? hit->nearestPoint : behind);
    explosion->play(0);
    // The flight is over; the grenade stays only for its explosion.
    ticksLeft = -1;
}

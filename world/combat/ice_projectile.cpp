/*
 * Sets up a projectile with its hit feedback switched off and draws nothing.
 */
#include "world/combat/ice_projectile.h"

IceProjectile::IceProjectile(const vec3& d, const std::string& image) : Projectile(d, image) {
    hitSoundOn = ricochetSoundOn = creditsHit = 0;
}

void IceProjectile::draw() {}

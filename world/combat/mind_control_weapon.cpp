/*
 * Casting starts a ring at the given position, and update then ages it one step per call, charming
 * with the weapon's minimum damage as it spreads.
 */
#include "world/combat/mind_control_weapon.h"

// Ammunition starts at 0, so trigger does nothing until some is added; fire and cast do not check
// it.
MindControlWeapon::MindControlWeapon(float spread, float spreadGrowth, float spreadCap, float range)
    : WeaponEntity(50, 0, 10, 40, 40, spread, spreadGrowth, spreadCap, range),
      blastRing(kMindControlPath, kMindControlPath, 0) {
    fireSound.load(kMindControlSoundPath);
}

MindControlWeapon::~MindControlWeapon() = default;

void MindControlWeapon::update() {
    WeaponEntity::update();
    blastRing.updateAnimations();
    if (blastRing.growing()) blastRing.reach(minDamage, kElementCharm);
    blastRing.advance();
}

void MindControlWeapon::draw() { blastRing.draw(); }

void MindControlWeapon::fire(const vec3& position, const vec3&, GameEntity* owner, int) {
    if (fireSound.handle.buffer()) fireSound.play(1.0f);
    cast(position, owner);
}

void MindControlWeapon::cast(const vec3& position, GameEntity* owner) {
    blastRing.start(position, owner, kMaskEnemyBody);
}

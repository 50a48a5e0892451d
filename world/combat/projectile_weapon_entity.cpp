/*
 * Prepares new and recycled projectiles alike for flight, overwriting what an earlier flight left
 * behind. launch sets the motion, side and damage, then shotRows turns the shooter's modifiers
 * into table rows and applyAnimFrame cuts those rows out of the image.
 */
#include "world/combat/projectile_weapon_entity.h"

#include "engine/core/random.h"

ProjectileWeaponEntity::ProjectileWeaponEntity(int interval_, int ammo_, int maxAmmo_, int minDamage_, int maxDamage_,
                                               float spread_, float spreadGrowth_, float spreadCap_, float range_,
                                               const char* animationPath)
    : WeaponEntity(interval_, ammo_, maxAmmo_, minDamage_, maxDamage_, spread_, spreadGrowth_, spreadCap_, range_) {
    if (animationPath) projectileAnimation = new AESprite(animationPath, false, true);
}

ProjectileWeaponEntity::~ProjectileWeaponEntity() { delete projectileAnimation; }

// A clone shot hides the other looks. With all three bits set, cloneShot false gives the acid row
// plus the bounce overlay; cloneShot true gives the clone row alone.
ShotRows shotRows(int modifiers, bool cloneShot) {
    const bool clone = (modifiers & kModifierClone) && cloneShot;
    const bool acid = (modifiers & kModifierAcid) && !clone;
    const bool bounce = (modifiers & kModifierBounce) && !clone;
    return {clone ? kRowClone : acid ? kRowAcid : kRowNormal, bounce};
}

void ProjectileWeaponEntity::launch(Projectile* p, const std::string& image, const vec3& at, const vec3& d,
                                    GameEntity* shooter, int duration) {
    // reset comes first because it sets 100 steps and clears the effect duration, both replaced
    // below.
    p->reset();
    p->setLifetime(static_cast<int>(range));
    p->setImage(image);
    p->setDirection(d);
    p->recyclable = 1;
    // A projectile still in the registry has to be moved through it; one that is not is simply
    // placed.
    if (p->inRegistry) EntityRegistery::moveEntity(p, at);
    else p->placeAt(at);
    p->owner = shooter;
    p->speedScale = 1.0f;
    // update adds the acceleration to speed itself, so a reused shot needs its starting speed
    // back.
    p->speed = 20.0f;
    p->elementFlags = elementFlags;
    p->stayOnStop = 1;
    // A shot of no side (or of nobody: an enemy that fires without being set up) keeps the
    // mask it had.
    if (shooter && shooter->team == kTeamPlayer) p->hitMask = kMaskEnemyBody;
    if (shooter && shooter->team == kTeamEnemy) p->hitMask = kMaskPlayerBody;
    // The random part is truncated: a draw of 0.5 over 10 to 15 adds 2, giving 12.
    p->damage =
        static_cast<float>(minDamage + static_cast<int>(randomFloat() * static_cast<float>(maxDamage - minDamage)));
    p->effectDuration = duration;

    const ShotRows rows = shotRows(shooter ? shooter->modifiers : 0, cloneShot != 0);
    // Must follow setImage, which selects the whole image; without an animation that selection
    // stays.
    applyAnimFrame(p->mainSprite(), rows.mainRow);
    if (p->bounceSprite) {
        applyAnimFrame(p->bounceSprite, kRowBounce);
        p->bounceSprite->visible_ = rows.bounceVisible ? 1 : 0;
    }
}

void ProjectileWeaponEntity::applyAnimFrame(Sprite* s, int row) const {
    if (!projectileAnimation || !s) return;
    const AnimLayer* layer = projectileAnimation->getLayer(0, row);
    if (!layer) return;
    const AnimKeyframe* first = layer->keys.at(0);
    // A source coordinate of -1 means it is taken from the first key's anchor, separately for x
    // and y.
    if ((layer->sourceX == -1 || layer->sourceY == -1) && !first) return;
    const float x = layer->sourceX == -1 ? static_cast<float>(anchorPixels(first->anchorX)) : layer->sourceX;
    const float y = layer->sourceY == -1 ? static_cast<float>(anchorPixels(first->anchorY)) : layer->sourceY;
    s->sourceRect_[0] = y;
    s->sourceRect_[1] = y + layer->height;
    s->sourceRect_[2] = x + layer->width;
    s->sourceRect_[3] = x;
    s->dirty_ = 1;
}

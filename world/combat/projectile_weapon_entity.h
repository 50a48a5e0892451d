// A weapon whose shots travel: it prepares a projectile (taken from the registry's recycling
// pool by exact type, or made) with launch, which sets its flight, its damage and its hit
// mask from the owner's team, and picks the projectile's look from the weapon's projectile
// animation: composition 0 of that file is a table of source rectangles, one layer per row
// (0 normal shot, 1 acid, 2 clone, 3 the bounce overlay). The animation is never drawn.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/render/ae_sprite.h"
#include "world/combat/projectile.h"
#include "world/combat/weapon_entity.h"
#include "world/entity/entity_registery.h"

/// The rows of a projectile animation.
enum ProjectileRow : int {
    kRowNormal = 0,
    kRowAcid = 1,
    kRowClone = 2,
    kRowBounce = 3,
};

class ProjectileWeaponEntity : public WeaponEntity {
public:
    /// As WeaponEntity; `animationPath` (may be null) is the projectile animation.
    ProjectileWeaponEntity(int interval, int ammo, int maxAmmo, int minDamage, int maxDamage, float spread,
                           float spreadGrowth, float spreadCap, float range, const char* animationPath);
    ~ProjectileWeaponEntity() override;

    /// Prepares `p` for flight from `position` along `direction`: reset, lifetime int(range),
    /// image, direction, recyclable, position, owner, speed 20 at scale 1, the weapon's
    /// element, stays where it stops, hit mask 8 for a player-side owner and 16 for an enemy
    /// (kept otherwise, and without an owner), a damage drawn from the range, `effectDuration`,
    /// and the sprite rows for the owner's modifiers. The caller registers it.
    virtual void launch(Projectile* p, const std::string& image, const vec3& position, const vec3& direction,
                        GameEntity* owner, int effectDuration);
    /// Shows row `row` of the projectile animation on `sprite`; nothing without the
    /// animation, the row, or (for a row whose source follows its keys) a first key.
    void applyAnimFrame(Sprite* sprite, int row) const;

    /// A pooled projectile of exactly type P, or a new one.
    template <class P>
    static P* takeProjectile(const vec3& direction, const std::string& image) {
        if (auto* p = static_cast<P*>(EntityRegistery::takeFromPool(typeid(P)))) return p;
        return new P(direction, image);
    }
    /// takeProjectile, then launch; the caller registers it.
    template <class P>
    P* shoot(const std::string& image, const vec3& position, const vec3& direction, GameEntity* owner, int duration) {
        P* p = takeProjectile<P>(direction, image);
        launch(p, image, position, direction, owner, duration);
        return p;
    }

    AESprite* projectileAnimation = nullptr;
};

/// The sprite rows of a shot: main row (clone 2, else acid 1, else 0) and whether the bounce
/// overlay shows, from the owner's modifier bits and the weapon's clone-shot flag.
struct ShotRows {
    int mainRow = kRowNormal;
    bool bounceVisible = false;
};
ShotRows shotRows(int modifiers, bool cloneShot);

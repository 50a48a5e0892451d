/*
 * Turns hits into visible wear on a level prop. The constructor starts a looping animation,
 * takeDamage lowers the health and lets damageStage pick the composition to show, and update and
 * draw only pass on to the sprite. With an empty sprite path the same damage rules run with
 * nothing to show.
 */
#include "world/objects/destructable_entity.h"

#include <algorithm>

#include "engine/render/ae_sprite.h"
#include "world/entity/entity_registery.h"
#include "world/game_services.h"
#include "world/objects/player_reach.h"

// At 40 of 100 with 4 stages, 60 * 3 / 100 is 1.8, so stage 1 shows; the last stage, 3, comes only
// at health 0.
int damageStage(float health, float maxHealth, int stages) {
    const int last = std::max(stages - 1, 0);
    if (!(maxHealth > 0.0f)) return last;
    return std::max(truncatedInt((maxHealth - health) * static_cast<float>(stages - 1) / maxHealth), 0);
}

DestructableEntity::DestructableEntity(const std::string& spritePath, const vec3& p, int health, int stages)
    : GameEntity(health, nullptr, p.x, p.y, p.z, 0), damageStages(stages) {
    if (spritePath.empty()) {
        hasSprite = 0;
        return;
    }
    auto* s = new AESprite(spritePath.c_str(), true, true);
    sprite = s;
    s->setDrawOffset(p);
    s->selectComposition(0);
    s->setLooping(true);
    s->update();
    s->play();
}

AESprite* DestructableEntity::animation() const { return dynamic_cast<AESprite*>(sprite); }

void DestructableEntity::update() {
    if (AESprite* s = animation()) s->update();
}

void DestructableEntity::draw() {
    if (AESprite* s = animation(); s && hasSprite) s->render();
}

void DestructableEntity::takeDamage(int amount, int flags, bool) {
    if (flags & immunity) return;
    // A broken object stays broken: blasts that still reach it by position must not count
    // it again.
    if (!(health > 0.0f)) return;
    health = std::max(health - static_cast<float>(amount), 0.0f);

    if (AESprite* s = animation()) {
        const int stage = damageStage(health, maxHealth, damageStages);
        // Switching only on a new stage lets the loop run on when a hit stays within the current
        // one.
        if (stage != s->compositionIndex_) {
            s->selectComposition(stage);
            s->setLooping(true);
            s->update();
            s->play();
        }
    }
    if (health <= 0.0f) {
        EntityRegistery::setEntityBox(this, 0.0f, 0.0f);
        if (gameServices) gameServices->onObjectBroken(name);
    }
}

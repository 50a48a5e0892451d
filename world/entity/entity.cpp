/*
 * Gives world objects their default behaviour: many methods are empty hooks or fixed answers for
 * subclasses to override. The working parts are the owned sprite, the placement and the health,
 * where damage stops at 0 and healing at maxHealth.
 */
#include "world/entity/entity.h"

Entity::Entity() = default;

Entity::Entity(const vec3& p, Drawable* s) : position(p), boxCentreX(p.x), boxCentreZ(p.z), sprite(s) {}

Entity::~Entity() { delete sprite; }

void Entity::update() {}

void Entity::draw() {
    if (sprite) sprite->draw();
}

void Entity::onTrigger(Entity*) {}
void Entity::reservedHook1(int) {}
void Entity::reservedHook2() {}
void Entity::reservedHook3(int) {}

void Entity::placeAt(const vec3& p) {
    position = p;
    // Queries test the box around this centre, so changing the position alone would leave the box
    // behind.
    boxCentreX = p.x;
    boxCentreZ = p.z;
}

GameEntity::GameEntity() = default;

GameEntity::GameEntity(int h, Drawable* s, float x, float y, float z, int mask)
    : Entity(vec3{x, y, z}, s), health(static_cast<float>(h)), maxHealth(static_cast<float>(h)), collisionMask(mask) {}

int GameEntity::spawn() { return 0; }

void GameEntity::takeDamage(int amount, int flags, bool) {
    // One shared bit cancels the whole hit: flags 5 against immunity 4 do no damage.
    if (flags & immunity) return;
    health -= static_cast<float>(amount);
    if (health < 0.0f) health = 0.0f;
}

void GameEntity::applyIceEffect(int) {}
void GameEntity::applyFireEffect(int) {}

void GameEntity::heal(int amount) {
    health += static_cast<float>(amount);
    if (health > maxHealth) health = maxHealth;
}

SpawnPoint* GameEntity::getSpawnPoint() { return nullptr; }
bool GameEntity::reservedQuery() { return false; }
bool GameEntity::isFinished() { return false; }
bool GameEntity::isEnemy() { return team == kTeamEnemy; }
// Neutral entities are thus hostile to both other sides, and other must not be null.
bool GameEntity::isHostileTo(GameEntity* other) { return team != other->team; }
bool GameEntity::isTarget() { return team == kTeamEnemy; }
void GameEntity::setActive(bool a) { active = a ? 1 : 0; }

void GameEntity::onSensorTouched(Entity*) {}

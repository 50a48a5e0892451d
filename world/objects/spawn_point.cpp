/*
 * Releases enemies on a timer while the player is in reach, and takes damage until it is
 * destroyed. The script's set-up supplies the factors that spawn applies to a pooled enemy, and a
 * hit may bring a new set-up. aliveCount rises in spawn and falls in onSpawnRemoved; update
 * releases only while it is below maxAlive.
 */
#include "world/objects/spawn_point.h"

#include <algorithm>
#include <typeinfo>

#include "engine/render/ae_sprite.h"
#include "world/combat/ai_combat_character_entity.h"
#include "world/entity/entity_registery.h"
#include "world/game_services.h"
#include "world/objects/player_reach.h"

float spawnDifficultyFactor(int difficulty) {
    if (difficulty == 1) return 1.7f;
    if (difficulty == 2) return 2.5f;
    return 1.0f;
}

SpawnPoint::SpawnPoint() {
    layer = 2;
    team = kTeamEnemy;
}

SpawnPoint::SpawnPoint(const std::string& scriptPath, const std::string& name, const vec3& p, int health, int radius,
                       int maxAlive_, int interval, int step, bool alternate_)
    : GameEntity(health, nullptr, p.x, p.y, p.z, 0), spawnInterval(interval), intervalStep(step),
      initialInterval(interval), maxAlive(maxAlive_), activationRadius(radius), alternate(alternate_ ? 1 : 0) {
    active = 0;
    team = kTeamEnemy;
    layer = 2;
    boxCentreX = p.x;
    boxCentreZ = p.z;
    if (!name.empty()) {
        solid = 1;
        sprite = new AESprite(name.c_str(), true, true);
    }
    script.open();
    if (script.loadFile(script.state(), scriptPath.c_str()) != 0) script.reportError();
    applyScriptSetup();

    const float f = spawnDifficultyFactor(gameServices ? gameServices->loadingContextDifficulty() : 0);
    // The factors start at 0, so the script's set-up has to come before this multiplication.
    moveFactor *= f;
    attackSpeed *= f;

    if (AESprite* s = animation()) {
        s->setDrawOffset(p);
        s->play(animationIndex, true);
        s->update();
    }
}

SpawnPoint::~SpawnPoint() { script.close(); }

AESprite* SpawnPoint::animation() const { return dynamic_cast<AESprite*>(sprite); }

void SpawnPoint::reservedSpawnHook(int) {}

void SpawnPoint::applyScriptSetup() {
    float scratch = 0.0f;
    script.setupSpawnPoint(healthPercent(health, maxHealth), scratch, attackSpeed, healthFactor, moveFactor,
                           projectileScale);
    animationIndex = script.spawnValue_;
    enemyTypeName = script.enemyType_;
    if (AESprite* s = animation()) {
        s->selectComposition(animationIndex);
        s->setLooping(true);
    }
}

void SpawnPoint::onSpawnRemoved() {
    aliveCount -= 1;
    spawnTimer = spawnInterval;
}

void notifySpawnRemoved(SpawnPoint* spawnPoint) { spawnPoint->onSpawnRemoved(); }

void killAllSpawnPoints() { EntityRegistery::killAllOfType(typeid(SpawnPoint)); }

void SpawnPoint::update() {
    AESprite* s = animation();
    if (s) s->update();
    if (active) {
        // spawn sets the timer and the next line already takes one off: an interval of 60 leaves
        // 59 after this update, and the next release can come 60 updates later.
        if (spawnTimer == 0 && aliveCount < maxAlive) spawn();
        if (spawnTimer > 0) --spawnTimer;
    }
    if (!(health > 0.0f)) {
        // The destruction animation has ended: the wreck shows its own composition.
        if (alternate && s && !s->playing_) {
            s->play(animationIndex, true);
            alternate = 0;
        }
        return;
    }
    // Set last, so a change of reach affects releases from the next update on.
    setActive(spawnPointReaches(squaredDistanceToPlayer(position), activationRadius));
}

void SpawnPoint::draw() {
    if (AESprite* s = animation(); s && solid) s->render();
}

int SpawnPoint::spawn() {
    // The timer restarts before the pool is asked, so an empty pool also costs a whole interval
    // rather than a try on every update.
    spawnTimer = spawnInterval;
    AICombatCharacterEntity* e = EntityRegistery::takeEnemyFromPool(enemyTypeIndex(enemyTypeName));
    if (!e) return -1;

    e->setupType(enemyTypeName);
    // With a negative step the enemies also quicken: the increase comes before the speeds are
    // applied, so this release already has it.
    if (intervalStep < 0) {
        moveFactor += 0.2f;
        attackSpeed += 0.2f;
    }
    // The type's maximum loses its fraction before scaling: 75.5 with a factor of 1.5 gives 75 *
    // 1.5 = 112.5, and the health set further down becomes 112.
    e->maxHealth = e->health = healthFactor * static_cast<float>(truncatedInt(e->maxHealth));
    e->baseSpeed = static_cast<float>(truncatedInt(e->baseSpeed * moveFactor));
    e->setAnimationSpeeds(moveFactor, attackSpeed);

    e->placeAt(vec3{position.x, 30.0f, position.z});
    e->health = static_cast<float>(truncatedInt(e->maxHealth));
    EntityRegistery::registerEntity(e);
    EntityRegistery::setEntityBox(e, static_cast<float>(e->bodyWidth), static_cast<float>(e->bodyDepth));

    e->setProjectileSpeedScale(projectileScale);
    e->setActive(true);
    e->dying = 0;
    e->spawnPoint = this;
    e->recyclable = 1;

    aliveCount += 1;
    // This release already took its wait from the old interval: at 100 with a step of -10, the
    // timer holds 100 now and 90 after the next release.
    if (spawnInterval > 0 && spawnInterval < 10000) spawnInterval += intervalStep;
    return 0;
}

void SpawnPoint::takeDamage(int amount, int, bool withEffects) {
    // A destroyed spawn point stays destroyed: a later hit neither asks the script again nor
    // replays the destruction.
    if (!(health > 0.0f)) return;
    // Kept so the script gets both sides of the hit: from 150 of 200, a hit of 60 gives 75 and 45
    // percent.
    const int previous = truncatedInt(health);
    if (!(immunity & kElementPlain)) health = std::max(health - static_cast<float>(amount), 0.0f);

    bool restart = false;
    if (script.spawnChange(maxHealth > 0.0f ? truncatedInt(previous * 100.0f / maxHealth) : 0,
                           healthPercent(health, maxHealth))) {
        applyScriptSetup();
        restart = true;
    }

    if (health <= 0.0f) {
        EntityRegistery::setEntityBox(this, 0.0f, 0.0f);
        setActive(false);
        AESprite* s = animation();
        if (s) s->setDrawOffset(vec3{position.x, 15.0f, position.z});
        if (withEffects) {
            killSound.load(kSpawnKillSound);
            if (killSound.handle.buffer()) killSound.play(1.0f);
            if (alternate && s) {
                s->selectComposition(animationIndex - 1);
                s->setLooping(false);
                restart = true;
            }
        } else {
            // Without effects no destruction animation runs, so update must not wait for its end
            // and switch to the wreck.
            alternate = 0;
        }
        portalEffect.stop();
    }
    if (restart)
        if (AESprite* s = animation()) s->play();
}

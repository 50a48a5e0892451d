/*
 * Turns world positions into coloured dots around a screen point. setFixedTargets and setEnemies
 * fill lists of borrowed pointers, update walks them and has placeBlip claim one pooled sprite per
 * target, and draw shows the first blipCount of these. Listed entities must stay alive, since
 * update reads them through the stored pointers. setCentre has to come before update for the blips
 * to land in place.
 */
#include "flow/hud/hud_radar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "world/entity/entity.h"
#include "world/objects/shop_point.h"
#include "world/objects/spawn_point.h"

void radarOffset(const vec3& player, const vec3& target, float range, float radius, float out[2]) {
    vec3 v = vec3Scale(vec3Sub(target, player), 1.0f / range);
    v = vec3Scale(v, radius);
    // The length is measured before vec3Normalize discards it. With range 640 and radius 50, a
    // target 320 units away gives 25, and one 1280 away gives 100, capped to 50. range is a
    // divisor above, so it must not be 0.
    const float l = std::min(std::sqrt(vec3LengthSq(v)), radius);
    vec3Normalize(v);
    out[0] = v.x * l;
    out[1] = v.z * l;
    rotate2D(out, 45.0f);
}

float radarRange() { return static_cast<float>(logicalScreenSize.width * 30 / 480 * 10); }

hudRadar::hudRadar(Sprite* dot) : centreSprite(dot) {
    // Without a dot no blips are made; update then leaves blipCount at 0, so draw does not reach
    // the null entries.
    if (!centreSprite) return;
    for (Sprite*& b : blips) {
        b = new Sprite(*centreSprite);
        b->resetMatrix();
        b->worldSpace_ = 0;
        b->batched_ = 1;
        b->batchState_ |= kQuadIdentity | kQuadNoDepthTest | kQuadNoAlphaTest;
    }
}

hudRadar::~hudRadar() {
    for (Sprite* b : blips) delete b;
    delete centreSprite;
}

void hudRadar::setCentre(const int point[2], float r) {
    centreX = point[0];
    centreY = point[1];
    radius = r;
    if (centreSprite) centreSprite->setPosition({static_cast<float>(centreX), static_cast<float>(centreY), 0.0f});
}

void hudRadar::setFixedTargets(GameEntity* exit, SpawnPoint* const* spawnPoints, int spawnCount,
                               ShopPoint* const* shops, int shopCount, bool survival) {
    // Cleared in full first: update reads these lists up to their first null and would otherwise
    // run on into pointers left from an earlier, longer list.
    std::fill(std::begin(exitTargets), std::end(exitTargets), nullptr);
    std::fill(std::begin(spawnTargets), std::end(spawnTargets), nullptr);
    std::fill(std::begin(shopTargets), std::end(shopTargets), nullptr);
    exitTargets[0] = exit;
    if (!survival && spawnPoints) {
        const int n = std::clamp(spawnCount, 0, kTargetCount);
        for (int i = 0; i < n; ++i) spawnTargets[i] = spawnPoints[i];
    }
    if (shops) {
        const int n = std::clamp(shopCount, 0, kTargetCount);
        for (int i = 0; i < n; ++i) shopTargets[i] = shops[i];
    }
}

void hudRadar::setEnemies(GameEntity* const* enemies, int count) {
    const int n = enemies ? std::clamp(count, 0, kTargetCount) : 0;
    for (int i = 0; i < n; ++i) enemyTargets[i] = enemies[i];
    for (int i = n; i < kTargetCount; ++i) enemyTargets[i] = nullptr;
}

void hudRadar::placeBlip(const vec3& playerPosition, const vec3& target, float range, float scale, int r, int g,
                         int b) {
    // No bound is checked here: the caller must make sure that blipCount is below kTargetCount.
    Sprite* s = blips[blipCount];
    float p[2];
    radarOffset(playerPosition, target, range, radius, p);
    s->resetMatrix();
    s->scale({scale, scale, scale});
    s->setPosition({static_cast<float>(centreX) + p[0], static_cast<float>(centreY) + p[1], 0.0f});
    s->colour_[0] = r;
    s->colour_[1] = g;
    s->colour_[2] = b;
    s->colour_[3] = 255;
    s->dirty_ = 1;
    ++blipCount;
}

void hudRadar::update(const vec3& playerPosition, float range) {
    blipCount = 0;
    if (!centreSprite) return;
    // Enemies claim blips first, so 100 living ones leave no room for the other kinds. A null
    // entry is skipped here, whereas in the loops below it ends the list.
    for (GameEntity* e : enemyTargets) {
        if (blipCount >= kTargetCount) return;
        if (e && e->health > 0.0f && e->team == kTeamEnemy)
            placeBlip(playerPosition, e->position, range, 1.0f, 255, 0, 0);
    }
    for (GameEntity* e : spawnTargets) {
        if (blipCount >= kTargetCount) return;
        if (!e) break;
        if (e->health > 0.0f) placeBlip(playerPosition, e->position, range, 2.0f, 255, 128, 0);
    }
    for (GameEntity* e : exitTargets) {
        if (blipCount >= kTargetCount) return;
        if (!e) break;
        placeBlip(playerPosition, e->position, range, 2.0f, 255, 255, 0);
    }
    for (GameEntity* e : shopTargets) {
        if (blipCount >= kTargetCount) return;
        if (!e) break;
        placeBlip(playerPosition, e->position, range, 3.0f, 190, 0, 255);
    }
}

void hudRadar::draw() {
    if (centreSprite) centreSprite->draw();
    for (int i = 0; i < blipCount; ++i) blips[i]->draw();
}

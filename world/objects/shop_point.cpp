/*
 * Checks the player's distance at each update and opens the upgrade menu on entry to the radius.
 * The latch held by the game services carries the state between updates: it is set on opening,
 * blocks further openings while set, and is released by its holder once the player is outside.
 */
#include "world/objects/shop_point.h"

#include "engine/core/types.h"
#include "world/campaign_state.h"
#include "world/game_services.h"
#include "world/objects/player_reach.h"

ShopPoint::ShopPoint(const vec3& p, int r) : GameEntity(1, nullptr, p.x, p.y, p.z, 0), squaredRadius(r) {}

bool insideShopRadius(float distanceSq, int squaredRadius) {
    if (squaredRadius < 0) return false;
    // 2^32 is the first value a u32 cannot hold, so the cast below stays defined.
    if (!(distanceSq < 4294967296.0f)) return false; // beyond any radius (or not a number)
    return static_cast<u32>(distanceSq) < static_cast<u32>(squaredRadius);
}

void ShopPoint::update() {
    const float d = squaredDistanceToPlayer(position);
    if (!gameServices || !gameServices->isGameContextCurrent()) return;
    if (!insideShopRadius(d, squaredRadius)) {
        if (gameServices->shopLatch() == this) gameServices->setShopLatch(nullptr);
        return;
    }
    if (gameServices->shopLatch()) return;
    doorSound.load(kDoorOpenSound);
    doorSound.play(1.0f);
    gameServices->setPauseMenu(currentCampaign == kCampaignWinter ? kWinterUpgradeMenu : kUpgradeMenu, false);
    gameServices->setShopLatch(this);
    gameServices->pauseManager();
}

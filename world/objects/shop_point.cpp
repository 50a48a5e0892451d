#include "world/objects/shop_point.h"

#include "engine/core/types.h"

ShopPoint::ShopPoint(const vec3& p, int r) : GameEntity(1, nullptr, p.x, p.y, p.z, 0), squaredRadius(r) {}

bool insideShopRadius(float distanceSq, int squaredRadius) {
    if (squaredRadius < 0) return false;
    if (!(distanceSq < 4294967296.0f)) return false; // beyond any radius (or not a number)
    return static_cast<u32>(distanceSq) < static_cast<u32>(squaredRadius);
}

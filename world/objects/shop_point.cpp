#include "world/objects/shop_point.h"

ShopPoint::ShopPoint(const vec3& p, int r) : GameEntity(1, nullptr, p.x, p.y, p.z, 0), squaredRadius(r) {}

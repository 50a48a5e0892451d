// The factory that turns the entity type id of a level file's object record into a
// configured world object. One table maps the ids 0..14 to maker functions; an id without a
// maker, or outside the table, makes nothing and the level build skips the record. Some
// makers register what they make, others leave it to the caller (see each row).
//
// Who frees what a maker makes follows the registry's lifetime rule
// (world/entity/entity_registery.h): a maker marks its kind recyclable or owned there.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "world/entity/entity.h"

/// The ids of the factory, as level files store them in an object's kind.
enum EntityTypeId : int {
    kEntityPlain = 1,
    kEntityZombie = 2,
    kEntityFortune = 3,
    kEntityVorar = 4,
    kEntityShadowLucas = 5,
    kEntityPlainAlt = 7,
    kEntityTrigger = 8,
    kEntityIceGolem = 12,
    kEntityGolemPile = 13,
    kEntityIceRat = 14,
};

/// The fortune teller's view angle for a level record's angle: 45 for 0..90, 135 above 90,
/// -45 for -90..-1, -135 below -90.
int fortuneViewAngle(int arg);

namespace EntityRegistery {

/// Ids 0..14 have a row in the factory table.
inline constexpr int kEntityTypeIdCount = 15;

/// Makes one kind of entity from a level record's name, position and argument.
using EntityMaker = GameEntity* (*)(const std::string& name, const vec3& pos, int arg);

/// The maker of `id`, or null when the id makes nothing (or lies outside 0..14).
EntityMaker entityMaker(int id);

/// A configured entity for a level's type id, or null for the ids that make nothing. Ids 1
/// and 7 give an unregistered plain GameEntity at pos; id 8 a registered trigger; 2 to 5 and
/// 12 registered enemies (the fortune teller, vorar and the golem owned, the others
/// recyclable); 13 and 14 an unregistered golem pile and ice rat.
GameEntity* createEntity(int id, const std::string& name, const vec3& pos, int arg);

} // namespace EntityRegistery

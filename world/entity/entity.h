// The bases of every object of the game world. `Entity` is a placed object with a name, a
// collision box on the ground and an owned render object; `GameEntity` adds life, a collision
// mask, a team, an immunity mask and the flags through which the entity registry updates,
// draws, retires and recycles it. The small bit sets and enumerations that the whole world
// shares live here too.
//
// A registered entity's position, box and collision mask belong to the registry's grid as
// well: move it with EntityRegistery::moveEntity, resize it with EntityRegistery::setEntityBox
// and change its mask with EntityRegistery::setCollisionMask, so the cells that hold it stay
// the cells its box covers and their entries' copies stay true.
#pragma once

#include <cstring>
#include <string>

#include "engine/core/math.h"
#include "engine/core/types.h"
#include "engine/render/drawable.h"

class SpawnPoint;

/// Bits of a collision mask; an entity matches a query when its mask AND the query mask is
/// non-zero.
enum CollisionMask : int {
    kMaskSensor = 1,        ///< triggers and shop points: touched, never blocks movement
    kMaskBlocksPlayer = 2,  ///< the player moves with query mask 3
    kMaskBlocksEnemies = 4, ///< enemies move with query masks 4, 8 or 12
    kMaskEnemyBody = 8,     ///< hit by the player side's shots
    kMaskPlayerBody = 16,   ///< the player and its allies, hit by enemy shots
    kMaskWall = 30,         ///< what a wall blocks and stops
};

/// The side an entity fights on.
enum Team : int {
    kTeamPlayer = 0, ///< the player, vorar, charmed enemies
    kTeamEnemy = 1,
    kTeamNeutral = 2, ///< the constructor default
};

/// The damage kinds carried by weapons and their shots, tested against an immunity mask.
enum ElementFlags : int {
    kElementPlain = 1,
    kElementCharm = 2,
    kElementFire = 4,
    kElementElectric = 8,
    kElementIce = 16,
    kElementBlast = 32,
    kElementAll = 63, ///< an immunity that ignores every kind of damage
};

/// Shot modifier bits set on the player by pickups and copied onto its shots.
enum ModifierFlags : int {
    kModifierAcid = 1,
    kModifierBounce = 2,
    kModifierClone = 4,
    kModifierLightningStruck = 8, ///< marks an entity already struck by one lightning fire
};

/// The draw pass of an entity, 0 to 4, drawn in that order.
using EntityLayer = int;
inline constexpr int kEntityLayerCount = 5;

/// A placed world object. Owns its render object.
class Entity {
public:
    /// At the origin, with no sprite.
    Entity();
    /// At `position`, owning `sprite` (may be null). The box centre starts at the position.
    Entity(const vec3& position, Drawable* sprite);
    /// Deletes the sprite.
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    /// One 16 ms step; nothing here.
    virtual void update();
    /// Draws the sprite when there is one.
    virtual void draw();
    /// Something touched or fired this entity; nothing here (triggers act on it).
    virtual void onTrigger(Entity* activator);
    /// Never called; kept so every class answers the same set of operations.
    virtual void reservedHook1(int value);
    /// Never called.
    virtual void reservedHook2();
    /// Never called.
    virtual void reservedHook3(int value);

    /// Puts the entity and its box centre at p; for entities not yet registered (registered
    /// ones move through EntityRegistery::moveEntity).
    void placeAt(const vec3& p);

    vec3 position{};
    /// Empty unless the creator names it (level objects carry their level name).
    std::string name;
    /// The centre of the collision box on the ground; the queries test the box around it.
    float boxCentreX = 0.0f;
    float boxCentreZ = 0.0f;
    /// Box extent along x and along z (the box spans centre +- half of each).
    float boxWidth = 40.0f;
    float boxDepth = 40.0f;
    /// Owned render object; null draws nothing.
    Drawable* sprite = nullptr;
    EntityLayer layer = 0;
    /// The registry owns the entity: clearing the registry deletes it (see the lifetime rule
    /// in world/entity/entity_registery.h).
    u8 ownedByRegistry = 0;
};

/// The grid cells under which the registry filed an entity, both ends inclusive. Kept by the
/// registry so an entity always leaves exactly the cells it entered, whatever happened to
/// its position or box in between.
struct GridRect {
    s16 row0 = 0, row1 = -1;
    s16 col0 = 0, col1 = -1;

    bool empty() const { return row1 < row0 || col1 < col0; }
    bool operator==(const GridRect&) const = default;
};

/// What the registry's queries test of an entity, copied into every grid cell entry that
/// holds it so a query refuses or tests an entry without reaching the entity: its collision
/// mask and the ends of its box on the ground (centre -+ half the extent). Kept true by the
/// registry's setters (EntityRegistery::setCollisionMask, moveEntity, setEntityBox,
/// refileEntity).
struct GridEntryBounds {
    int mask = 0;
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;

    /// Bit for bit, so a box that is not a number compares equal to its own copy.
    bool sameAs(const GridEntryBounds& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

/// An entity with life, a collision mask and a team, that the registry updates and draws.
class GameEntity : public Entity {
public:
    /// Health 20, no sprite, at the origin, collision mask 0.
    GameEntity();
    /// `health` as both health and maximum; owns `sprite`; neutral team; in every layer.
    GameEntity(int health, Drawable* sprite, float x, float y, float z, int collisionMask);

    /// Releases one enemy; 0 here (spawn points override it).
    virtual int spawn();
    /// Loses `amount` health (never below 0) unless `flags` shares a bit with the immunity.
    virtual void takeDamage(int amount, int flags, bool withEffects);
    /// Freezes for `duration` steps; nothing here (characters override it).
    virtual void applyIceEffect(int duration);
    /// Burns for `duration` steps; nothing here (characters override it).
    virtual void applyFireEffect(int duration);
    /// Gains `amount` health, never above the maximum.
    virtual void heal(int amount);
    /// The spawn point that made this entity; null here.
    virtual SpawnPoint* getSpawnPoint();
    /// Never called; false.
    virtual bool reservedQuery();
    /// True tells the registry to retire the entity; false here.
    virtual bool isFinished();
    /// team == enemies.
    virtual bool isEnemy();
    /// The two teams differ.
    virtual bool isHostileTo(GameEntity* other);
    /// Asked when a player shot hits something: team == enemies here.
    virtual bool isTarget();
    /// Stores the active flag; what "inactive" means belongs to each class.
    virtual void setActive(bool active);
    /// A mover's sweep touched this sensor; nothing here (a trigger that has not fired fires).
    virtual void onSensorTouched(Entity* mover);

    float health = 20.0f;
    float maxHealth = 20.0f;
    int collisionMask = 0;   ///< CollisionMask bits; registered: EntityRegistery::setCollisionMask
    int immunity = 0;        ///< ElementFlags bits that do no damage
    int modifiers = 0;       ///< ModifierFlags bits
    u8 recyclable = 0;       ///< a finished or cleared entity goes to the recycling pool
    u8 active = 0;           ///< written only by setActive
    int team = kTeamNeutral; ///< Team; registered: EntityRegistery::setTeam
    /// The level layers the entity belongs to: -1 always present, 1 << n optional layer n.
    int layerMask = -1;
    /// 1 puts the entity on the HUD radar.
    int radarKind = 0;

    /// Kept by the registry: whether the entity is in its list, waiting in its recycling
    /// pool, or finished and kept until the next clear (owned); and the cells it is filed
    /// under. Read-only for everyone else.
    bool inRegistry = false;
    bool inPool = false;
    bool keptFinished = false;
    GridRect gridCells{};
    /// The copy of the mask and box that the entries of gridCells carry.
    GridEntryBounds filedBounds{};
    /// The team the registry counts the entity under while it is registered.
    int filedTeam = kTeamNeutral;
};

/// The mask and box ends of e as they are now.
inline GridEntryBounds currentBounds(const GameEntity* e) {
    return {e->collisionMask, e->boxCentreX - e->boxWidth * 0.5f, e->boxCentreZ - e->boxDepth * 0.5f,
            e->boxCentreX + e->boxWidth * 0.5f, e->boxCentreZ + e->boxDepth * 0.5f};
}

/// Tells `spawnPoint` that one of the entities it released was retired (defined with the
/// spawn point, so the registry needs no spawn point's class).
void notifySpawnRemoved(SpawnPoint* spawnPoint);

/// Kills every registered spawn point, so no more enemies come (defined with the spawn point,
/// like the above).
void killAllSpawnPoints();

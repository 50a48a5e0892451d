/*
 * Turns the parsed records of a level into baked geometry and live entities. The constructors only
 * read or copy the records and size the mesh slots; build then does the work, one phase per call.
 * Phase order matters: the layer pass that closes phase 4 picks among the meshes phase 0 left
 * unmerged and switches on layers that phase 1 gave to its inactive collision boxes. Entities go
 * to the registry or its pools, while the meshes and the template enemies stay with the Area until
 * its destructor. A completed level takes other branches in phases 2 and 3.
 */
#include "world/level/area.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "engine/assets/reader.h"
#include "engine/core/math.h"
#include "engine/core/timing.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/static_geometry.h"
#include "engine/render/texture.h"
#include "world/ai/ai_character_controller.h"
#include "world/campaign_state.h"
#include "world/combat/ai_combat_character_entity.h"
#include "world/entity/animated_game_entity.h"
#include "world/game_services.h"
#include "world/level/entity_factory.h"
#include "world/objects/destructable_entity.h"
#include "world/objects/level_object_queries.h"
#include "world/objects/shop_point.h"
#include "world/objects/spawn_point.h"
#include "world/objects/trigger.h"
#include "world/particles/particle_pool.h"
#include "world/particles/particle_system.h"
#include "world/player/player_combat_character_entity.h"

namespace {

// File positions and box sizes are in level units and take this factor once to become world units;
// a squared distance takes it twice.
constexpr float kScale = kLevelUnitScale;

vec3 scaled(float x, float y, float z) { return {x * kScale, y * kScale, z * kScale}; }
// The height 30 is already in world units, so it is not scaled, and the record's own y is ignored.
vec3 ground30(float x, float z) { return {x * kScale, 30.0f, z * kScale}; }

// ---- the level objects' set-up, in one place

void setTriggerSprite(Trigger* t, const std::string& path, int frameSet) {
    if (path.empty()) return;
    auto* sprite = new AESprite(path.c_str(), true, true);
    t->setSprite(sprite, frameSet);
    // A kind that takes no animation leaves it with the caller.
    if (t->sprite != sprite) delete sprite;
}

// A level trigger of `kind` from the entity factory at `position`, its box `width` x `depth`
// about (centreX, centreZ), running `scriptPath`; the registry frees it with the level. Null
// when the factory makes none.
Trigger* makeLevelTrigger(int kind, const vec3& position, float centreX, float centreZ, float width, float depth,
                          const std::string& scriptPath) {
    // The cast is unchecked: it relies on the factory answering kEntityTrigger with a Trigger or
    // null.
    auto* t = static_cast<Trigger*>(EntityRegistery::createEntity(kEntityTrigger, "trigger", position, 0));
    if (!t) return nullptr;
    // Centre and size are both in place before refileEntity, so the registry works from the
    // finished box.
    t->boxCentreX = centreX;
    t->boxCentreZ = centreZ;
    EntityRegistery::setEntityBox(t, width, depth);
    EntityRegistery::refileEntity(t);
    t->kind = kind;
    t->setScript(scriptPath);
    t->ownedByRegistry = 1;
    return t;
}

// A blank trigger as the pool keeps them: kind 0, no box, recyclable.
Trigger* newPoolTrigger() {
    auto* t = new Trigger(0, 30, 0);
    t->kind = kTriggerSpent;
    t->boxWidth = t->boxDepth = 0;
    t->boxCentreX = t->boxCentreZ = 0;
    t->recyclable = 1;
    return t;
}

// A trigger taken from the pool, or a new one when the pool has run dry (so no item of the
// file is lost).
Trigger* pooledTrigger() {
    if (auto* t = static_cast<Trigger*>(EntityRegistery::takeFromPool(typeid(Trigger)))) return t;
    return newPoolTrigger();
}

// A blank or template enemy: a new controller (angle 360, behaviour 0) and its enemy of
// `typeName` at (0, 30, 0) without spawn point, box 0 x 0, health 0, inactive.
AICombatCharacterEntity* makeIdleEnemy(const std::string& typeName) {
    // The two objects refer to each other: the enemy takes the controller when it is constructed,
    // and attach then gives the controller its enemy.
    auto* c = new AICharacterController(360, 0);
    auto* e = new AICombatCharacterEntity(c, typeName, 0, 30, 0, nullptr);
    c->attach(e);
    e->boxWidth = e->boxDepth = 0;
    e->boxCentreX = e->boxCentreZ = 0;
    e->health = 0;
    e->setActive(false);
    return e;
}

} // namespace

// Example: a sum of 25 with 4 pooled gives 10 + 25 - 4 = 31, which difficulty 1 caps at 30. With a
// sum of 12 and 50 pooled the result is -28, raised to 0, so a full pool is never shrunk here.
int enemyPrefillCount(s64 maxAliveSum, int pooledEnemies, int difficulty) {
    s64 n = kEnemyPrefillBase + maxAliveSum - pooledEnemies;
    if (n < 0) n = 0;
    if (difficulty == 0) n = std::min<s64>(n, 20);
    else if (difficulty == 1) n = std::min<s64>(n, 30);
    else if (difficulty == 2) n = std::min<s64>(n, 45);
    // A difficulty outside 0 to 2 has no cap of its own, so the value is held to INT_MAX before it
    // is narrowed.
    return static_cast<int>(std::min<s64>(n, INT_MAX));
}

// The match is exact, case included: "rat" gives 6, "Rat" gives 0. The numbers are not continuous,
// so a type must not be used as an index into this table.
int areaEnemyType(const std::string& n) {
    static const struct {
        const char* name;
        int type;
    } kTypes[] = {{"zombie", 1}, {"werewolf", 2}, {"mime", 3},  {"shadow", 4},      {"ghoul", 5},
                  {"rat", 6},    {"fortune", 7},  {"vorar", 8}, {"shadowlucas", 9}, {"lucasorb", 15}};
    for (const auto& t : kTypes)
        if (n == t.name) return t.type;
    return 0;
}

Area::Area(const std::string& path, AreaBuildSettings s) : settings(std::move(s)) {
    try {
        FS::ReaderFile reader(path.c_str());
        LevelFile::read(reader, levelData);
    } catch (const char* error) {
        // A level that cannot be read is played empty rather than ending the game.
        std::printf("Area: level \"%s\" cannot be read: %s\n", path.c_str(), error);
        // Records read before the failure are dropped as well, so the level is wholly empty rather
        // than partly filled.
        levelData = LevelData{};
    }
    meshCount = static_cast<int>(levelData.meshes.count());
    // The slots stay null until phase 0, and the draw passes skip null slots, so an unbuilt level
    // can be drawn and destroyed.
    meshes.assign(static_cast<size_t>(meshCount), nullptr);
    clearAtlasCells();
}

// Keeps its own copy of the data, so the caller's may go away before the phases run.
Area::Area(const LevelData& data, AreaBuildSettings s) : settings(std::move(s)), levelData(data) {
    meshCount = static_cast<int>(levelData.meshes.count());
    meshes.assign(static_cast<size_t>(meshCount), nullptr);
    clearAtlasCells();
}

Area::~Area() {
    for (AICombatCharacterEntity* e : templateEnemies) delete e;
    // Slots of merged meshes are null, and deleting null does nothing.
    for (StaticGeometry* g : meshes) delete g;
    delete mergedMesh;
}

// The phases add to what is there: entry points, template enemies and object counts grow with each
// call, and phase 0 overwrites the mesh slots. Each phase should therefore run once per Area, in
// rising order.
void Area::build(bool levelCompleted, int phase) {
    switch (phase) {
    case 0: buildMeshes(); break;
    case 1: buildCollisions(); break;
    case 2: buildEnemies(levelCompleted); break;
    case 3: buildTriggersAndObjects(levelCompleted); break;
    case 4: buildPlaces(); break;
    default: break;
    }
}

void Area::buildMeshes() {
    const bool adventure = settings.mode == 0;
    beginAtlasBake(adventure);
    // The meshes must be constructed while the bake is open. Whether a mesh found a place in the
    // atlas is read back from its atlasPlaced_ below.
    for (int i = 0; i < meshCount; ++i) meshes[static_cast<size_t>(i)] = new StaticGeometry(levelData.meshes[i], false);
    if (gameServices) gameServices->playLevelMusic(levelData.trailer.musicName);
    // Quads still queued are drawn before the bake ends.
    if (spriteBatch) spriteBatch->flush();
    snow = static_cast<int>(levelData.trailer.snow);

    // The merged record: the atlas-placed meshes one after another, indices shifted by the
    // vertices before them; no layer lists.
    LevelMeshRecord merged;
    // A first pass counts vertices and triangles, so both arrays can be allocated once at their
    // exact size and filled by running positions.
    u32 vertexTotal = 0, triangleTotal = 0;
    for (int i = 0; i < meshCount; ++i) {
        if (!meshes[static_cast<size_t>(i)]->atlasPlaced_) continue;
        vertexTotal += levelData.meshes[i].vertices.count();
        triangleTotal += levelData.meshes[i].triangles.count();
    }
    merged.vertices.allocate(vertexTotal);
    merged.triangles.allocate(triangleTotal);
    u32 v = 0, t = 0;
    for (int i = 0; i < meshCount; ++i) {
        if (!meshes[static_cast<size_t>(i)]->atlasPlaced_) continue;
        const LevelMeshRecord& r = levelData.meshes[i];
        // The base is taken before v moves on. If the first merged mesh has 4 vertices, the second
        // has base 4 and its triangle index 2 becomes 6.
        const u32 base = v;
        for (const LevelVertex& vertex : r.vertices) merged.vertices[v++] = vertex;
        // The triangle is a copy, so shifting its indices leaves the level record as it was read.
        for (LevelTriangle tri : r.triangles) {
            for (u32& k : tri.index) k += base;
            merged.triangles[t++] = tri;
        }
    }
    mergedMesh = new StaticGeometry(merged, true);
    // The loop variable is a reference, so the null lands in the vector itself. append reads the
    // source mesh and must come before its delete; later loops over meshes test for the null.
    for (StaticGeometry*& g : meshes) {
        if (!g->atlasPlaced_) continue;
        mergedMesh->append(*g);
        delete g;
        g = nullptr;
    }
    // The merged mesh draws from the one offscreen texture, which is what lets pieces with
    // different pictures share a single mesh.
    mergedMesh->glTexture_ = offscreenTexture;
    endAtlasBake();
}

void Area::buildCollisions() {
    for (const CollisionRecord& r : levelData.collisions) {
        GameEntity* e =
            EntityRegistery::createEntity(kEntityPlain, "collision", {r.centreX * kScale, 0, r.centreZ * kScale}, 0);
        if (!e) continue;
        e->ownedByRegistry = 1;
        e->boxCentreX = r.centreX * kScale;
        e->boxCentreZ = r.centreZ * kScale;
        e->boxWidth = r.width * kScale;
        e->boxDepth = r.depth * kScale;
        // The default for a box without a layer: a permanent wall. The layer branch and the FLOOR
        // test below may replace it, and FLOOR comes last so that it wins over both.
        e->collisionMask = kMaskWall;
        // A layer of 0 or more makes the box optional: it is inactive with an empty mask until
        // enableVariantLayers switches its layer on. Layer numbers wrap at 32, so 5 and 37 share
        // the bit 32.
        if (r.layer >= 0) {
            e->collisionMask = 0;
            // A 32-bit shift: layer 31 gives the sign bit.
            e->layerMask = static_cast<int>(1u << (static_cast<u32>(r.layer) % 32u));
            e->setActive(false);
        }
        // A floor rectangle blocks movement even while its optional layer is off.
        if (r.name == "FLOOR") e->collisionMask = kMaskBlocksPlayer | kMaskBlocksEnemies;
        EntityRegistery::registerEntity(e);
    }
}

// Fills the enemy pool first, then makes the spawn points, and for each enemy type met for the
// first time one template enemy that stays out of the pool.
void Area::buildEnemies(bool levelCompleted) {
    // Enemies made in advance, so spawning in play reuses instead of allocating.
    s64 maxAliveSum = 0;
    for (const SpawnPointRecord& r : levelData.spawnPoints) maxAliveSum += r.maxAlive;
    // Enemies already in the pool count towards the prefill, so a second level does not add a full
    // set on top of them.
    const int pooled = static_cast<int>(EntityRegistery::pooled(typeid(AICombatCharacterEntity)).size());
    const int n = enemyPrefillCount(maxAliveSum, pooled, settings.difficulty);
    for (int i = 0; i < n; ++i) {
        AICombatCharacterEntity* e = makeIdleEnemy(" ");
        e->recyclable = 1;
        EntityRegistery::putInPool(e);
    }

    const bool adventure = settings.mode == 0;
    spawnPointCount = static_cast<int>(levelData.spawnPoints.count());
    for (const SpawnPointRecord& r : levelData.spawnPoints) {
        const bool alternate = r.scriptPath == kAlternateSpawnScript;
        auto* sp = new SpawnPoint(r.scriptPath, r.name, scaled(r.x, r.y, r.z), r.health,
                                  truncatedInt(static_cast<float>(r.activationRadius) * kScale), r.maxAlive, r.interval,
                                  r.intervalStep, alternate);
        sp->ownedByRegistry = 1;
        sp->portal = r.portal != 0 ? 1 : 0;
        // Whether the point is solid is read from the finished SpawnPoint, not from the record. A
        // point that is not solid gets an empty box and mask, so it blocks nothing.
        if (sp->solid) {
            // A normal point's box is enlarged around its centre: a record width of 10 becomes
            // 17.5 level units before scaling. The alternate kind keeps the recorded size.
            const float grow = alternate ? 1.0f : 1.75f;
            sp->boxCentreX = r.x * kScale;
            sp->boxCentreZ = r.z * kScale;
            sp->boxWidth = r.boxWidth * kScale * grow;
            sp->boxDepth = r.boxDepth * kScale * grow;
            sp->collisionMask = kMaskBlocksPlayer | kMaskEnemyBody;
        } else {
            sp->boxWidth = sp->boxDepth = 0;
            sp->boxCentreX = sp->boxCentreZ = 0;
            sp->collisionMask = 0;
        }
        if (sp->portal && settings.particles) {
            const vec3 p = scaled(r.x, r.y, r.z);
            u32 serial = 0;
            // The pool may answer null; the spawn point is then registered without a portal
            // effect.
            if (auto* fx = settings.particles->spawn(p.x, p.y, p.z, kPortalParticles, kPortalTexture, &serial)) {
                EntityRegistery::registerEntity(fx);
                // The level being built is not yet the current one: its own pool lists the portal.
                sp->portalEffect.hold(fx, serial, settings.particles);
            }
        }
        EntityRegistery::registerEntity(sp);
        // The blow equals the health the point was built with and lands after registration. The
        // continue also skips the template enemy. In survival the points stay whole even when
        // levelCompleted is set.
        if (levelCompleted && adventure) {
            // A cleared campaign level stays cleared: its spawn points go without effects.
            sp->takeDamage(r.health, kElementPlain, false);
            continue;
        }
        // Two "zombie" points both give type 1: the first adds a template, the second finds it and
        // adds none.
        const int type = areaEnemyType(sp->enemyTypeName);
        // Type 0 (a name outside the list) matches no template, so each such point adds one.
        const bool known =
            type != 0 && std::any_of(templateEnemies.begin(), templateEnemies.end(),
                                     [type](AICombatCharacterEntity* t) { return t->enemyType == type; });
        if (!known) {
            AICombatCharacterEntity* t = makeIdleEnemy(sp->enemyTypeName);
            t->recyclable = 0;
            t->ownedByRegistry = 1;
            templateEnemies.push_back(t);
        }
    }
}

void Area::buildTriggersAndObjects(bool levelCompleted) {
    // The trigger pool that pickups and drops take from in play.
    while (EntityRegistery::pooled(typeid(Trigger)).size() < static_cast<size_t>(kTriggerPrefill))
        EntityRegistery::putInPool(newPoolTrigger());

    // Items draw on the pool just topped up, so the refill has to come first. With 30 triggers
    // pooled, a level of 40 items takes all 30 and makes 10 more.
    for (const ItemRecord& r : levelData.items) pooledTrigger()->placeItem(r.x * kScale, r.z * kScale, r.id);

    for (const TransitionRecord& r : levelData.transitions) {
        if (levelCompleted && r.scriptPath == "game/data/luascripts/cage") continue;
        Trigger* t = makeLevelTrigger(kTriggerTransition, scaled(r.x, r.y, r.z), r.x * kScale, r.z * kScale,
                                      r.boxWidth * kScale, r.boxDepth * kScale, r.scriptPath);
        if (!t) continue;
        setTriggerSprite(t, r.spritePath, -1);
        if (levelCompleted) {
            // Open from the start; with no reach of its own the exit fires by touch.
            t->squaredRadius = 0;
            t->setActive(true);
        } else {
            // The reach is stored squared, here about 87 world units. The exit starts switched
            // off.
            t->squaredRadius = 7500;
            t->setActive(false);
        }
    }

    for (const LevelObjectRecord& r : levelData.objects) {
        const int kind = static_cast<int>(r.kind);
        // These kinds are built here instead of by the factory, and before the levelCompleted
        // test, so they also stand in a completed level; the other kinds do not.
        if (kind == 10 || kind == 11 || kind == 9 || kind == 15 || kind == 16) {
            const bool onGround = kind == 10 || kind == 11;
            auto* d = new DestructableEntity(r.spritePath, onGround ? ground30(r.x, r.z) : scaled(r.x, r.y, r.z),
                                             r.health, r.damageStages);
            d->name = r.name;
            d->boxCentreX = r.x * kScale;
            d->boxCentreZ = r.z * kScale;
            if (kind == 10) {
                // Kind 10 ignores the record's box and takes a fixed square of 30 world units,
                // without scaling.
                d->boxWidth = d->boxDepth = 30.0f;
                d->collisionMask = 24;
                ++gravestoneCount;
            } else {
                d->boxWidth = r.boxWidth * kScale;
                d->boxDepth = r.boxDepth * kScale;
                d->collisionMask = kMaskWall;
                if (kind == 11) ++bannerCount;
                if (kind == 9) ++bookcaseCount;
                if (kind == 15) ++icestatueCount;
                // Clearing the fire bit from the full set leaves fire as the one element that
                // hurts this kind.
                if (kind == 16) d->immunity = kElementAll & ~kElementFire;
            }
            d->ownedByRegistry = 1;
            EntityRegistery::registerEntity(d);
            continue;
        }
        if (levelCompleted) continue;
        GameEntity* e = EntityRegistery::createEntity(kind, r.name, scaled(r.x, r.y, r.z), r.angle);
        // An entity already in the registry or a pool was finished by the factory. Registering it
        // again or deleting it below would break that ownership, so it is left alone.
        if (!e || e->inRegistry || e->inPool) continue;
        if (kind == kEntityPlain || kind == kEntityPlainAlt) {
            // A plain prop joins the registry here, which frees it with the level.
            e->ownedByRegistry = 1;
            EntityRegistery::registerEntity(e);
        } else {
            // The rest that the factory leaves unregistered (a golem's pile or ice rat, made
            // for the golem's pool) would be live enemies of their own: none is put in play.
            delete e;
        }
    }

    for (const DialogTriggerRecord& r : levelData.dialogTriggers) {
        // The normal reach is about 335 world units (squared), and only a startsActive of exactly
        // 1 switches the trigger on at once.
        int squaredRadius = 112500;
        bool active = r.startsActive == 1;
        if (levelCompleted) {
            // In a completed level a dialog appears only if the file left it inactive (0) and the
            // player's progress equals this context's next index. It then starts active, with a
            // shorter reach of 150 units. Without a player none is made.
            if (!thePlayer || thePlayer->progress != settings.nextIndex || r.startsActive != 0) continue;
            squaredRadius = 22500;
            active = true;
        }
        Trigger* t = makeLevelTrigger(kTriggerDialog, ground30(r.x, r.z), 1, 1, 1, 1, r.scriptPath);
        if (!t) continue;
        setTriggerSprite(t, r.spritePath, r.frameSet);
        t->squaredRadius = squaredRadius;
        t->setActive(active);
    }

    for (const MessageTriggerRecord& r : levelData.messageTriggers) {
        Trigger* t = makeLevelTrigger(kTriggerMessage, {r.x * kScale, 0, r.z * kScale}, r.x * kScale, r.z * kScale, 0,
                                      0, r.scriptPath);
        if (!t) continue;
        // A squared distance needs the scale twice: at a scale of 2, a reach of 10 stored as 100
        // would become 400, the square of 20.
        t->squaredRadius = truncatedInt(r.squaredRadius * kScale * kScale);
        float identity[16];
        mat4Identity(identity);
        auto* picture = new Sprite(getTexture(r.picturePath), false, identity);
        picture->batched_ = 1;
        // The flags are added to those already set: the picture is drawn without a transform of
        // its own and without a depth test, so level geometry cannot hide it.
        picture->batchState_ |= kQuadIdentity | kQuadNoDepthTest;
        // The picture replaces the sprite directly instead of through setSprite, so any earlier
        // sprite is freed here first.
        delete t->sprite;
        t->sprite = picture;
        t->setActive(true);
    }
}

void Area::buildPlaces() {
    for (const EntryPointRecord& r : levelData.entryPoints) {
        // Positions and names are parallel lists: entryPoint finds a name and uses its index for
        // the position, so the two must grow together.
        entryPositions.push_back({r.x * kScale, 0, r.z * kScale});
        entryNames.push_back(r.name);
    }
    for (const DecorationRecord& r : levelData.decorations) {
        const vec3 p = scaled(r.x, r.y, r.z);
        auto* sprite = new AESprite(r.animationPath.c_str(), true, true);
        auto* d = new AnimatedGameEntity(100, sprite, p.x, p.y, p.z, 0);
        d->ownedByRegistry = 1;
        d->setAnimation(r.animation, true, true, true);
        sprite->setDrawOffset(p);
        EntityRegistery::registerEntity(d);
    }
    for (const ShopRecord& r : levelData.shops) {
        auto* shop = new ShopPoint({r.x * kScale, 0, r.z * kScale}, r.squaredRadius);
        shop->ownedByRegistry = 1;
        EntityRegistery::registerEntity(shop);
    }
    // Effects need both a game context and a pool, while the portals of phase 2 need only the
    // pool.
    if (settings.gameContext && settings.particles) {
        for (const EffectRecord& r : levelData.effects) {
            const vec3 p = scaled(r.x, r.y, r.z);
            if (auto* fx = settings.particles->spawn(p.x, p.y, p.z, r.particlePath.c_str(), r.texturePath.c_str()))
                EntityRegistery::registerEntity(fx);
        }
    }
    // This runs last because it switches on entities and alters meshes that earlier phases made.
    // The clock as seed lets the choice differ from visit to visit.
    enableVariantLayers(getSystemTimeMs());
}

// Goes twice over 32 layers, so layer 5 has a chance at i = 5 and another at i = 37; passing
// either one enables it. The same seed on the same built level gives the same result.
void Area::enableVariantLayers(u32 seed) {
    for (int i = 0; i < 64; ++i) {
        seed = variantNext(seed);
        if (seed < 1073741823u) continue;
        const u32 bit = 1u << (i % 32);
        // The mesh's own mask is tested with the 64-bit form of the bit, while the registry and
        // the vertex masks use the 32-bit one.
        const s64 wide = meshLayerBit(static_cast<u32>(i % 32));
        std::vector<StaticGeometry*> list;
        for (StaticGeometry* g : meshes)
            if (g && (g->layerMask_ & wide) != 0) list.push_back(g);
        // The registry is told even when no mesh carries the layer, since collision boxes can
        // belong to it alone.
        EntityRegistery::enableLayer(static_cast<int>(bit));
        if (list.empty()) continue;
        // The generator takes this extra step only when there is a mesh to choose, so the meshes
        // present also affect which later layers pass.
        seed = variantNext(seed);
        // One mesh is picked from those sharing the layer: seed 7 with 3 candidates gives index 1.
        // Only its vertices that carry the bit become opaque; the others keep their alpha.
        StaticGeometry* shown = list[seed % list.size()];
        for (s32 v = 0; v < shown->vertexCount_; ++v)
            if ((shown->vertexLayerMasks_[static_cast<size_t>(v)] & bit) != 0)
                shown->vertices_[static_cast<size_t>(v)].alpha = 255;
    }
}

namespace {
// These two flags divide the meshes among the three passes with no mesh in two of them: overlay_
// sends a mesh to the top pass whatever its blend_, and blend_ separates the rest.
bool blended(const StaticGeometry* g) { return g->blend_ != 0; }
bool overlay(const StaticGeometry* g) { return g->overlay_ != 0; }
} // namespace

void Area::drawBaseMeshes() {
    for (StaticGeometry* g : meshes)
        if (g && !blended(g) && !overlay(g)) g->draw();
}

void Area::drawOverlayMeshes() {
    for (StaticGeometry* g : meshes)
        if (g && blended(g) && !overlay(g)) g->draw();
}

void Area::drawTopMeshes() {
    // An overlay that was not merged (survival, a full atlas) is drawn here too, so no
    // geometry is left out of every pass.
    for (StaticGeometry* g : meshes)
        if (g && overlay(g)) g->draw();
    // The merged mesh comes after the separate overlays; it is null until phase 0 has run.
    if (mergedMesh) mergedMesh->draw();
}

void Area::draw() {
    for (auto it = meshes.rbegin(); it != meshes.rend(); ++it)
        if (*it) (*it)->draw();
}

// Names are compared exactly, and among duplicates the earliest record wins. The lists are filled
// in phase 4, so a call before that answers as if the level had no entry point.
vec3 Area::entryPoint() const {
    for (size_t i = 0; i < entryNames.size(); ++i)
        if (entryNames[i] == entryPointName) return entryPositions[i];
    if (!entryPositions.empty()) return entryPositions.front();
    std::printf("Area::entryPoint(): the level has no entry point; the player starts at (0, 0, 0)\n");
    return {};
}

/*
 * Fires a tracer and flies it to its end or step limit inside one call, laying a beam segment
 * along each step. fire adds segments from segmentCount on, and draw shows them and sets the count
 * back to 0, so the ten beams made in the constructor are reused from frame to frame.
 */
#include "world/combat/ice_beam_weapon_entity.h"

#include "engine/core/random.h"
#include "world/combat/combat_effects.h"
#include "world/combat/ice_projectile.h"
#include "world/combat/player_guns.h"

namespace {
constexpr const char* kBeamTexture = "game/data/images/effects/lightning/icebeam.png";
} // namespace

IceBeamWeaponEntity::IceBeamWeaponEntity(float spread_, float growth, float cap, float range_)
    : ProjectileWeaponEntity(1, 0, 600, 2, 2, spread_, growth, cap, range_,
                             "game/data/compress/xml_bin/weapon_projectiles_grenade.bin") {
    elementFlags = kElementIce;
    chargeRate = 0.1f;
    loopingSound = 1;
    fireSound.load("game/data/audio/sounds/ice_ray.wav");
    for (Beam*& b : segments) {
        b = new Beam(kBeamTexture, {}, {}, 16.0f, 999999.0f);
        b->scroll_ = 1.35f;
    }
}

IceBeamWeaponEntity::~IceBeamWeaponEntity() {
    for (Beam* b : segments) delete b;
}

void IceBeamWeaponEntity::fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) {
    WeaponEntity::fire(position, direction, owner, hitMask);
    const std::string image = weapon_images::kGrenadeBall;
    IceProjectile* p = shoot<IceProjectile>(image, position, direction, owner, 250);
    p->speed = kTracerSpeed;
    p->stayOnStop = 0;

    const float level = textureScroll - 0.1f;
    vec3 from = position;
    // Three limits end the chain: ten steps a shot, the room left in segments, and the tracer's
    // own end. With 7 segments still undrawn, this shot gets at most 3.
    for (int step = 0; step < kSegments && segmentCount < kSegments && !p->isFinished(); ++step) {
        p->update();
        const vec3 to = p->position;
        Beam* b = segments[segmentCount];
        b->start_ = from;
        b->end_ = to;
        if (p->lastHit)
            spawnEffect(to, "game/data/particles/icebeam_hit.psi", "game/data/images/particles/ice_blast.png");
        // The limit is rolled again at each pass, so with rolls from 0 to 1 a second puff follows
        // in 80% of cases, a third in 60% of those, and a sixth never.
        for (int k = 0; static_cast<float>(k) < 5.0f * randomFloat(); ++k) {
            const float t = randomFloat();
            spawnEffect(vec3Add(from, vec3Scale(vec3Sub(to, from), t)), "game/data/particles/icebeam_mist.psi",
                        "game/data/images/particles/ice_mist.png");
        }
        b->buildGeometry();
        b->scroll_ = level;
        ++segmentCount;
        // The next segment starts where this one ended, which keeps the chain joined at a bounce.
        from = to;
    }
    EntityRegistery::registerEntity(p);
    textureScroll = level;
}

void IceBeamWeaponEntity::draw() {
    for (int i = 0; i < segmentCount && i < kSegments; ++i) {
        Beam* b = segments[i];
        for (int v = 0; v < b->vertexCount_; ++v) {
            b->vertices_[v].red = b->vertices_[v].green = b->vertices_[v].blue = b->vertices_[v].alpha = 255;
        }
        b->draw();
    }
    segmentCount = 0;
}

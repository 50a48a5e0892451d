// The ice golem's shot: a line of ten ice spikes that rise one after another, one every 16
// steps, 50 units apart along the shot's direction from where it was fired. The volley does
// not travel; each step it hurts whatever stands on the risen part of the line (from the
// oldest spike still rising to the newest), every step anew. Like every shot it is taken
// from the registry's recycling pool (or made), launched by its weapon, registered, and
// pooled again once its steps have run out.
#pragma once

#include <string>

#include "engine/render/ae_sprite.h"
#include "world/entity/entity_registery.h"

class IceSpikesProjectile : public GameEntity {
public:
    static constexpr int kSpikeCount = 10;
    static constexpr float kSpikeSpacing = 50.0f;
    /// Steps between two spikes: a spike rises when the timer exceeds this.
    static constexpr int kRaiseSteps = 15;

    /// Ten spike animations of `spritePath` (hidden, stopped), at the origin, along
    /// `direction` (its height dropped).
    IceSpikesProjectile(const vec3& direction, const std::string& spritePath);
    /// Deletes the ten spikes.
    ~IceSpikesProjectile() override;

    /// One step (see the header).
    void update() override;
    /// The spikes that are rising, while steps remain.
    void draw() override;
    /// No steps left; the last hit is forgotten then.
    bool isFinished() override;

    /// The effect of a spike on `target` (null: nothing): the ice effect, the damage, the
    /// hit effect; no sound.
    virtual void onHit(GameEntity* target, const SegmentQueryResult* hit);
    /// 100 steps, no status effect.
    virtual void reset();
    /// ticksLeft = lifetime = ticks.
    virtual void setLifetime(int ticks);
    /// A pooled volley starts over along `direction`: no spike risen, every spike stopped.
    void respawn(const vec3& direction);

    vec3 direction{};
    float speed = 0.0f;
    float speedScale = 1.0f;
    int ticksLeft = 100;
    int effectDuration = 0;
    /// The golem that fired it: never hit by its own spikes. May be null.
    GameEntity* owner = nullptr;
    float damage = 0.0f;
    int lifetime = 100;
    u8 hitEffects = 1;
    int hitMask = 0;
    GameEntity* lastHit = nullptr;
    int elementFlags = kElementPlain;
    AESprite* spikes[kSpikeCount] = {};
    int raisedCount = 0;
    int raiseTimer = 0;
    int firstActive = 0;

private:
    void startOver(const vec3& d);
};

// The shock ring of the clodhopper and the skullcap: a blast catches the entities around its
// point, and a ring animation grows from there; each caught entity is reached once, when the
// ring's radius passes it, and entities the ring never reaches are spared. The ring's radius
// at each frame is the scale of one layer of its animation file (layer 10 of composition 0:
// one key per frame, scales in percent, 25 units at 100 %).
#pragma once

#include <vector>

#include "engine/render/ae_sprite.h"
#include "engine/render/anim_file.h"
#include "world/entity/entity.h"

/// The layer of the ring file whose keys give the radius.
inline constexpr int kRingRadiusLayer = 10;

/// The radius of the ring at frame `frame` of `keys`: 25 * (scale x + scale y) / 200. The last
/// key past the end, the first before the start; 0 without keys.
float ringRadius(const std::vector<AnimKeyframe>& keys, int frame);

class BlastRing {
public:
    static constexpr int kCollectedSlots = 25;

    /// Loads the ring (batched, world space, playing, tilted 65 degrees) and the blast
    /// (batched, screen space) and copies the ring file's radius keys; a file without the
    /// radius layer prints one line and its ring reaches nothing. `firstStep` is blastStep
    /// until the first blast.
    BlastRing(const char* ringPath, const char* blastPath, int firstStep);
    ~BlastRing();
    BlastRing(const BlastRing&) = delete;
    BlastRing& operator=(const BlastRing&) = delete;

    /// A blast at `position`: both animations play from blastOrigin; the entities of `mask`
    /// around it (but `owner`) are caught, replacing those of any earlier blast.
    void start(const vec3& position, GameEntity* owner, int mask);
    /// Advances the ring and the blast.
    void updateAnimations();
    /// The radius at the ring's current frame.
    float radius() const;
    /// True while the ring still grows (blastStep below its key count).
    bool growing() const;
    /// Every caught entity within the radius on the ground takes `damage` of `element` and is
    /// let go.
    void reach(int damage, int element);
    /// blastStep + 1.
    void advance();
    /// Forgets the caught entities (their level is gone).
    void forget();
    /// The ring, then the blast (each only while playing).
    void draw();

    GameEntity* collected[kCollectedSlots] = {};
    AESprite* ring = nullptr;
    AESprite* blast = nullptr;
    /// The draw point of both animations for the current blast.
    vec3 blastOrigin{};
    /// Steps since the last blast.
    int blastStep = 0;
    /// The radius layer's keys.
    std::vector<AnimKeyframe> ringKeys;
};

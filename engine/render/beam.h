// Beams: a textured strip between two world points, cut into equal segments and drawn at
// once from vertex and index arrays that live inside the object, so building and drawing
// allocate nothing. The ice beam chains one-segment beams; the lightning special weapon
// strikes with LightningBeam, which pinches both ends, throws its inner vertices sideways at
// random every 15th draw, fades by 5 alpha steps per draw and draws itself twice.
//
// Vertices are in world units and drawn under the caller's modelview matrix (the isometric
// camera); the beam touches no matrix.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/types.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"

class Beam : public Drawable {
public:
    static constexpr int kMaxVertices = 128;
    static constexpr int kMaxIndices = (kMaxVertices - 2) * 3;
    /// The most segments the vertex array holds: two vertices per point, one more point.
    static constexpr int kMaxSegments = kMaxVertices / 2 - 1;

    /// A visible, white, opaque, alpha-blended beam from `start` to `end`, built at once.
    Beam(const std::string& texture, const vec3& start, const vec3& end, float halfWidth, float segmentLength);
    ~Beam() override;
    Beam(const Beam&) = delete;
    Beam& operator=(const Beam&) = delete;

    /// Draws the strip with the beam's texture and blending, moving u by scroll_ first.
    void draw() override;
    /// Segment, vertex and index counts from the ends and the segment length; scroll_ = 0.
    virtual void computeSegments();
    /// Indices, positions, texture coordinates and the packed colour of every vertex.
    virtual void buildGeometry();

    TexturePtr texture_;
    TexturedVertex vertices_[kMaxVertices]{};
    u16 indices_[kMaxIndices]{};
    s32 colour_[4] = {255, 255, 255, 255};
    u8 additive_ = 0;
    vec3 start_;
    vec3 end_;
    float segmentLength_ = 0.0f;
    s32 segmentCount_ = 1;
    s32 vertexCount_ = 4;
    float halfWidth_ = 0.0f;
    s32 indexCount_ = 6;
    float scroll_ = 0.0f;
    vec3 up_{0.0f, 1.0f, 0.0f};
};

/// max(1, trunc(length / segmentLength)), at most Beam::kMaxSegments; a segment length of 0,
/// below 0 or not a number gives one segment.
s32 beamSegmentCount(float length, float segmentLength);

/// The u advance per point: 2 × length × imageHeight / (halfWidth × imageWidth); 0 when the
/// divisor is not above 0.
float beamUStep(float length, float halfWidth, s32 imageWidth, s32 imageHeight);

/// One colour entry as a vertex byte: clamped to 0..255, so 300 stays opaque instead of
/// wrapping to 44.
u8 beamColourByte(s32 value);

/// The side vector of a beam along `dir` (normalised): dir × up, normalised.
vec3 beamSide(const vec3& dir, const vec3& up);

class LightningBeam : public Beam {
public:
    LightningBeam(const std::string& texture, const vec3& start, const vec3& end, float halfWidth, float segmentLength);
    ~LightningBeam() override;

    /// Fades, jitters every jitterPeriod_-th draw, scrolls at random and draws twice; nothing
    /// while alpha_ after its decrement lies outside 0..255.
    void draw() override;
    /// Beam::computeSegments, then every sideways offset back to 0.
    void computeSegments() override;
    /// Beam::buildGeometry, then both end pairs pinched to their midpoints.
    void buildGeometry() override;

    std::vector<float> jitter_;
    /// The fade level; set by the owner after construction and at every strike.
    s32 alpha_ = 0;
    s32 frame_ = 0;
    s32 jitterPeriod_ = 15;
    float jitterExponent_ = 1.1f;
};

/// alpha - 5, held at the lowest s32 instead of wrapping.
s32 lightningFade(s32 alpha);

/*
 * Builds a flat textured strip between two points and draws it, with a lightning variant that
 * shakes and fades it. computeSegments derives the counts from the length, buildGeometry fills the
 * vertex and index arrays from them, and draw sends those arrays to OpenGL, so the three run in
 * that order. LightningBeam displaces the same vertices in place and remembers each offset in
 * jitter_ to take it back later. After the end points change, both computeSegments and
 * buildGeometry must run again, so that vertices and offsets agree.
 */
#include "engine/render/beam.h"

#include <climits>
#include <cmath>

#include <SFML/OpenGL.hpp>

#include "engine/core/random.h"
#include "engine/render/gl_state.h"

s32 beamSegmentCount(float length, float segmentLength) {
    // The negated tests send NaN to a single segment too. A length of 100 with segments of 30
    // gives 3, each then stretched to a third of the beam.
    if (!(segmentLength > 0.0f) || !(length >= 0.0f)) return 1;
    const float quotient = length / segmentLength;
    // Compared as a float first: a huge quotient does not fit an s32.
    if (!(quotient < static_cast<float>(Beam::kMaxSegments))) return Beam::kMaxSegments;
    const s32 count = static_cast<s32>(quotient);
    return count < 1 ? 1 : count;
}

float beamUStep(float length, float halfWidth, s32 imageWidth, s32 imageHeight) {
    // The result is the step of u per segment, not for the whole beam: length 100, half width 10
    // and a 64 by 64 image give 20.
    const float divisor = halfWidth * static_cast<float>(imageWidth);
    if (!(divisor > 0.0f)) return 0.0f;
    return 2.0f * length * static_cast<float>(imageHeight) / divisor;
}

u8 beamColourByte(s32 value) {
    if (value < 0) return 0;
    if (value > 255) return 255;
    return static_cast<u8>(value);
}

vec3 beamSide(const vec3& dir, const vec3& up) {
    // The cross product dir × up: a beam along +x with up +y gets the side +z.
    vec3 side{dir.y * up.z - dir.z * up.y, dir.z * up.x - dir.x * up.z, dir.x * up.y - dir.y * up.x};
    vec3Normalize(side);
    return side;
}

// Stops at INT_MIN because LightningBeam::draw goes on lowering alpha after the beam has vanished,
// and signed overflow is undefined.
s32 lightningFade(s32 alpha) { return alpha < INT_MIN + 5 ? INT_MIN : alpha - 5; }

Beam::Beam(const std::string& texture, const vec3& start, const vec3& end, float halfWidth, float segmentLength)
    : texture_(getTexture(texture)), start_(start), end_(end), segmentLength_(segmentLength), halfWidth_(halfWidth) {
    visible_ = 1;
    Beam::computeSegments();
    Beam::buildGeometry();
}

Beam::~Beam() = default;

void Beam::computeSegments() {
    const vec3 d = vec3Sub(end_, start_);
    segmentCount_ = beamSegmentCount(std::sqrt(vec3LengthSq(d)), segmentLength_);
    // Each of the n + 1 points has two vertices, and each segment two triangles: 3 segments give 8
    // vertices and 18 indices.
    vertexCount_ = 2 * segmentCount_ + 2;
    if (vertexCount_ > kMaxVertices) vertexCount_ = kMaxVertices;
    indexCount_ = (vertexCount_ - 2) * 3;
    scroll_ = 0.0f;
}

void Beam::buildGeometry() {
    // An owner may have written the counts itself: keep them inside the arrays.
    if (segmentCount_ < 1) segmentCount_ = 1;
    if (segmentCount_ > kMaxSegments) segmentCount_ = kMaxSegments;
    if (vertexCount_ > 2 * segmentCount_ + 2) vertexCount_ = 2 * segmentCount_ + 2;
    if (indexCount_ > (vertexCount_ - 2) * 3) indexCount_ = (vertexCount_ - 2) * 3;

    for (int k = 0; 6 * k < indexCount_; ++k) {
        const u16 b = static_cast<u16>(2 * k);
        // Vertices 2k and 2k + 1 are the two edges at point k. The first segment gives triangles
        // 0, 3, 1 and 3, 0, 2, which share the diagonal 0-3.
        const u16 quad[6] = {b, static_cast<u16>(b + 3), static_cast<u16>(b + 1), static_cast<u16>(b + 3),
                             b, static_cast<u16>(b + 2)};
        for (int i = 0; i < 6; ++i) indices_[6 * k + i] = quad[i];
    }

    const vec3 d = vec3Sub(end_, start_);
    const float length = std::sqrt(vec3LengthSq(d));
    vec3 dir = d;
    vec3Normalize(dir);
    up_ = {0.0f, 1.0f, 0.0f};
    const vec3 side = beamSide(dir, up_);

    const TextureRecord* image = texture_.get();
    const float uStep = image ? beamUStep(length, halfWidth_, image->width, image->height) : 0.0f;
    // Colour is copied into the vertices here, so a later change of colour_ shows only after
    // another buildGeometry.
    const u8 rgba[4] = {beamColourByte(colour_[0]), beamColourByte(colour_[1]), beamColourByte(colour_[2]),
                        beamColourByte(colour_[3])};
    const vec3 offset = vec3Scale(side, halfWidth_);

    for (int k = 0; k <= segmentCount_; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(segmentCount_);
        // The last point is the end itself, not start + d × 1 with its rounding.
        const vec3 p = k == segmentCount_ ? end_ : vec3Add(start_, vec3Scale(d, t));
        const vec3 edges[2] = {vec3Sub(p, offset), vec3Add(p, offset)};
        for (int e = 0; e < 2; ++e) {
            TexturedVertex& v = vertices_[2 * k + e];
            v.u = static_cast<float>(k) * uStep;
            v.v = static_cast<float>(e);
            v.red = rgba[0];
            v.green = rgba[1];
            v.blue = rgba[2];
            v.alpha = rgba[3];
            v.x = edges[e].x;
            v.y = edges[e].y;
            v.z = edges[e].z;
        }
    }
}

void Beam::draw() {
    GLState::enable(GL_BLEND);
    // The shift adds up in the vertices, so the image moves on by scroll_ with each draw until
    // buildGeometry writes u anew.
    for (int i = 0; i < vertexCount_; ++i) vertices_[i].u += scroll_;
    glBlendFunc(GL_SRC_ALPHA, additive_ ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->glTexture : 0);
    // The strip has no thickness and must be visible from both sides.
    GLState::disable(GL_CULL_FACE);
    // These pointers and the index pointer are client memory: the three client arrays must be
    // enabled already, and no buffer object may be bound for vertices or indices.
    glVertexPointer(3, GL_FLOAT, sizeof(TexturedVertex), &vertices_[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(TexturedVertex), &vertices_[0].red);
    glTexCoordPointer(2, GL_FLOAT, sizeof(TexturedVertex), &vertices_[0].u);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, indices_);
}

LightningBeam::LightningBeam(const std::string& texture, const vec3& start, const vec3& end, float halfWidth,
                             float segmentLength)
    : Beam(texture, start, end, halfWidth, segmentLength), jitter_(static_cast<size_t>(vertexCount_), 0.0f) {
    scroll_ = 0.5f;
}

LightningBeam::~LightningBeam() = default;

void LightningBeam::computeSegments() {
    Beam::computeSegments();
    // Zero offsets match only a straight strip, so buildGeometry has to follow before the next
    // draw.
    jitter_.assign(static_cast<size_t>(vertexCount_), 0.0f);
}

void LightningBeam::buildGeometry() {
    Beam::buildGeometry();
    // Moves both edges of a point to their midpoint, so the bolt ends in a tip. A single segment,
    // with 4 vertices, is pinched at its start only.
    auto pinch = [this](int a) {
        TexturedVertex& v0 = vertices_[a];
        TexturedVertex& v1 = vertices_[a + 1];
        const float x = (v0.x + v1.x) * 0.5f, y = (v0.y + v1.y) * 0.5f, z = (v0.z + v1.z) * 0.5f;
        v0.x = v1.x = x;
        v0.y = v1.y = y;
        v0.z = v1.z = z;
    };
    pinch(0);
    if (vertexCount_ >= 5) pinch(vertexCount_ - 2);
}

void LightningBeam::draw() {
    // Fades per draw, not by time. Starting at 255, the first draw shows 250; a start of 300 stays
    // hidden until the ninth draw brings it to 255.
    alpha_ = lightningFade(alpha_);
    if (alpha_ > 255 || alpha_ < 0) return;
    // An owner may have changed the counts without computeSegments: one offset per vertex.
    if (jitter_.size() < static_cast<size_t>(vertexCount_)) jitter_.resize(static_cast<size_t>(vertexCount_), 0.0f);

    vec3 dir = vec3Sub(end_, start_);
    vec3Normalize(dir);
    const vec3 side = beamSide(dir, up_);
    // The period is tested first to avoid a modulo by zero. A period of 3 reshapes at frames 0, 3
    // and 6; between them the bolt keeps its shape.
    const bool reshape = jitterPeriod_ > 0 && frame_ % jitterPeriod_ == 0;

    if (reshape) {
        // Takes back the old offsets before new ones are added, or the bolt would drift further
        // with every reshape. This works only while side is the one they were added with.
        for (int i = 0; i < vertexCount_; ++i) {
            vertices_[i].x -= jitter_[i] * side.x;
            vertices_[i].y -= jitter_[i] * side.y;
            vertices_[i].z -= jitter_[i] * side.z;
        }
    }

    scroll_ = randomFloat() * 0.25f + 0.4f;
    if (randomFloat() > 0.5f) scroll_ = -scroll_;

    // A negative width has no real power: such a beam keeps a straight shape.
    const float amplitude = halfWidth_ > 0.0f ? std::pow(halfWidth_, jitterExponent_) : 0.0f;
    float carry = 0.0f;
    for (int i = 0; i < vertexCount_; ++i) {
        // Leaves the pinched pairs at both ends in place: of 8 vertices, 3 to 5 move.
        if (reshape && i >= 3 && i < vertexCount_ - 2) {
            const float r = randomFloat();
            const float value = (1.0f - 2.0f * r) * amplitude + carry;
            // Leaves just this vertex's random part for the next one, so neighbours move partly
            // together. Random parts 2 and then -1 give offsets 2 and 1, with carry 2 and then -1.
            carry = value - carry;
            jitter_[i] = value;
            vertices_[i].x += value * side.x;
            vertices_[i].y += value * side.y;
            vertices_[i].z += value * side.z;
        }
        vertices_[i].alpha = static_cast<u8>(alpha_);
    }

    // The second pass brightens the bolt and, as each pass adds scroll_ again, shows the image
    // shifted against the first.
    Beam::draw();
    Beam::draw();
    // Beam::draw may leave additive blending set; later drawing gets the usual mode back.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ++frame_;
}

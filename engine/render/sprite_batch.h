// The per-frame quad batcher. Most quads of a frame (batched sprites and animation layers,
// glyphs, particles, the interface) are collected here, grouped by (texture, state) into
// buckets, and drawn with one indexed call per bucket when the batch is flushed: buckets in
// the order of their first use, quads inside a bucket in submission order. The batch holds
// 2048 quads and 54 distinct pairs between flushes; more than that flushes early and goes
// on. Also here: the colour and state with which quads are emitted from a matrix and a
// pixel rectangle. Main thread only.
#pragma once

#include <SFML/OpenGL.hpp>

#include "engine/core/math.h"
#include "engine/core/types.h"
#include "engine/render/texture.h"

/// The 24-byte vertex of the batch, sprites, beams and static geometry.
struct TexturedVertex {
    float u, v;
    u8 red, green, blue, alpha;
    float x, y, z;
};
static_assert(sizeof(TexturedVertex) == 24, "render arrays use a stride of 24");

/// Four colour bytes in vertex order.
struct Rgba8 {
    u8 red = 255, green = 255, blue = 255, alpha = 255;
};

/// State bits of a quad; the batch keys its buckets on them.
enum QuadStateBits : u32 {
    kQuadIdentity = 1,      ///< modelview loaded with the identity
    kQuadNoDepthTest = 2,   ///< GL_DEPTH_TEST off
    kQuadNoAlphaTest = 4,   ///< GL_ALPHA_TEST off
    kQuadAdditive = 8,      ///< blending (SRC_ALPHA, ONE)
    kQuadNoDepthWrite = 16, ///< depth writes off
};

/// The quad of a sprite or an emitted rectangle: centred on the matrix translation plus
/// `offset`, half sizes hw along column 0 and hh along column 1 of the matrix. Vertex 0 at
/// T - hw X + hh Y with (uLeft, vBottom), 1 at T + hw X + hh Y with (uRight, vBottom), 2 at
/// T + hw X - hh Y with (uRight, vTop), 3 at T - hw X - hh Y with (uLeft, vTop); all four in
/// `colour`. So the image's top row lies towards -Y.
void buildQuadVertices(TexturedVertex quad[4], const float matrix[16], const vec3& offset, float hw, float hh,
                       float uLeft, float uRight, float vTop, float vBottom, const Rgba8& colour);

/// Applies the depth, alpha and blend parts of `state` (not the identity bit).
void applyQuadState(u32 state);

/// One fixed allocation of about 1.4 MB (make it with new); nothing is allocated after.
class SpriteBatch {
public:
    static constexpr int kBucketCount = 54;
    static constexpr int kMaxQuads = 2048;
    static constexpr int kMaxVertices = kMaxQuads * 4;
    // A bucket never holds more quads than the shared vertex store.
    static constexpr int kIndicesPerBucket = kMaxQuads * 6;

    struct Bucket {
        s16 count;
        u32 texture;
        u32 state;
    };

    /// Empty: every bucket unclaimed (texture and state all bits set), order empty.
    SpriteBatch();

    /// Copies the quad into the bucket of (texture, state); flushes first when the vertex
    /// store is full or all 54 buckets hold other pairs.
    void addQuad(GLuint texture, const TexturedVertex quad[4], u32 state);
    /// Draws every bucket in order of first use and empties the batch. The texture matrix is
    /// the identity while it draws; the caller's modelview and texture matrices are kept.
    void flush();
    /// Empties the batch as flush does, drawing nothing (tests and benchmarks without GL).
    void discard();

    /// One quad into `spriteBatch` with currentColor and currentQuadState; rect is
    /// {x, y, w, h} in texture pixels, the quad centred on the matrix translation.
    static void emitQuad(const float matrix[16], const int rect[4], const TexturePtr& texture);

    /// The first bucket tried for a pair: (t + 3)(s + 3)(s + 1)t mod 54, 32-bit wrapping.
    static u32 bucketHash(u32 texture, u32 state);

    u32 used() const { return used_; }
    u32 vertexCount() const { return vertexCount_; }
    const Bucket& bucket(int index) const { return buckets_[index]; }
    /// The bucket number at `position` of the order list, -1 past its end.
    s32 orderAt(int position) const { return order_[position]; }
    const u16* bucketIndices(int index) const { return indices_[index]; }
    const TexturedVertex* vertices() const { return vertices_; }
    /// Flushes forced by a full vertex store or a full bucket table since construction.
    u32 earlyFlushes() const { return earlyFlushes_; }
    /// Quads drawn by flushes since construction (those emptied by discard not counted).
    u64 flushedQuads() const { return flushedQuads_; }
    /// Checks the batch's invariants (order lists exactly the counted buckets, index
    /// ranges inside the vertex store); false with a console line when one is broken.
    bool validate() const;

private:
    int findBucket(GLuint texture, u32 state) const;

    TexturedVertex vertices_[kMaxVertices];
    u16 indices_[kBucketCount][kIndicesPerBucket];
    Bucket buckets_[kBucketCount];
    s32 order_[kBucketCount];
    u32 used_ = 0;
    u32 vertexCount_ = 0;
    u32 earlyFlushes_ = 0;
    u64 flushedQuads_ = 0;
};

/// The one batch of the game; made and freed by the context manager (tests make their own).
extern SpriteBatch* spriteBatch;
/// The colour of emitted quads; opaque white at start.
extern Rgba8 currentColor;
/// The state bits of emitted quads; 0 at start.
extern u32 currentQuadState;

/// Clamps to [0, 1]; not a number gives 0.
float clampColor(float value);
/// currentColor from four floats, each clamped to [0, 1], times 255, truncated.
void setColor(const float rgba[4]);
/// mat4Translate(matrix, t) (the caller keeps the change), then emitQuad of {x, y, w, h}.
void drawTexturedQuad(float matrix[16], int x, int y, int w, int h, const TexturePtr& texture, const vec3& t);

/// Before clearing a frame: depth writes back on, so the clear reaches the depth buffer
/// whatever state the last quad drew with. Then clears colour and depth.
void clearFrameBuffers();

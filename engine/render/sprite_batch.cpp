/*
 * Gathers coloured, textured quads in one shared vertex store and draws them grouped by texture
 * and state. A quad starts as a matrix and a pixel rectangle, is turned into four finished
 * vertices on the CPU, and is filed under a bucket found by hashing its pair. Buckets hold only
 * indices into the shared store, and an order list remembers when each was first claimed, so a
 * flush can replay them in that order. Filling the store or the bucket table triggers a flush in
 * the middle of adding, so adding a quad can issue OpenGL calls and needs a current context.
 */
#include "engine/render/sprite_batch.h"

#include <cstdio>
#include <cstring>

#include "engine/render/gl_state.h"

SpriteBatch* spriteBatch = nullptr;
Rgba8 currentColor;
u32 currentQuadState = 0;

void buildQuadVertices(TexturedVertex quad[4], const float matrix[16], const vec3& offset, float hw, float hh,
                       float uLeft, float uRight, float vTop, float vBottom, const Rgba8& colour) {
    // The matrix is stored row by row with the translation in elements 3, 7 and 11, so an axis is
    // read with a stride of four. Rotation and scale in the matrix therefore reach the corners
    // without further work.
    const vec3 X{matrix[0], matrix[4], matrix[8]};
    const vec3 Y{matrix[1], matrix[5], matrix[9]};
    const vec3 T{matrix[3] + offset.x, matrix[7] + offset.y, matrix[11] + offset.z};
    const vec3 corners[4] = {
        vec3Add(vec3Sub(T, vec3Scale(X, hw)), vec3Scale(Y, hh)),
        vec3Add(vec3Add(T, vec3Scale(X, hw)), vec3Scale(Y, hh)),
        vec3Sub(vec3Add(T, vec3Scale(X, hw)), vec3Scale(Y, hh)),
        vec3Sub(vec3Sub(T, vec3Scale(X, hw)), vec3Scale(Y, hh)),
    };
    const float us[4] = {uLeft, uRight, uRight, uLeft};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i) {
        quad[i] = {us[i],        vs[i],        colour.red,   colour.green, colour.blue,
                   colour.alpha, corners[i].x, corners[i].y, corners[i].z};
    }
}

// Every setting is written in both directions, on or off, so a bucket inherits nothing from the
// one drawn before it.
void applyQuadState(u32 state) {
    if (state & kQuadNoDepthTest) {
        GLState::disable(GL_DEPTH_TEST);
    } else {
        GLState::enable(GL_DEPTH_TEST);
    }
    glDepthMask((state & kQuadNoDepthWrite) ? GL_FALSE : GL_TRUE);
    if (state & kQuadNoAlphaTest) {
        GLState::disable(GL_ALPHA_TEST);
    } else {
        GLState::enable(GL_ALPHA_TEST);
    }
    glBlendFunc(GL_SRC_ALPHA, (state & kQuadAdditive) ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

SpriteBatch::SpriteBatch() {
    for (int i = 0; i < kBucketCount; ++i) {
        buckets_[i] = {0, ~0u, ~0u};
        // The -1 is the end mark that the loops of flush, discard and validate stop at.
        order_[i] = -1;
    }
}

u32 SpriteBatch::bucketHash(u32 texture, u32 state) {
    // Unsigned arithmetic keeps wrapping defined and the remainder non-negative. Texture 5 with
    // state 7 gives 8 * 10 * 8 * 5 = 3200, which lands in bucket 14.
    const u32 h = (texture + 3u) * (state + 3u) * (state + 1u) * texture;
    return h % static_cast<u32>(kBucketCount);
}

// The bucket for the pair: from its hash, on past buckets that hold other pairs, to the one
// holding the pair or the first empty one; -1 when all 54 hold other pairs.
int SpriteBatch::findBucket(GLuint texture, u32 state) const {
    int h = static_cast<int>(bucketHash(texture, state));
    for (int probe = 0; probe < kBucketCount; ++probe) {
        const Bucket& b = buckets_[h];
        // Stopping at the first empty bucket is enough because buckets are only ever emptied all
        // together, so a pair never sits beyond a gap. The count is tested first since an emptied
        // bucket still carries its old texture.
        if (b.count < 1 || (b.texture == texture && b.state == state)) return h;
        h = (h + 1) % kBucketCount;
    }
    return -1;
}

void SpriteBatch::addQuad(GLuint texture, const TexturedVertex quad[4], u32 state) {
    // This has to come before the bucket lookup and before base is read, because a flush resets
    // both. With 8192 vertices stored, the 2049th quad is the one that flushes.
    if (vertexCount_ + 4 > static_cast<u32>(kMaxVertices)) {
        ++earlyFlushes_;
        flush();
    }
    int h = findBucket(texture, state);
    if (h < 0) {
        ++earlyFlushes_;
        flush();
        // After the flush all buckets are empty, so the hashed one is free and no probing is
        // needed.
        h = static_cast<int>(bucketHash(texture, state));
    }
    Bucket& b = buckets_[h];
    if (b.count < 1) {
        b.count = 0;
        b.texture = texture;
        b.state = state;
        order_[used_++] = h;
    }
    const u32 base = vertexCount_;
    std::memcpy(&vertices_[base], quad, 4 * sizeof(TexturedVertex));
    // Two triangles share the diagonal from vertex 3 to vertex 1: base 8 gives 11, 8, 9 and 11, 9,
    // 10. Indices stay below 8192, so 16 bits suffice.
    u16* idx = &indices_[h][b.count * 6];
    idx[0] = static_cast<u16>(base + 3);
    idx[1] = static_cast<u16>(base);
    idx[2] = static_cast<u16>(base + 1);
    idx[3] = static_cast<u16>(base + 3);
    idx[4] = static_cast<u16>(base + 1);
    idx[5] = static_cast<u16>(base + 2);
    ++b.count;
    vertexCount_ += 4;
}

void SpriteBatch::flush() {
    // Texture coordinates are 0..1 across the texture: whatever texture matrix the caller
    // left (SFML sets one for its pixel coordinates) is set aside for the flush.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    GLState::enable(GL_BLEND);
    GLState::enable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // OpenGL reads these client arrays during the draw calls below, so the vertices must stay
    // unchanged until the loop ends.
    glVertexPointer(3, GL_FLOAT, sizeof(TexturedVertex), &vertices_[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(TexturedVertex), &vertices_[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(TexturedVertex), &vertices_[0].red);

    // Every index lies below vertexCount_: telling the driver so spares it a scan of the
    // indices for the range of client-side vertices it must read.
    const GLuint lastVertex = vertexCount_ > 0 ? vertexCount_ - 1 : 0;
    for (int i = 0; i < kBucketCount && order_[i] != -1; ++i) {
        Bucket& b = buckets_[order_[i]];
        applyQuadState(b.state);
        // The identity holds for this bucket only: later buckets keep the caller's modelview.
        const bool identity = (b.state & kQuadIdentity) != 0;
        if (identity) {
            glPushMatrix();
            glLoadIdentity();
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawRangeElements(GL_TRIANGLES, 0, lastVertex, b.count * 6, GL_UNSIGNED_SHORT, indices_[order_[i]]);
        if (identity) glPopMatrix();
        b.count = 0;
        b.state = 0;
        order_[i] = -1;
    }

    // Must be read before vertexCount_ is cleared.
    flushedQuads_ += vertexCount_ / 4;
    used_ = 0;
    vertexCount_ = 0;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A last bucket without depth writes must not leave them off for the next frame's clear.
    glDepthMask(GL_TRUE);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glDepthRange(0.0, 1.0);
}

void SpriteBatch::discard() {
    // Visiting the listed buckets is enough, since a bucket receives its first quad only as it
    // enters the list.
    for (int i = 0; i < kBucketCount && order_[i] != -1; ++i) {
        Bucket& b = buckets_[order_[i]];
        b.count = 0;
        b.state = 0;
        order_[i] = -1;
    }
    used_ = 0;
    vertexCount_ = 0;
}

bool SpriteBatch::validate() const {
    u32 counted = 0;
    u32 quads = 0;
    for (int i = 0; i < kBucketCount; ++i) {
        if (buckets_[i].count > 0) {
            ++counted;
            quads += static_cast<u32>(buckets_[i].count);
        }
    }
    u32 listed = 0;
    while (listed < static_cast<u32>(kBucketCount) && order_[listed] != -1) {
        const s32 b = order_[listed];
        // The range test guards the array access after it.
        if (b < 0 || b >= kBucketCount || buckets_[b].count < 1) {
            std::printf("SpriteBatch: order entry %u names an empty bucket\n", listed);
            return false;
        }
        const u16* idx = indices_[b];
        for (int k = 0; k < buckets_[b].count * 6; ++k) {
            if (idx[k] >= vertexCount_) {
                std::printf("SpriteBatch: bucket %d indexes past the vertex store\n", b);
                return false;
            }
        }
        ++listed;
    }
    // Comparing the totals also exposes a bucket listed twice or left out. Three quads in two
    // buckets must give 2 listed, 2 used, 2 counted and 12 vertices.
    if (listed != used_ || counted != used_ || quads * 4 != vertexCount_) {
        std::printf("SpriteBatch: %u listed, %u used, %u counted, %u quads for %u vertices\n", listed, used_, counted,
                    quads, vertexCount_);
        return false;
    }
    return true;
}

float clampColor(float value) {
    // Not a number counts as none: converting it to a colour byte would be undefined.
    if (!(value >= 0.0f)) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

void setColor(const float rgba[4]) {
    // Truncation turns 0.5 into 127. The colour is copied into the vertices, so a change affects
    // only quads emitted later.
    currentColor.red = static_cast<u8>(clampColor(rgba[0]) * 255.0f);
    currentColor.green = static_cast<u8>(clampColor(rgba[1]) * 255.0f);
    currentColor.blue = static_cast<u8>(clampColor(rgba[2]) * 255.0f);
    currentColor.alpha = static_cast<u8>(clampColor(rgba[3]) * 255.0f);
}

void SpriteBatch::emitQuad(const float matrix[16], const int rect[4], const TexturePtr& texture) {
    // Without a batch or a texture the quad is silently dropped.
    if (!spriteBatch || !texture) return;
    const float W = static_cast<float>(texture->textureWidth);
    const float H = static_cast<float>(texture->textureHeight);
    const float uLeft = static_cast<float>(rect[0]) / W;
    const float uRight = static_cast<float>(rect[0] + rect[2]) / W;
    const float vTop = static_cast<float>(rect[1]) / H;
    const float vBottom = static_cast<float>(rect[1] + rect[3]) / H;
    // The halving is done in integers: a rectangle 7 pixels wide gives a half width of 3, while
    // its texture coordinates still span all 7.
    const float hw = static_cast<float>(rect[2] / 2);
    const float hh = static_cast<float>(rect[3] / 2);
    TexturedVertex quad[4];
    buildQuadVertices(quad, matrix, vec3{}, hw, hh, uLeft, uRight, vTop, vBottom, currentColor);
    spriteBatch->addQuad(texture->glTexture, quad, currentQuadState);
}

void drawTexturedQuad(float matrix[16], int x, int y, int w, int h, const TexturePtr& texture, const vec3& t) {
    // The move comes first because the quad is centred on the matrix translation.
    mat4Translate(matrix, t);
    const int rect[4] = {x, y, w, h};
    SpriteBatch::emitQuad(matrix, rect, texture);
}

void clearFrameBuffers() {
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

/*
 * Draws one textured rectangle by turning a matrix, a source rectangle and a colour into four
 * vertices, sent straight to OpenGL or into the shared batch. The vertices are cached: the
 * transform methods set dirty_, and the next visible draw rebuilds them once. Code that writes
 * colour_, sourceRect_ or matrix_ directly, or changes isoViewMatrix under a world-space sprite,
 * has to set dirty_ itself for the change to show.
 */
#include "engine/render/sprite.h"

#include <cmath>
#include <cstring>

#include "engine/render/gl_state.h"
#include "engine/render/iso_view.h"

Sprite::Sprite(TexturePtr texture, bool worldSpace, const float matrix[16])
    : texture_(std::move(texture)), worldSpace_(worldSpace ? 1 : 0) {
    position_ = {0.0f, 0.0f, 0.0f};
    visible_ = 1;
    std::memcpy(matrix_, matrix, sizeof(matrix_));
    std::memset(quad_, 0, sizeof(quad_));
    // Without a texture the source rectangle stays empty, so the quad has no area until one is
    // set.
    if (texture_) {
        sourceRect_[1] = static_cast<float>(texture_->textureHeight);
        sourceRect_[2] = static_cast<float>(texture_->textureWidth);
    }
}

Sprite::~Sprite() = default;

void Sprite::draw() { drawAt({0.0f, 0.0f, 0.0f}); }

void Sprite::setPosition(const vec3& p) {
    position_ = p;
    matrix_[3] = p.x;
    matrix_[7] = p.y;
    matrix_[11] = p.z;
    dirty_ = 1;
}

void Sprite::resetMatrix() {
    mat4Identity(matrix_);
    dirty_ = 1;
}

// r goes on the left, so it also turns or scales the translation: a sprite at (10, 0, 0) under
// rotateZ(90) moves to (0, -10, 0) while position_ keeps its value. Calling setPosition afterwards
// places it again.
void Sprite::premultiply(const float r[16]) {
    mat4MultiplyInto(matrix_, r, matrix_);
    dirty_ = 1;
}

void Sprite::rotateX(float degrees) {
    if (degrees == 0.0f) return;
    const float a = degreesToRadians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    const float r[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
    premultiply(r);
}

void Sprite::rotateY(float degrees) {
    if (degrees == 0.0f) return;
    const float a = degreesToRadians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    const float r[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
    premultiply(r);
}

void Sprite::rotateZ(float degrees) {
    if (degrees == 0.0f) return;
    const float a = degreesToRadians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    const float r[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    premultiply(r);
}

void Sprite::scale(const vec3& s) {
    const float r[16] = {s.x, 0, 0, 0, 0, s.y, 0, 0, 0, 0, s.z, 0, 0, 0, 0, 1};
    premultiply(r);
}

void Sprite::translate(const vec3& t) {
    if (t.x * t.x + t.y * t.y + t.z * t.z == 0.0f) return;
    dirty_ = 1;
    mat4Translate(matrix_, t);
    // Read back from the matrix, so the two agree again even after a rotation has moved the
    // translation.
    position_ = {matrix_[3], matrix_[7], matrix_[11]};
}

void Sprite::buildQuad(const vec3& offset) {
    const float W = texture_ ? static_cast<float>(texture_->textureWidth) : 1.0f;
    const float H = texture_ ? static_cast<float>(texture_->textureHeight) : 1.0f;
    const float top = sourceRect_[0], bottom = sourceRect_[1];
    const float right = sourceRect_[2], left = sourceRect_[3];
    // Left 32, right 96, top 0 and bottom 64 in a 128 by 128 texture give u 0.25 to 0.75, v 0 to
    // 0.5 and half sizes of 32.
    const float uLeft = left / W, uRight = right / W;
    const float vTop = top / H, vBottom = bottom / H;
    const float hw = (right - left) / 2.0f;
    const float hh = (bottom - top) / 2.0f;

    // Keeps the low byte and does not clamp: 256 becomes 0.
    const Rgba8 colour{static_cast<u8>(colour_[0] & 0xFF), static_cast<u8>(colour_[1] & 0xFF),
                       static_cast<u8>(colour_[2] & 0xFF), static_cast<u8>(colour_[3] & 0xFF)};
    buildQuadVertices(quad_, matrix_, offset, hw, hh, uLeft, uRight, vTop, vBottom, colour);
}

void Sprite::drawAt(const vec3& offset) {
    if (!visible_) return;
    float saved[16];
    std::memcpy(saved, matrix_, sizeof(saved));
    // The view is folded into the vertices here; restoring the saved matrix at the end keeps it
    // from piling up draw after draw.
    if (worldSpace_) mat4MultiplyInto(matrix_, isoViewMatrix, matrix_);

    const GLuint glTexture = texture_ ? texture_->glTexture : 0;
    if (!batched_) glBindTexture(GL_TEXTURE_2D, glTexture);
    if (dirty_) {
        buildQuad(offset);
        dirty_ = 0;
    }

    if (batched_) {
        if (spriteBatch) spriteBatch->addQuad(glTexture, quad_, batchState_);
    } else {
        GLState::enable(GL_BLEND);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        if (batchState_ & kQuadIdentity) glLoadIdentity();
        applyQuadState(batchState_);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(TexturedVertex), &quad_[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(TexturedVertex), &quad_[0].u);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(TexturedVertex), &quad_[0].red);
        // The corners run bottom left, bottom right, top right, top left, so this order yields
        // triangles 0-1-3 and 1-3-2, which share a diagonal and cover the quad.
        static const GLubyte strip[4] = {0, 1, 3, 2};
        glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_BYTE, strip);
        glPopMatrix();
        // Depth writes go back on, as after a batch flush, so a frame's clear reaches the
        // depth buffer.
        glDepthMask(GL_TRUE);
    }
    std::memcpy(matrix_, saved, sizeof(saved));
}

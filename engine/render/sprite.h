// One textured quad with its own transform, colour and source rectangle: the unit of
// everything flat the game draws (animation layers, interface, pickups, shadows, shots).
// A sprite draws at once with OpenGL or hands its quad to the sprite batch, in screen space
// or in world space through isoViewMatrix. One matrix unit is one texture pixel; the quad is
// centred on the matrix translation and the image's top row lies towards -Y.
#pragma once

#include "engine/render/drawable.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"

class Sprite : public Drawable {
public:
    /// Visible, at (0, 0, 0), white, the whole power-of-two texture as source, unbatched.
    Sprite(TexturePtr texture, bool worldSpace, const float matrix[16]);
    /// Copies every field and takes another texture reference.
    Sprite(const Sprite& other) = default;
    Sprite& operator=(const Sprite& other) = default;
    ~Sprite() override;

    /// drawAt((0, 0, 0)).
    void draw() override;
    /// Moves the position and the matrix translation; the quad is rebuilt at the next draw.
    void setPosition(const vec3& p) override;
    /// Draws the quad; the offset is used only when the quad is rebuilt.
    virtual void drawAt(const vec3& offset);

    /// matrix_ = identity.
    void resetMatrix();
    /// matrix_ = Rx * matrix_; nothing for exactly 0 degrees.
    void rotateX(float degrees);
    /// matrix_ = Ry * matrix_; nothing for exactly 0 degrees.
    void rotateY(float degrees);
    /// matrix_ = Rz * matrix_; nothing for exactly 0 degrees.
    void rotateZ(float degrees);
    /// matrix_ = diag(s, 1) * matrix_.
    void scale(const vec3& s);
    /// Moves the matrix translation by t and the position with it; nothing for t = 0.
    void translate(const vec3& t);

    /// Rebuilds quad_ from the matrix, source rectangle, colour and offset.
    void buildQuad(const vec3& offset);

    TexturePtr texture_;
    float matrix_[16];
    TexturedVertex quad_[4];
    u8 worldSpace_ = 0;
    u8 dirty_ = 1;
    s32 colour_[4] = {255, 255, 255, 255};
    /// Texture pixels: top, bottom, right, left.
    float sourceRect_[4] = {0, 0, 0, 0};
    u8 batched_ = 0;
    /// Set by users that also give state bit 8; drawing reads only batchState_.
    u8 additive_ = 0;
    u32 batchState_ = 0;

private:
    void premultiply(const float r[16]);
};

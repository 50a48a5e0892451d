// The root of the render objects (sprites, animations, beams, level meshes, the level) and a
// virtual base of the contexts. It fixes the order of the operations every render object
// answers and carries the three fields that owners read and write directly.
#pragma once

#include "engine/core/math.h"

class Drawable {
public:
    Drawable() = default;
    /// Derived objects release what they hold.
    virtual ~Drawable();
    /// Advances whatever the object animates; nothing here.
    virtual void update();
    /// Draws the object; nothing here.
    virtual void draw();
    /// Copies p into position_.
    virtual void setPosition(const vec3& p);
    /// Kept for its place in the order of operations; does nothing.
    virtual void unusedTwoArguments(int a, int b);
    /// Copies offset into drawOffset_.
    virtual void setDrawOffset(const vec3& offset);
    /// Kept for its place in the order of operations; always true.
    virtual bool unusedQuery();

    vec3 position_{};
    /// Set by the owner before the first draw (entities pass their world position, menus a
    /// screen point).
    vec3 drawOffset_{};
    u8 visible_ = 1;
};

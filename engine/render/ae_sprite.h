// AESprite: plays one composition of a compiled animation file at a time. It advances a frame
// clock by wall-clock time (getSystemTimeMs, at most one frame per update), finds for every
// layer the keyframe in force, builds each layer's transform through its parent chain and
// draws each visible layer as a Sprite showing a rectangle of one of the file's images.
// The file is shared through animCache; the sprite owns one layer Sprite per source image.
//
// World objects make it (batched, world space), weapons (unbatched, world space), the
// interface (batched, screen space), menu elements (unbatched, screen space). Owners read
// frame_, frameCount_, compositionIndex_ and playing_, and start and stop the clock through
// play, stop, pause and setLooping.
//
// A file that is missing or damaged gives an empty animation: it draws nothing, and its
// update stops it at once, so an owner waiting for the end is not kept waiting.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/types.h"
#include "engine/render/anim_file.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

class AESprite : public Drawable {
public:
    /// Acquires `path` from the cache, makes one layer sprite per source and selects
    /// composition 0 (stopped). The owner sets the draw offset before the first draw.
    AESprite(const char* path, bool batched, bool worldSpace);
    /// Releases the cache entry and deletes the layer sprites.
    ~AESprite() override;
    // Each sprite holds one count on its cache entry and owns its layer sprites.
    AESprite(const AESprite&) = delete;
    AESprite& operator=(const AESprite&) = delete;

    /// Advances the frame clock by at most one frame (see frameIntervalPassed).
    void update() override;
    /// render().
    void draw() override;
    /// Draws every visible layer, last to first; only while playing_ and visible_.
    void render();
    /// position_ and the composition origin.
    void setPosition(const vec3& p) override;

    /// Plays composition `index` from its first frame (its last when step_ is -1), stopped.
    /// An index outside the file is refused and changes nothing.
    void selectComposition(int index);
    /// Selects composition `index` (see selectComposition) and runs it from there: playing,
    /// not paused, and forced to wrap when `loop` is set (also a composition that plays once).
    /// An index outside the file selects nothing, and the current composition runs on.
    void play(int index, bool loop = false);
    /// Runs the current composition on from its current frame: playing and not paused.
    void play();
    /// Stopped: not drawn, and the clock holds unless the play is forced to loop.
    void stop() { playing_ = 0; }
    /// The frame clock holds; a playing composition is still drawn.
    void pause() { paused_ = 1; }
    /// Whether the composition is forced to wrap at its end; a forced loop also runs the
    /// clock while stopped.
    void setLooping(bool loop) { forceLoop_ = loop ? 1 : 0; }
    /// frame_ = frame; every layer's key cursor moved to it.
    void setFrame(int frame);
    /// Every layer sprite batched with state `bits`.
    void setBatchState(u32 bits);
    /// The sprite of source 1 shows `texture` whole; refused when the file has fewer than
    /// two sources.
    void setLayerTexture(TexturePtr texture);
    /// A new copy of the sprite of source 0 (the caller owns it), or null.
    Sprite* cloneFirstLayerSprite() const;
    /// The number of compositions in the file.
    int getCompositionCount() const;
    /// The current composition's width; 0 without one.
    int getCompositionHeaderValue() const;
    /// Layer `layer` of composition `composition`, or null.
    const AnimLayer* getLayer(int composition, int layer) const;
    /// The same layer for editing: the change reaches every sprite sharing the cached file.
    AnimLayer* editLayer(int composition, int layer);

    /// The cached file, or null for an empty animation.
    const AnimFile* file() const;
    /// The composition being played, or null.
    const AnimComposition* currentComposition() const;
    /// The layer sprite of source `index`, or null.
    Sprite* layerSprite(int index) const;

    /// Opacity of `layer` at key `cursor`: its key's opacity / 100 × opacityScale_ times its
    /// parent's at the same key index, for each level of the parent chain (bounded by the
    /// layer count, so a cycle ends).
    float getLayerOpacity(int layer, int cursor) const;
    /// Pre-multiplies the layer's transform through its parent chain into S's matrix.
    void computeLayerTransform(int layer, int cursor, Sprite& S) const;
    /// Every key cursor back to the start (the end when running backwards).
    void resetLayerKeys();
    /// The cursor of `layer` on the largest key whose frame is at most frame_.
    void advanceLayerKey(int layer);

    vec3 origin_{};
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    /// The composition's turn in degrees, applied like Sprite::rotateZ.
    float rotation_ = 0.0f;
    u8 playing_ = 0;
    s32 compositionIndex_ = 0;
    float frame_ = 0.0f;
    s32 frameCount_ = 1;
    u8 forceLoop_ = 0;
    u8 worldSpace_ = 0;
    s32 step_ = 1;
    std::string path_;
    u8 paused_ = 0;
    u8 batched_ = 0;
    u32 lastTickMs_ = 0;
    float opacity_ = 1.0f;
    float speed_ = 1.0f;
    s32 cacheIndex_ = -1;
    std::vector<s32> keyCursors_;
    std::vector<Sprite*> layerSprites_;
    float opacityScale_ = 1.0f;
    float tiltX_ = 0.0f;
    float tiltY_ = 0.0f;
    float tint_[4] = {255.0f, 255.0f, 255.0f, 255.0f};

private:
    AnimFile* file_ = nullptr;

    AnimComposition* composition();
    const AnimKeyframe* keyAt(const AnimLayer& layer, int cursor) const;
};

/// Whether the frame clock steps: elapsed > 1000 / (speed × fps), strictly; never when
/// speed × fps is not above 0.
bool frameIntervalPassed(u32 elapsedMs, float fps, float speed);

/// A key's anchor as whole image pixels: truncated toward zero, held to the range of s32, 0
/// for a value that is not a number (the file's floats are outside input).
s32 anchorPixels(float value);

/// A colour value as a sprite colour entry: truncated, held to 0..255.
s32 animColourValue(float value);

/// True while `sprite` plays a composition that stops by itself: playing, neither paused
/// nor forced to loop, the composition plays once (loop word negative) and its frame clock
/// steps (frame rate × speed above 0). Owners that wait for the end of a play ask this, so
/// a looping or clockless play never keeps them waiting.
bool playsToAnEnd(const AESprite& sprite);

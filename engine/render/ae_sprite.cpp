/*
 * Turns a frame clock and a shared animation file into sprite draws. The constructor takes the
 * file from animCache and makes the layer sprites, and selectComposition then sets the frame
 * count, the key cursors and the start frame. After that, update moves only frame_, while render
 * finds the keys for that frame, builds each layer's matrix and opacity through its parents, and
 * draws it. Layers naming the same source share one Sprite, so render sets matrix, rectangle and
 * colour afresh for each layer. With no file, currentComposition gives null and the methods fall
 * through to harmless results.
 */
#include "engine/render/ae_sprite.h"

#include <climits>
#include <cmath>

#include <SFML/OpenGL.hpp>

#include "engine/core/timing.h"
#include "engine/render/anim_cache.h"
#include "engine/render/sprite_batch.h"

bool frameIntervalPassed(u32 elapsedMs, float fps, float speed) {
    // The negated test also refuses a NaN rate, which a plain rate <= 0 would let through. At 25
    // fps and speed 2 the interval is 20 ms: 20 elapsed gives false, 21 gives true.
    const float rate = speed * fps;
    if (!(rate > 0.0f)) return false;
    return static_cast<float>(elapsedMs) > 1000.0f / rate;
}

s32 anchorPixels(float value) {
    if (!(value == value)) return 0;
    // This is the largest float below 2^31. Converting a float outside the s32 range is undefined,
    // so both ends are settled before the cast.
    if (value >= 2147483520.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<s32>(value);
}

s32 animColourValue(float value) {
    // Written negated so that NaN gives 0 as well; 254.9 truncates to 254.
    if (!(value > 0.0f)) return 0;
    if (value >= 255.0f) return 255;
    return static_cast<s32>(value);
}

AESprite::AESprite(const char* path, bool batched, bool worldSpace)
    : worldSpace_(worldSpace ? 1 : 0), path_(path ? path : ""), batched_(batched ? 1 : 0) {
    visible_ = 1;
    // A failed acquire gives -1, for which file() returns null: the sprite then has no layer
    // sprites, and the destructor's release ignores the index.
    cacheIndex_ = animCache.acquire(path_.c_str());
    file_ = animCache.file(cacheIndex_);
    if (file_) {
        float identity[16];
        mat4Identity(identity);
        layerSprites_.reserve(file_->sources.count());
        for (const NamedValue& source : file_->sources) {
            auto* sprite = new Sprite(getTexture(source.name.c_str()), worldSpace, identity);
            if (batched) sprite->batched_ = 1;
            // Pushed in source order, so AnimLayer::source indexes this vector directly.
            layerSprites_.push_back(sprite);
        }
    }
    selectComposition(0);
}

AESprite::~AESprite() {
    // This may free the file that file_ points at, so nothing after it may read the animation.
    animCache.release(cacheIndex_, path_.c_str());
    for (Sprite* sprite : layerSprites_) delete sprite;
}

const AnimFile* AESprite::file() const { return file_; }

const AnimComposition* AESprite::currentComposition() const {
    return file_ ? file_->compositions.at(compositionIndex_) : nullptr;
}

AnimComposition* AESprite::composition() { return file_ ? file_->compositions.at(compositionIndex_) : nullptr; }

Sprite* AESprite::layerSprite(int index) const {
    if (index < 0 || index >= static_cast<int>(layerSprites_.size())) return nullptr;
    return layerSprites_[index];
}

const AnimKeyframe* AESprite::keyAt(const AnimLayer& layer, int cursor) const {
    if (layer.keys.empty()) return nullptr;
    // A child may have more keys than its parent: the parent then holds its last key.
    const u32 last = layer.keys.count() - 1;
    // With 3 keys, cursor -1 gives key 0 and cursor 7 gives key 2. The empty list has to be ruled
    // out first, since count() - 1 would wrap.
    const u32 index = cursor < 0 ? 0 : (static_cast<u32>(cursor) > last ? last : static_cast<u32>(cursor));
    return &layer.keys[index];
}

void AESprite::setPosition(const vec3& p) {
    position_ = p;
    origin_ = p;
}

void AESprite::selectComposition(int index) {
    if (!file_ || !file_->compositions.at(index)) return;
    // Set before resetLayerKeys and setFrame, which both work on the current composition. An edit
    // to layer 0's keys through editLayer does not reach frameCount_ until a composition is
    // selected again.
    compositionIndex_ = index;
    frameCount_ = file_->compositions[index].frameCount();
    resetLayerKeys();
    setFrame(0);
    if (step_ == -1) setFrame(frameCount_ - 1);
    playing_ = 0;
}

void AESprite::play(int index, bool loop) {
    selectComposition(index);
    setLooping(loop);
    // Has to come last, because selectComposition leaves the sprite stopped.
    play();
}

void AESprite::play() {
    playing_ = 1;
    paused_ = 0;
}

void AESprite::resetLayerKeys() {
    const AnimComposition* c = currentComposition();
    // Also fits the vector to the composition's layer count, which setFrame uses as its loop
    // bound.
    keyCursors_.assign(c ? c->layers.count() : 0, 0);
    if (!c || step_ > 0) return;
    for (u32 i = 0; i < c->layers.count(); ++i) {
        const u32 keys = c->layers[i].keys.count();
        keyCursors_[i] = keys ? static_cast<s32>(keys - 1) : 0;
    }
}

// Searches afresh from one end instead of moving the old cursor, so jumps and wraps need no
// special care. With keys at frames 0, 10 and 20 and frame_ 12, the forward scan stops at key 1,
// and the backward scan steps down from key 2 to the same key. A frame before the first key gives
// cursor 0.
void AESprite::advanceLayerKey(int layer) {
    const AnimComposition* c = currentComposition();
    const AnimLayer* l = c ? c->layers.at(layer) : nullptr;
    if (!l || static_cast<size_t>(layer) >= keyCursors_.size()) return;
    const s32 keyCount = static_cast<s32>(l->keys.count());
    s32 cursor = 0;
    if (step_ > 0) {
        while (cursor + 1 < keyCount && l->keys[cursor + 1].frame <= frame_) ++cursor;
    } else {
        cursor = keyCount > 0 ? keyCount - 1 : 0;
        while (cursor > 0 && l->keys[cursor].frame > frame_) --cursor;
    }
    keyCursors_[layer] = cursor;
}

void AESprite::setFrame(int frame) {
    frame_ = static_cast<float>(frame);
    for (int i = 0; i < static_cast<int>(keyCursors_.size()); ++i) advanceLayerKey(i);
}

void AESprite::update() {
    if (!(playing_ || forceLoop_) || paused_) return;
    const AnimComposition* c = currentComposition();
    if (!c) {
        playing_ = 0;
        return;
    }
    const u32 now = getSystemTimeMs();
    // The unsigned difference stays right when the millisecond counter wraps past its maximum.
    if (!frameIntervalPassed(now - lastTickMs_, c->fps, speed_)) return;
    // Takes the present time instead of adding one interval, so a long gap between updates costs
    // one frame step and is not caught up.
    lastTickMs_ = now;
    frame_ += static_cast<float>(step_);
    // With 10 frames, frame 9 steps to 10 and wraps to 0. A composition that plays once also lands
    // on frame 0, but with playing_ cleared, so it is no longer drawn. Running backwards, -1
    // becomes frame 9.
    if (frame_ >= static_cast<float>(frameCount_)) {
        frame_ = 0.0f;
        resetLayerKeys();
        playing_ = (c->loop >= 0 || forceLoop_) ? 1 : 0;
    } else if (frame_ < 0.0f) {
        frame_ = static_cast<float>(frameCount_ - 1);
        resetLayerKeys();
        playing_ = (c->loop >= 0 || forceLoop_) ? 1 : 0;
    }
}

void AESprite::draw() { render(); }

float AESprite::getLayerOpacity(int layer, int cursor) const {
    const AnimComposition* c = currentComposition();
    if (!c) return 0.0f;
    float opacity = 1.0f;
    const AnimLayer* l = c->layers.at(layer);
    // One step per layer at most: a layer that is its own parent, or a cycle, ends there.
    for (u32 level = 0; l && level < c->layers.count(); ++level) {
        const AnimKeyframe* k = keyAt(*l, cursor);
        if (!k) break;
        // opacityScale_ counts once per level: a 50% key under a 50% parent gives 0.25 at scale 1,
        // but 0.0625 at scale 0.5.
        opacity *= k->opacity / 100.0f * opacityScale_;
        l = c->layers.at(l->parent);
    }
    return opacity;
}

void AESprite::computeLayerTransform(int layer, int cursor, Sprite& S) const {
    const AnimComposition* c = currentComposition();
    if (!c) return;
    const u32 layerCount = c->layers.count();
    s64 index = layer;
    for (u32 level = 0; level < layerCount; ++level) {
        const AnimLayer* L = c->layers.at(index);
        const AnimKeyframe* k = L ? keyAt(*L, cursor) : nullptr;
        if (!k) return;
        const s64 ax = anchorPixels(k->anchorX);
        const s64 ay = anchorPixels(k->anchorY);
        const s64 sx = L->sourceX == -1 ? ax : L->sourceX;
        const s64 sy = L->sourceY == -1 ? ay : L->sourceY;
        // Moves the layer so that its anchor lies on the point it scales and turns about. With
        // source x 10, width 40 and anchor x 30 the shift is 10 - 30 + 20 = 0, the anchor being
        // the rectangle's middle. Scale and rotation must therefore follow this step.
        S.translate(
            {static_cast<float>(sx - ax) + L->width * 0.5f, static_cast<float>(sy - ay) + L->height * 0.5f, 0.0f});
        const float scaleX = k->scaleX / 100.0f, scaleY = k->scaleY / 100.0f;
        if (scaleX != 1.0f || scaleY != 1.0f) S.scale({scaleX, scaleY, 1.0f});
        if (k->rotation != 0.0f) S.rotateZ(-k->rotation);

        const AnimLayer* P = c->layers.at(L->parent);
        // The last level allowed, or a parent without keys, ends the chain as a root.
        const bool followParent = P && !P->keys.empty() && level + 1 < layerCount;
        if (!followParent) {
            S.translate({k->x, k->y, -100.0f * k->z * static_cast<float>(index)});
            return;
        }
        // The next level adds half of the parent's size again in its own anchor shift; taking it
        // off here makes the child's position count from the parent's top-left corner.
        S.translate({k->x - P->width * 0.5f, k->y - P->height * 0.5f, 100.0f * k->z + S.matrix_[11]});
        index = L->parent;
    }
}

void AESprite::render() {
    if (!playing_ || !visible_) return;
    const AnimComposition* c = currentComposition();
    if (!c) return;

    const int layerCount = static_cast<int>(c->layers.count());
    // Covers a compositionIndex_ written directly, without selectComposition: the cursors would
    // otherwise belong to a different number of layers.
    if (static_cast<int>(keyCursors_.size()) != layerCount) resetLayerKeys();
    int drawn = 0;
    for (int layer = layerCount - 1; layer >= 0; --layer) {
        const AnimLayer& L = c->layers[layer];
        if (L.source == -1) continue;
        // update changes frame_ without moving the cursors, so they are brought up to date here.
        advanceLayerKey(layer);
        const int cursor = keyCursors_[layer];
        const AnimKeyframe* k = keyAt(L, cursor);
        // Tests the layer's own key; a parent at zero opacity is caught below through the product.
        if (!k || !(k->opacity > 0.0f)) continue;
        const float layerOpacity = getLayerOpacity(layer, cursor);
        if (!(layerOpacity * 255.0f > 0.0f)) continue;

        // 64-bit, so an anchor near int's limits plus the layer's size cannot overflow.
        const s64 x = L.sourceX == -1 ? anchorPixels(k->anchorX) : L.sourceX;
        const s64 y = L.sourceY == -1 ? anchorPixels(k->anchorY) : L.sourceY;
        Sprite* S = layerSprite(L.source);
        if (!S) continue;
        S->resetMatrix();
        computeLayerTransform(layer, cursor, *S);

        // The composition's top-left corner is its (0, 0), centred on the origin; each layer
        // drawn lies one unit further back than the one before it.
        float G[16];
        mat4Identity(G);
        // The corner offset already includes the scale: a 200-pixel width at scale 2 shifts by
        // -200. The turn comes next and the origin last, so the composition rotates about its
        // centre and not about a corner.
        mat4Translate(
            G, {-static_cast<float>(c->width / 2) * scaleX_, -static_cast<float>(c->height / 2) * scaleY_, 0.0f});
        if (scaleX_ != 1.0f || scaleY_ != 1.0f) mat4ScaleColumns(G, {scaleX_, scaleY_, 1.0f});
        if (rotation_ != 0.0f) {
            const float a = degreesToRadians(rotation_);
            const float co = std::cos(a), si = std::sin(a);
            float R[16];
            mat4Identity(R);
            R[0] = co;
            R[1] = si;
            R[4] = -si;
            R[5] = co;
            mat4MultiplyInto(G, R, G);
        }
        mat4Translate(G, {origin_.x, origin_.y, origin_.z - static_cast<float>(drawn)});
        mat4MultiplyInto(S->matrix_, G, S->matrix_);

        S->colour_[0] = animColourValue(tint_[0]);
        S->colour_[1] = animColourValue(tint_[1]);
        S->colour_[2] = animColourValue(tint_[2]);
        S->colour_[3] = animColourValue(opacity_ * layerOpacity * 255.0f);

        // Saved before the additive bit is added, so that the shared layer sprite can be handed
        // back unchanged.
        const u32 stateBefore = S->batchState_;
        if (L.additive != 0) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            S->batchState_ |= kQuadAdditive;
            S->additive_ = 1;
        } else {
            S->additive_ = 0;
        }
        if (tiltX_ != 0.0f) S->rotateX(tiltX_);
        if (tiltY_ != 0.0f) S->rotateY(tiltY_);

        // The rectangle is stored as top, bottom, right, left. A layer at x 10, y 20 with size 30
        // by 40 gives {20, 60, 40, 10}.
        S->sourceRect_[3] = static_cast<float>(x);
        S->sourceRect_[2] = static_cast<float>(x + L.width);
        S->sourceRect_[0] = static_cast<float>(y);
        S->sourceRect_[1] = static_cast<float>(y + L.height);
        S->dirty_ = 1;
        S->drawAt(drawOffset_);

        // The faded alpha belongs to this layer's draw alone; the sprite is left opaque for its
        // next use or for a clone.
        S->colour_[3] = 255;
        if (L.additive != 0) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Back to the owner's bits: an additive bit given by setBatchState stays.
            S->batchState_ = stateBefore;
        }
        // Counts drawn layers only, so skipped ones leave no gap in depth.
        ++drawn;
    }
    // opacity_ lasts for one render: an owner that fades the sprite sets it again before each
    // draw. The early returns above leave it as set.
    opacity_ = 1.0f;
}

void AESprite::setBatchState(u32 bits) {
    for (Sprite* sprite : layerSprites_) {
        sprite->batched_ = 1;
        sprite->batchState_ = bits;
    }
}

// Changes this object's own layer sprite only; the cached file and the other sprites playing it
// keep their image.
void AESprite::setLayerTexture(TexturePtr texture) {
    Sprite* sprite = layerSprite(1);
    if (!sprite || !texture) return;
    sprite->texture_ = texture;
    sprite->sourceRect_[2] = static_cast<float>(texture->textureWidth);
    sprite->sourceRect_[1] = static_cast<float>(texture->textureHeight);
    sprite->dirty_ = 1;
}

Sprite* AESprite::cloneFirstLayerSprite() const {
    Sprite* first = layerSprite(0);
    return first ? new Sprite(*first) : nullptr;
}

int AESprite::getCompositionCount() const { return file_ ? static_cast<int>(file_->compositions.count()) : 0; }

int AESprite::getCompositionHeaderValue() const {
    const AnimComposition* c = currentComposition();
    return c ? c->width : 0;
}

const AnimLayer* AESprite::getLayer(int composition, int layer) const {
    const AnimComposition* c = file_ ? file_->compositions.at(composition) : nullptr;
    return c ? c->layers.at(layer) : nullptr;
}

AnimLayer* AESprite::editLayer(int composition, int layer) {
    AnimComposition* c = file_ ? file_->compositions.at(composition) : nullptr;
    return c ? c->layers.at(layer) : nullptr;
}

// Mirrors the conditions in update that clear playing_ at a wrap and let the clock step. A change
// to either has to be made in both, or an owner could wait for an end that never comes.
bool playsToAnEnd(const AESprite& sprite) {
    if (!sprite.playing_ || sprite.paused_ || sprite.forceLoop_) return false;
    const AnimComposition* c = sprite.currentComposition();
    if (!c || c->loop >= 0) return false;
    return static_cast<float>(c->fps) * sprite.speed_ > 0.0f;
}

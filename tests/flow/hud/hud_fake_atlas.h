// A HUD atlas without GL for the widget tests: a 512 x 512 texture record that is never
// uploaded, sprites cut from it as the HUD cuts them (batched, state 7), and a sprite batch
// of the test's own to catch what the widgets draw.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "flow/hud/hud_frame.h"

namespace hudtest {

class FakeAtlas {
public:
    FakeAtlas() {
        record.width = record.height = record.textureWidth = record.textureHeight = 512;
        record.bitsPerPixel = 32;
        record.state = 0;
        record.glTexture = 77;
        batch = std::make_unique<SpriteBatch>();
        previousBatch = spriteBatch;
        spriteBatch = batch.get();
    }
    ~FakeAtlas() { spriteBatch = previousBatch; }
    FakeAtlas(const FakeAtlas&) = delete;
    FakeAtlas& operator=(const FakeAtlas&) = delete;

    /// A new sprite showing `rect`, as Hud cuts its pictures.
    Sprite* cut(const AtlasRect& rect) {
        float identity[16];
        mat4Identity(identity);
        auto* s = new Sprite(TexturePtr(&record), false, identity);
        s->batched_ = 1;
        s->batchState_ = kQuadIdentity | kQuadNoDepthTest | kQuadNoAlphaTest;
        setAtlasRect(*s, rect);
        return s;
    }
    /// Quads in the batch since the last call; empties it without drawing.
    int takeQuads() {
        const int n = static_cast<int>(batch->vertexCount() / 4);
        batch->discard();
        return n;
    }
    /// Vertex `i` of the batch.
    const TexturedVertex& vertex(int i) const { return batch->vertices()[i]; }

    TextureRecord record;
    std::unique_ptr<SpriteBatch> batch;

private:
    SpriteBatch* previousBatch = nullptr;
};

} // namespace hudtest

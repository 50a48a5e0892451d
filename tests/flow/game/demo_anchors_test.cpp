// Every animation of the demo's packed data.bin holds its anchors to the image: the game
// places a layer so that its key's anchor, a point of the source image in that image's own
// pixels, sits at the key's position; an anchor outside the layer's source rectangle draws
// the layer away from where its key puts it (typically by the cell's place in the sheet).
// A layer whose pivot lies outside its picture on purpose carries the packer's mark. An
// axis whose source position is -1 takes it from the anchor, so there the anchor is the
// rectangle's own corner.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/render/ae_sprite.h"
#include "tests/support/content_sources.h"
#include "tests/support/packed_archive_test.h"
#include "tools/formats/anim_writer.h"

namespace {

const std::string kXml = "game/data/compress/xml_bin/";

// True when `anchor` (image pixels, as the game truncates it) lies within the layer's
// source span on one axis; a span taken from the anchor itself always holds it.
bool withinSpan(float anchor, s16 source, s16 size) {
    if (source == -1) return true;
    const s64 a = anchorPixels(anchor);
    return a >= source && a <= static_cast<s64>(source) + size;
}

class DemoAnchors : public PackedArchiveTest {};

TEST_F(DemoAnchors, EveryDrawingLayerKeepsItsAnchorsInItsSourceRectangle) {
    const std::vector<std::string> names = sourceNames("content/game/data/compress/xml_bin", ".anim.lua");
    ASSERT_GT(names.size(), 100u);
    int badFiles = 0, badLayers = 0, layers = 0;
    for (const std::string& name : names) {
        const std::string path = kXml + name + ".bin";
        const AnimFile f = anim(path);
        ASSERT_GT(f.compositions.count(), 0u) << path;
        int badHere = 0;
        for (u32 c = 0; c < f.compositions.count(); ++c) {
            const AnimComposition& comp = f.compositions[c];
            for (u32 l = 0; l < comp.layers.count(); ++l) {
                const AnimLayer& layer = comp.layers[l];
                if (layer.source < 0) continue;
                ++layers;
                if (layer.unused9 == kAnimLayerAnchorOutside) continue;
                for (u32 k = 0; k < layer.keys.count(); ++k) {
                    const AnimKeyframe& key = layer.keys[k];
                    if (withinSpan(key.anchorX, layer.sourceX, layer.width) &&
                        withinSpan(key.anchorY, layer.sourceY, layer.height))
                        continue;
                    // One message per layer: its first key that leaves the rectangle.
                    ADD_FAILURE() << path << ": composition " << c << " layer " << l << " '" << layer.name << "' key "
                                  << k << ": anchor (" << key.anchorX << ", " << key.anchorY
                                  << ") outside the source rectangle at (" << layer.sourceX << ", " << layer.sourceY
                                  << ") of " << layer.width << " x " << layer.height;
                    ++badHere;
                    break;
                }
            }
        }
        if (badHere > 0) ++badFiles;
        badLayers += badHere;
    }
    std::printf("%zu animation files, %d drawing layers; %d files with %d layers whose anchors leave their image "
                "rectangle\n",
                names.size(), layers, badFiles, badLayers);
}

} // namespace

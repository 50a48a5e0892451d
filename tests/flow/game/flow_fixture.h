// A small archive for the context manager and the loading screen: a loading animation of four
// frames at 50 frames per second with a picture layer, a one-second music track, loading
// pictures and a contexts.lua whose setupTransition names map<i>.bin, drop<i>.lua, picture
// "p<i>" and text 7 for index i, and fails for index 99. The frame clock is a manual one.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/render/anim_file.h"
#include "engine/render/texture.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/anim_writer.h"
#include "tools/formats/ogg_writer.h"
#include "tools/formats/png_writer.h"

namespace flowfix {

inline constexpr int kLoadingFrames = 4;
/// Long enough for one frame of the loading animation.
inline constexpr u64 kFrameMs = 25;

inline AnimFile loadingAnimation(int frames) {
    AnimFile f;
    f.sources.allocate(2);
    f.sources[0].name = "flow/dot";
    f.sources[1].name = "flow/photo";
    f.compositions.allocate(1);
    AnimComposition& c = f.compositions[0];
    c.loop = 0;
    c.fps = 50;
    c.width = 64;
    c.height = 64;
    c.layers.allocate(2);
    for (u32 i = 0; i < 2; ++i) {
        AnimLayer& l = c.layers[i];
        l.name = i == 0 ? "dot" : "photo";
        l.source = static_cast<s32>(i);
        l.width = i == 0 ? 8 : 64;
        l.height = i == 0 ? 8 : 32;
        l.keys.allocate(2);
        for (u32 k = 0; k < 2; ++k) {
            AnimKeyframe key{};
            key.frame = static_cast<s16>(k == 0 ? 0 : frames - 1);
            key.scaleX = key.scaleY = key.opacity = 100;
            l.keys[k] = key;
        }
    }
    return f;
}

inline std::vector<u8> solidPng(u32 w, u32 h, u8 r, u8 g, u8 b) {
    std::vector<u8> rgba;
    for (u32 i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return encodeRgbaPng(w, h, rgba);
}

inline std::vector<u8> shortTone() {
    std::vector<s16> samples(22050);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<s16>(8000 * std::sin(static_cast<double>(i) * 440.0 * 6.283185 / 22050.0));
    return encodeOggVorbis(samples, 1, 22050);
}

inline const char* kContextsLua = R"(
function setupTransition(index)
  if index == 99 then error("no level 99") end
  return 7, 0, "p" .. index, " ", "drop" .. index .. ".lua", "map" .. index .. ".bin"
end
)";

inline void addFlowMembers(ArchiveFixture& archive) {
    archive.add("game/data/compress/xml_bin/loading.bin", writeAnimFile(loadingAnimation(kLoadingFrames)));
    archive.add("flow/dot.png", solidPng(8, 8, 255, 255, 255));
    archive.add("flow/photo.png", solidPng(64, 32, 0, 0, 255));
    archive.add("game/data/images/loadscreen/loading_photo_p10.png", solidPng(64, 32, 0, 255, 0));
    archive.add("game/data/audio/music/winter.ogg", shortTone(), false);
    archive.addText("game/data/luascripts/contexts.lua", kContextsLua);
}

} // namespace flowfix

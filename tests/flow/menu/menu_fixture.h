// Shared pieces of the menu GL tests: solid pictures, an animation file whose compositions
// play a chosen number of frames with a chosen loop word and frame rate, a functor that
// counts its calls, and button records placed by their picture.
#pragma once

#include <string>
#include <vector>

#include "engine/render/anim_file.h"
#include "flow/menu/menu_description.h"
#include "flow/menu/menu_functor.h"
#include "tools/formats/png_writer.h"

namespace menufix {

inline std::vector<u8> solidPng(u32 w, u32 h, u8 r, u8 g, u8 b) {
    std::vector<u8> rgba;
    for (u32 i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return encodeRgbaPng(w, h, rgba);
}

/// One composition of a test animation.
struct Play {
    s16 loop = -1; ///< negative: once
    s16 fps = 50;
    s16 frames = 3;
};

/// An animation file with one 8 x 8 layer of `image` per composition.
inline AnimFile animation(const std::vector<Play>& plays, const char* image) {
    AnimFile f;
    f.sources.allocate(1);
    f.sources[0].name = image;
    f.compositions.allocate(static_cast<u32>(plays.size()));
    for (u32 c = 0; c < plays.size(); ++c) {
        AnimComposition& comp = f.compositions[c];
        comp.loop = plays[c].loop;
        comp.fps = plays[c].fps;
        comp.width = comp.height = 8;
        comp.layers.allocate(1);
        AnimLayer& l = comp.layers[0];
        l.name = "layer";
        l.source = 0;
        l.width = l.height = 8;
        l.keys.allocate(2);
        for (u32 k = 0; k < 2; ++k) {
            AnimKeyframe key{};
            key.frame = static_cast<s16>(k == 0 ? 0 : plays[c].frames - 1);
            key.scaleX = key.scaleY = key.opacity = 100;
            l.keys[k] = key;
        }
    }
    return f;
}

/// Counts its calls and answers `result`.
struct Counter : MenuFunctor {
    explicit Counter(int& calls, int result = 1) : calls(calls), result(result) {}
    int operator()(qor::MenuElement*, int, int) override {
        ++calls;
        return result;
    }
    int& calls;
    int result;
};

/// Remembers the argument of every call and answers `result`.
struct ArgLog : MenuFunctor {
    explicit ArgLog(std::vector<int>& args, int result = 0) : args(args), result(result) {}
    int operator()(qor::MenuElement*, int arg, int) override {
        args.push_back(arg);
        return result;
    }
    std::vector<int>& args;
    int result;
};

/// A visible, enabled button whose picture `image` (none when empty) is w x h at (x, y),
/// running `actions` in order.
inline MenuButtonRecord buttonRecord(const char* image, s32 x, s32 y, s32 w, s32 h,
                                     std::initializer_list<const char*> actions = {}) {
    MenuButtonRecord r;
    r.picture.image = image;
    s32* words = r.picture.layout.words;
    words[kLayoutSpriteX] = x;
    words[kLayoutSpriteY] = y;
    words[kLayoutSpriteWidth] = w;
    words[kLayoutSpriteHeight] = h;
    words[kLayoutVisible] = 1;
    r.state.visible = 1;
    r.state.enabled = 1;
    r.actions.allocate(static_cast<u32>(actions.size()));
    u32 i = 0;
    for (const char* a : actions) r.actions[i++].action = a;
    return r;
}

} // namespace menufix

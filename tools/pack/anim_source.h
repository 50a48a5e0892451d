// The animation source kind: "*.anim.lua" becomes the compiled animation "*.bin" beside it.
// The file returns one table; animFileFromLua turns it into the AnimFile records that
// writeAnimFile stores.
//
// Anchors are points of the source image, in that image's own pixels, not of the layer's
// cell. The game draws a layer so that its key's anchor lands on the key's position: a 32 x
// 32 cell at x 64 whose centre is meant has anchor (80, 16), not (16, 16); an anchor measured
// from the cell draws the layer shifted by the cell's place in the image. So the packer
// refuses a layer that draws whose key anchor falls outside its source rectangle (edges
// included), naming the member, composition, layer and key. A layer whose pivot really lies
// outside its picture (a limb turning about a joint beside it) says so with
// `anchorOutside = true`; the packer refuses that field on a layer whose anchors all lie
// inside, and marks the layer in the file (kAnimLayerAnchorOutside) so checks of the packed
// data know it too. On an axis whose source position is -1 the rectangle starts at each
// key's anchor, so there the anchor is the rectangle's own corner and the layer is placed
// with that corner at the key's position.
//
//   return {
//     header = 0,                                  -- optional, not used by the game
//     sources = { "game/data/images/anim/disc",    -- image names as getTexture takes them,
//                 { name = "...", value = 0 } },   -- or a table with the unused value
//     compositions = {
//       { loop = true,            -- true/false, or the stored number (negative: plays once)
//         fps = 10, width = 64, height = 64,
//         layers = {              -- drawn last to first: layer 1 lies in front
//           { name = "body",
//             source = 1,         -- 1-based index into sources, or an image name; absent:
//                                 -- the layer draws nothing (a pure parent)
//             parent = "root",    -- a layer name or 1-based index of an earlier layer
//             additive = false,
//             sourceX = 32, sourceY = 0, -- rectangle in the image; -1: each key's anchor
//             width = 16, height = 16,
//             anchorOutside = false,     -- true: the anchors may lie outside the rectangle
//             keys = { { frame = 0, x = 32, y = 32, z = 0, scaleX = 100, scaleY = 100,
//                        rotation = 0, opacity = 100, anchorX = 40, anchorY = 8 } } } } } }
//
// Key fields default to position 0, scale 100 ("scale" sets both), rotation 0, opacity 100,
// anchor 0. Unknown field names are refused, so a misspelt field is not silently dropped.
// Every check of animFileProblem is applied too. Messages count compositions, layers and
// keys from 1, as the source lists them.
#pragma once

#include <string>

#include "engine/render/anim_file.h"
#include "tools/pack/lua_source.h"

namespace dvpack {

/// The records of the animation table `root`, which becomes the archive member `member`;
/// throws std::runtime_error naming the file and the field (for an anchor, the member,
/// composition, layer and key) when the table cannot become an animation file.
AnimFile animFileFromLua(const LuaTable& root, const std::string& member);

/// Runs the Lua text `chunk` as the source file `chunkName` of the member `member` and
/// converts the table it returns.
AnimFile animFileFromLuaText(const std::string& chunk, const std::string& chunkName, const std::string& member);

} // namespace dvpack

// The animation source kind: "*.anim.lua" becomes the compiled animation "*.bin" beside it.
// The file returns one table; animFileFromLua turns it into the AnimFile records that
// writeAnimFile stores.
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
//             sourceX = 0, sourceY = 0,  -- rectangle in the image; -1: each key's anchor
//             width = 16, height = 16,
//             keys = { { frame = 0, x = 32, y = 32, z = 0, scaleX = 100, scaleY = 100,
//                        rotation = 0, opacity = 100, anchorX = 8, anchorY = 8 } } } } } }
//
// Key fields default to position 0, scale 100 ("scale" sets both), rotation 0, opacity 100,
// anchor 0. Unknown field names are refused, so a misspelt field is not silently dropped.
// Every check of animFileProblem is applied too.
#pragma once

#include <string>

#include "engine/render/anim_file.h"
#include "tools/pack/lua_source.h"

namespace dvpack {

/// The records of the animation table `root`; throws std::runtime_error naming the file and
/// the field when the table cannot become an animation file.
AnimFile animFileFromLua(const LuaTable& root);

/// Runs the Lua text `chunk` as the source file `chunkName` and converts the table it returns.
AnimFile animFileFromLuaText(const std::string& chunk, const std::string& chunkName);

} // namespace dvpack

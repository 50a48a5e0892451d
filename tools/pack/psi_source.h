// The source kind of particle definitions: "<name>.psi.lua" becomes the particle definition
// "<name>.psi". The source returns one table; every field is optional (missing means 0, off
// or no chunk), angles are radians, colours run 0 to 1:
//
//   return {
//     emission = 40,               -- particles per time unit (an integer)
//     lifetime = -1,               -- system lifetime in time units; -1 endless
//     life = { 0.5, 1.2 },         -- particle life minimum, maximum
//     direction = math.pi / 2,     -- pi / 2 points along +x, 0 along +y (up)
//     spread = 0.4, relative = false,
//     speed = { min, max }, gravity = { min, max },
//     radial = { min, max }, tangential = { min, max },
//     size = { start, finish, variation }, spin = { start, finish, variation },
//     colorStart = { r, g, b, a }, colorEnd = { r, g, b, a },
//     colorVariation = 0, alphaVariation = 0,
//     additive = true,             -- tag 0 (written only when true)
//     location = { x, y },         -- tag 1
//     clip = { { x, y, z }, ... }, -- tag 3, at least 3 points to clip
//     path = { { x, y, z }, ... }, -- tag 4, kept by the game, unused
//     pathStepTime = 0, pathMode = 0, -- tag 5 when either is given
//   }
//
// Unknown field names and lists of the wrong length are refused.
#pragma once

#include "tools/pack/lua_source.h"
#include "world/particles/particle_system.h"

namespace dvpack {

/// The particle file a source table describes; throws std::runtime_error naming the field.
HGE::ParticleFile particleFileFromLua(const LuaTable& table);

} // namespace dvpack

// Drawing an image source ("<name>.png.lua") at a size of the caller's choosing.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/types.h"

namespace dvpack {

/// The PNG of the image source `file` drawn on a `width` × `height` canvas in place of the
/// size it names; throws std::runtime_error for a size outside 1 to 4096 or a bad source.
std::vector<u8> drawImageSourceAt(const std::filesystem::path& file, u32 width, u32 height);

} // namespace dvpack

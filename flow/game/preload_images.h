// The images every game context keeps loaded while it lives, so that none of them is decoded
// in the middle of a level: achievement icons, item help pictures and sparkles, menu
// pictures, particle textures and the freeze sheet. A path without an extension names a
// ".png" member like one with it (the texture table drops a four-character extension), so
// both forms name the same kind of member.
#pragma once

#include <vector>

#include "engine/render/texture.h"

/// The number of image paths in the list.
inline constexpr int kPreloadImageCount = 69;

/// The image paths, then "" (the end of the list).
extern const char* const preloadImagePaths[kPreloadImageCount + 1];

/// A texture handle for every path of the list up to its first empty entry, in list order.
std::vector<TexturePtr> preloadImages();

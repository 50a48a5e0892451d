// Writes level files: the fourteen sections of a LevelData and its trailer, in the layout that
// LevelFile::read takes back (raw little-endian numbers, aligned string records, the
// alignment steps after sections 3, 5, 8, 12 and 13 and after each mesh's triangles and
// layer lists). The packer and the tests build their levels with it.
#pragma once

#include <vector>

#include "engine/core/types.h"
#include "world/level/level_file.h"

/// The level file bytes of `level`.
std::vector<u8> writeLevel(const LevelData& level);

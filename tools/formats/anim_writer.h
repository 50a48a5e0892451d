// Writes compiled animation files, the mirror of AnimFile::read: little-endian raw records,
// string records for names, every record on a multiple of 4. animFileProblem checks the
// invariants the player relies on, so the packer refuses a source that would play wrongly.
#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/anim_file.h"

/// The value the packer leaves in a layer's unused9 word when its source says that the
/// layer's pivot lies outside its picture on purpose (the game does not read the word), so a
/// check of the packed file knows which layers may keep their anchors outside.
inline constexpr s16 kAnimLayerAnchorOutside = 1;

/// The file's bytes as AnimFile::read takes them back.
std::vector<u8> writeAnimFile(const AnimFile& file);

/// Why the player would misplay `file`, or "" when it keeps every invariant: at least one
/// composition, each with a positive frame rate and a layer 0 with keys; keys in ascending
/// frame order from frame 0 up; a key for every layer that draws; sources in range; each
/// parent earlier in its composition than its child, with at least as many keys.
std::string animFileProblem(const AnimFile& file);

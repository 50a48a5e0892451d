// Decoding pictures ahead of the step that loads them. A step that knows which pictures the
// next one will load reads their members from the archive now, and a worker thread decodes
// them while the loop waits for that step; getTexture then finds the pixels ready and only
// uploads them. Everything the worker touches is its own: the member bytes, read here on the
// main thread into buffers of the batch (none is the getFileData buffer, which the next read
// frees), and the decoded images it writes. It touches no GL and no game state, and it is
// joined before any of its pixels are used. The rest of the texture table, this file's own
// calls included, stays on the main thread.
#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/png_image.h"

/// Starts decoding the pictures `names` (image names as getTexture takes them) on a worker
/// thread. Pictures the table holds uploaded already and members the archive lacks are left
/// out. A batch decoded ahead before and not used up is dropped first.
void decodeTexturesAhead(const std::vector<std::string>& names);

/// The image of `name` (cut as the table keys it) when it was decoded ahead from exactly the
/// member bytes `data`, `size` that the caller read: waits for the worker, then moves the image
/// (decoded or abandoned, as decodePngImage leaves it) into `out` and says true. False when
/// there is none or the bytes differ; `out` is then untouched.
bool takeDecodedAhead(const std::string& name, const u8* data, u64 size, DecodedImage& out);

/// Waits for the worker and drops every picture decoded ahead and not taken.
void dropDecodedAhead();

/// The number of pictures of the current batch not taken yet (tests).
size_t decodedAheadCount();

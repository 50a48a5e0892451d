// Writers of the text store's files: one language's text file (a big-endian u16 count, then
// per text a big-endian u16 length counting the terminating 0, the bytes and the 0) and the
// id table (u32 little-endian count, ascending u32 hashes, u16 indices, all little-endian).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/types.h"

/// The text file holding `texts` in index order; throws std::runtime_error for more than
/// 65535 texts, a text of 65535 bytes or more, or a text holding a 0 byte.
std::vector<u8> writeTextFile(const std::vector<std::string>& texts);

/// One id of the id table and the index of its text.
struct TextId {
    std::string id;
    u16 index = 0;
};

/// The id table of `ids`, sorted by hash. Throws std::runtime_error naming both ids when two
/// ids share a djb2 hash (the table could find only one of them).
std::vector<u8> writeTextIdTable(const std::vector<TextId>& ids);

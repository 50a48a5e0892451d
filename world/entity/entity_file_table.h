// "game/data/compress/xml_bin/entity_file.bin": a table of entity ids and names that the
// registry reads once at start-up (a missing or short file stops the start) and then drops;
// nothing uses its contents. Layout: u32 count, then count records of u32 id and a string
// record name; integers little-endian, read as raw blocks.
#pragma once

#include <string>

#include "engine/assets/reader.h"
#include "engine/core/area_array.h"
#include "engine/core/types.h"

inline constexpr const char* kEntityFilePath = "game/data/compress/xml_bin/entity_file.bin";

struct EntityFileRecord {
    u32 id = 0;
    std::string name;
};

/// The table in memory.
using EntityFileTable = AreaArray<EntityFileRecord>;

/// Reads the whole table. Throws FS::kDataDoesNotExist when the bytes run out or the count
/// could not fit in them, FS::kInvalidData for a zero-length name record.
void readEntityFileTable(FS::Reader& reader, EntityFileTable& table);

// Writes "entity_file.bin", the table of entity ids and names that the registry reads at
// start-up: u32 count, then per record a u32 id and a string record, all little-endian.
#pragma once

#include <vector>

#include "engine/core/types.h"
#include "world/entity/entity_file_table.h"

/// The file's bytes as readEntityFileTable takes them back.
std::vector<u8> writeEntityFile(const EntityFileTable& table);

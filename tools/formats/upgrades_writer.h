// Writes "upgrades.bin", the upgrade shop's table: u32 count, then per upgrade a u32 id, a
// u32 level count and its levels (i32 cost, three f32 values), all little-endian raw fields.
#pragma once

#include <vector>

#include "engine/core/area_array.h"
#include "engine/core/types.h"
#include "flow/menu/upgrade_table.h"

/// The file's bytes as UpgradeTable::read takes them back.
std::vector<u8> writeUpgradeTable(const AreaArray<UpgradeRecord>& records);

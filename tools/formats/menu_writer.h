// Writes compiled menu files: a MenuDescription in the layout MenuDescription::read takes
// back (raw little-endian numbers, aligned string records, the record order of the file).
// The packer builds the game's menus with it and the tests build their fixtures with it.
// The per-record writers are public so tests can assemble single records.
#pragma once

#include <vector>

#include "engine/core/types.h"
#include "flow/menu/menu_description.h"

class ByteWriter;

/// The menu file bytes of `menu`.
std::vector<u8> writeMenu(const MenuDescription& menu);

/// One list of action records: count, then each record.
void writeMenuActionList(ByteWriter& w, const MenuActionList& list);
void writeMenuSpriteRecord(ByteWriter& w, const MenuSpriteRecord& record);
void writeMenuTextRecord(ByteWriter& w, const MenuTextRecord& record);
void writeMenuButtonRecord(ByteWriter& w, const MenuButtonRecord& record);

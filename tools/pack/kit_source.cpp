// Kits ("*.kit.lua", in content/kits/) are Lua modules that other sources load with
// kit("name"): shared drawing, layout and synthesis code. They are not game data, so this
// kind packs nothing for them.
#include "tools/pack/source_kind.h"

namespace {

void compileKit(const dvpack::Source&, std::vector<dvpack::Member>&) {}

} // namespace

DVPACK_SOURCE_KIND(kit, ".kit.lua", "", compileKit);

// The context indices that the packed contexts.lua answers with a level of their own, and the
// levels themselves, for the tests that walk the demo's content. Header-only; the caller
// points the archive at the packed data.bin first.
#pragma once

#include <map>
#include <string>

#include "engine/assets/reader.h"
#include "script/ilua_dv_context.h"
#include "tests/script/fake_game.h"
#include "world/level/level_file.h"

namespace democontent {

/// What setupTransition answered for one index.
struct ContextLevel {
    std::string mapPath;
    std::string dropsPath;
    std::string loadIndex;
};

/// The survival arenas are 2 to 6; the winter campaign starts at 101.
inline bool isSurvival(int index) { return index >= 2 && index <= 6; }
inline bool isWinter(int index) { return index > 100; }

/// Index 1 (the title level) and every index from 0 to 199 whose level differs from the
/// title's: an index contexts.lua does not know falls back to the title level.
inline std::map<int, ContextLevel> answeredContexts() {
    iLua_DV_Context script;
    script.open();
    std::map<int, ContextLevel> out;
    if (script.loadFile(script.state(), "game/data/luascripts/contexts.lua") != 0) return out;
    scripttest::FakeContainer titleLevel;
    if (!script.setupTransition(1, titleLevel)) return out;
    const std::string title = titleLevel.mapPath;
    out[1] = {titleLevel.mapPath, titleLevel.mapDropRatePath, titleLevel.loadIndex};
    for (int index = 0; index < 200; ++index) {
        scripttest::FakeContainer c;
        if (index == 1 || !script.setupTransition(index, c) || c.mapPath == title) continue;
        out[index] = {c.mapPath, c.mapDropRatePath, c.loadIndex};
    }
    return out;
}

/// The packed level at `path` (the reader throws when it is missing or short).
inline LevelData readLevel(const std::string& path) {
    LevelData level;
    FS::ReaderFile reader(path.c_str());
    LevelFile::read(reader, level);
    return level;
}

} // namespace democontent

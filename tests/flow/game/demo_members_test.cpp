// Every member the game opens by its path, in the demo's packed data.bin: one table of path
// and kind (with, for animations, the compositions and layers the game reads by number),
// widened by the lists the game itself holds (the preloaded images, the enemy types' three
// animations, the fonts, the six languages, the menus its code opens), by the icon
// achievements.lua gives each achievement and by what contexts.lua answers for each context
// index (level, level script, loading picture, and every texture, animation, effect, script
// and music the level names). Each member is read with the game's own reader for its kind,
// an animation with the pictures its layers are cut from; the test prints the whole list and
// names each member that is missing or does not read.
#include <gtest/gtest.h>

#include <SFML/Audio/Music.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/localization_manager.h"
#include "engine/audio/sound_manager.h"
#include "engine/render/raster_font.h"
#include "engine/render/texture.h"
#include "flow/game/context_container.h"
#include "flow/game/context_manager.h"
#include "flow/game/preload_images.h"
#include "flow/menu/menu_description.h"
#include "flow/menu/upgrade_table.h"
#include "script/ilua_dv_achievement.h"
#include "script/ilua_dv_context.h"
#include "script/lua_script.h"
#include "tests/support/achievement_names.h"
#include "tests/support/packed_archive_test.h"
#include "tools/formats/anim_writer.h"
#include "world/entity/entity_file_table.h"
#include "world/level/level_file.h"
#include "world/particles/particle_system.h"

namespace {

// A new kind needs three things together: an entry here, its word at the same position in
// `kindName`, and a case in `DemoMembers::check`.
enum class Kind { Png, Wav, Ogg, Anim, Psi, Lua, Texts, Font, Level, Menu, Entities, Upgrades };

// The enumerator's value is the index into the array, so the names must stand in the order of
// `Kind`; for example `Kind::Psi` is 4 and picks "psi". The index is not range-checked.
const char* kindName(Kind k) {
    static const char* const names[] = {"png",   "wav",  "ogg",   "anim", "psi",      "lua",
                                        "texts", "font", "level", "menu", "entities", "upgrades"};
    return names[static_cast<int>(k)];
}

// What the game reads of an animation file by number: how many compositions (exactly, or at
// least when `atLeast`), whether each plays once ('O') or loops ('L') or either ('.'), a last
// '*' repeating the character before it over the rest, and the fewest layers in each.
struct AnimShape {
    // The defaults ask for very little: one composition or more, each playing once or looping,
    // with at least one layer. Animations that only a level names are checked against exactly
    // this.
    int compositions = 1;
    bool atLeast = true;
    // Matched by position in `animMatches`. Without a last '*', the compositions beyond the end of
    // the string may play either way, so "LOOL" binds compositions 0 to 3 and leaves a fifth one
    // free.
    const char* plays = ".*";
    int minLayers = 1;
};

struct Member {
    std::string path;
    Kind kind;
    // Only `check` for `Kind::Anim` looks at this. Rows of the other kinds leave it out and carry
    // the defaults unused.
    AnimShape anim{};
};

// Each folder ends in a slash because the paths are built by plain concatenation. `levelMembers`
// also compares script paths with `kLuaFolder` exactly, slash included.
const std::string kXml = "game/data/compress/xml_bin/";
const std::string kSounds = "game/data/audio/sounds/";
const std::string kLuaFolder = "game/data/luascripts/";

// `atLeast` is false in these four shapes, so the count must match exactly: a file with 17
// compositions fails just as one with 15 does.
const AnimShape kFacingsOnce{16, false, "O*", 1};
const AnimShape kFacingsLoop{16, false, "L*", 1};
const AnimShape kRowsOnce{8, false, "O*", 1};
const AnimShape kRowsLoop{8, false, "L*", 1};
const AnimShape kPlaysOnce{1, true, "O*", 1};
// "O" has no '*', so only composition 0 must play once. The layer minimum still holds for every
// composition in the file: 11 layers are needed for index 10 to exist.
const AnimShape kRing{1, true, "O", 11};     // the reach is keyed on layer 10
const AnimShape kShotRows{1, true, ".*", 4}; // normal, acid, clone, bounce

// The members named by their full path.
std::vector<Member> namedMembers() {
    // These rows are fixed text, and the animations among them carry the strict shapes. The test
    // puts this list first, and that order matters when a level names the same file again.
    std::vector<Member> m;
    for (const char* s : {"SW_clod",
                          "SW_clod_pickup",
                          "SW_glove",
                          "SW_glove_pickup",
                          "SW_mind",
                          "SW_mind_pickup",
                          "achievement_01",
                          "acid_modifier_01",
                          "bounce_modifier_01",
                          "bullet_hit",
                          "bullet_ricochet",
                          "bullet_ricochet_spawn",
                          "clear_level_01",
                          "clone_modifier_01",
                          "coilgun_01",
                          "crossbow_fire_01",
                          "door_open",
                          "electrozombie_death",
                          "fast_zombie_blowup",
                          "fast_zombie_run",
                          "flame_thrower",
                          "fortunetelling_Machine_destroyed",
                          "ghost_attack",
                          "ghost_death",
                          "ghoul_death",
                          "golem_attack",
                          "golem_death",
                          "golem_transform",
                          "grenade_explode_01",
                          "grenade_launcher_01",
                          "ice_ghoul_death",
                          "ice_ray",
                          "mice_attack",
                          "mice_death",
                          "mime_death",
                          "pickup_gun_01",
                          "pickup_money_01",
                          "pickup_potion_01",
                          "shadow_attack",
                          "shadow_death",
                          "spawn_kill",
                          "steam_machine_gun_01",
                          "vorar_death",
                          "wolf_attack",
                          "wolf_death",
                          "zombie_attack",
                          "zombie_death",
                          "zombie_death2"})
        m.push_back({kSounds + s + ".wav", Kind::Wav});
    m.push_back({"game/data/audio/music/winter.ogg", Kind::Ogg});

    // Each gun needs a pair with opposite play modes: the fire animation must stop by itself, the
    // idle one must loop. Both need exactly 16 compositions.
    for (const char* gun : {"crossbow", "machinegun", "coilgun", "launcher", "flamethrower", "icegun"}) {
        m.push_back({kXml + gun + "_fire.bin", Kind::Anim, kFacingsOnce});
        m.push_back({kXml + gun + "_idle.bin", Kind::Anim, kFacingsLoop});
    }
    // Both heroes need the same set: one lower body and two upper-body poses that loop, and a
    // death that plays once.
    for (const char* hero : {"mainchar", "mariewinter"}) {
        for (const char* part : {"_walk_lower", "_walk_upper_heavypose", "_walk_upper_riflepose"})
            m.push_back({kXml + hero + part + ".bin", Kind::Anim, kFacingsLoop});
        m.push_back({kXml + hero + "_death.bin", Kind::Anim, kFacingsOnce});
    }
    for (const char* shot : {"bullet", "coilgun", "crossbow", "grenade", "grenadenail"})
        m.push_back({kXml + "weapon_projectiles_" + shot + ".bin", Kind::Anim, kShotRows});
    m.push_back({kXml + "explosions.bin", Kind::Anim, kPlaysOnce});
    m.push_back({kXml + "explosions_big.bin", Kind::Anim, kPlaysOnce});
    m.push_back({kXml + "explosions_ring.bin", Kind::Anim, kRing});
    m.push_back({kXml + "explosions_special_skullcap.bin", Kind::Anim, kRing});
    m.push_back({kXml + "freezeshatter.bin", Kind::Anim, kRowsOnce});
    m.push_back({kXml + "fastzombiedeath.bin", Kind::Anim, kRowsOnce});
    m.push_back({kXml + "golemsplit.bin", Kind::Anim, kPlaysOnce});
    m.push_back({kXml + "hud.bin", Kind::Anim});
    // The string follows the order of the states: composition 0 loops, 1 and 2 play once, 3 loops.
    // Reordering the compositions in the file would fail here although their count stays 4.
    m.push_back({kXml + "hudSpecial.bin", Kind::Anim, {4, true, "LOOL", 1}}); // ready, arriving, used, pressed
    // Compositions are numbered from 0, so pickup id 18 needs at least 19 of them. A pickup with a
    // higher id needs this number raised.
    m.push_back({kXml + "items.bin", Kind::Anim, {19, true, ".*", 1}});       // one per pickup id
    // At least one composition is wanted, and the first must play once; later ones may do either.
    m.push_back({kXml + "pickup.bin", Kind::Anim, {1, true, "O", 1}});
    m.push_back({kXml + "loading.bin", Kind::Anim});
    m.push_back({kXml + "entity_file.bin", Kind::Entities});
    m.push_back({kXml + "upgrades.bin", Kind::Upgrades});

    for (const char* p : {"Characters/blood_set2",
                          "Characters/freeze_spritesheet",
                          "cursor/cursor",
                          "effects/lightning/icebeam",
                          "effects/lightning/lightning",
                          "hud/main/hud_special_clodhopper",
                          "hud/main/hud_special_glove",
                          "hud/main/hud_special_skullcap",
                          "items/item_help_acid",
                          "items/item_help_boot",
                          "items/item_help_coil",
                          "items/item_help_electro",
                          "items/item_help_flamethrower",
                          "items/item_help_grenade",
                          "items/item_help_icegun",
                          "items/item_help_life",
                          "items/item_help_machine",
                          "items/item_help_mind",
                          "items/item_help_money",
                          "items/item_help_purple",
                          "items/item_help_water",
                          "menus/StartScreen",
                          "menus/menu_header",
                          "menus/checkbox_active",
                          "menus/checkbox_deactive",
                          "menus/large_button_dep",
                          "menus/large_button_pre",
                          "menus/small_button_dep",
                          "menus/small_button_pre",
                          "menus/menu_popup",
                          "particles/flameparticle",
                          "particles/ice_blast",
                          "particles/ice_mist",
                          "particles/lightning_particle",
                          "particles/particle",
                          "particles/particle15",
                          "particles/particle5",
                          "particles/particle_East",
                          "particles/particle_North",
                          "particles/particle_South",
                          "particles/particle_West",
                          "particles/particle_shards_spin",
                          "particles/particle_t",
                          "weapon_projectiles/wpn_coil_nail",
                          "weapon_projectiles/wpn_crossbow_bolt",
                          "weapon_projectiles/wpn_grenade_ball",
                          "weapon_projectiles/wpn_grenade_nail",
                          "weapon_projectiles/wpn_gun_bullet"})
        m.push_back({std::string("game/data/images/") + p + ".png", Kind::Png});
    m.push_back({"game/icon.png", Kind::Png});

    for (const char* p : {"bloodNoColour", "charm", "flamethrower", "icebeam_hit", "icebeam_mist", "icyfeet",
                          "lightning", "on_fire", "on_fire_longer", "portal", "smoke", "snow", "spawn_hit"})
        m.push_back({std::string("game/data/particles/") + p + ".psi", Kind::Psi});

    // Scripts that transitions and spawn points name are gathered from the levels in
    // `levelMembers`; these three are asked for whether a level names them or not.
    for (const char* s : {"contexts", "achievements", "werewolf_spawnpoint05"})
        m.push_back({std::string("game/data/luascripts/") + s + ".lua", Kind::Lua});
    return m;
}

// The members the game's own lists name: each enemy type's death, attack and walk, the
// preloaded images, the fonts, the languages and the menus its code opens.
std::vector<Member> listedMembers() {
    // The lists here are partly the game's own, such as `preloadImagePaths`, and partly typed out.
    // A new enemy type or a menu opened from code has to be added by hand.
    std::vector<Member> m;
    for (const char* type :
         {"zombie", "werewolf", "mime", "shadow", "ghoul", "rat", "fortune", "vorar", "shadowlucas", "electrozombie",
          "fastzombie", "iceghoul", "ghost", "golem", "lucasorb", "snowtrail", "icerat", "winterwolf"}) {
        // Death and attack must play once and the walk must loop, each with exactly 8
        // compositions. A type that lacks one of the three files shows up as its own missing row.
        m.push_back({kXml + type + "death.bin", Kind::Anim, kRowsOnce});
        m.push_back({kXml + type + "attack.bin", Kind::Anim, kRowsOnce});
        m.push_back({kXml + type + "walk.bin", Kind::Anim, kRowsLoop});
    }
    // The list ends at an empty string, not at a null pointer: the loop reads the first character
    // of each entry and stops when it is zero. Without that last entry it would run past the end
    // of the array.
    for (int i = 0; *preloadImagePaths[i]; ++i) m.push_back({cutTextureName(preloadImagePaths[i]) + ".png", Kind::Png});
    for (const char* font : {"font_main_white", "font_small_red", "font_number_yellow"}) {
        // A font gives two rows: its picture, and a path without extension. `check` adds ".font"
        // and ".alphabet" to the second, so it stands for two files.
        m.push_back({std::string("game/data/images/font/") + font + ".png", Kind::Png});
        m.push_back({std::string("game/data/images/font/") + font, Kind::Font});
    }
    // The id file and the language files share one kind. `check` tells them apart by "master" in
    // the path, so renaming this file would change what is tested.
    m.push_back({"game/data/text/master_text_ids.bin", Kind::Texts});
    for (int language = 0; language < 6; ++language)
        m.push_back({std::string("game/data/text/") + languageCode(language) + ".utf8", Kind::Texts});
    for (const char* menu : {"splash_screen",
                             "main_menu",
                             "survival_menu",
                             "profile_menu",
                             "options_menu",
                             "highscores",
                             "ingame_options_menu",
                             "help_screen_1",
                             "help_screen_2",
                             "help_screen_3",
                             "help_screen_4",
                             "ingame_help_screen_1",
                             "upgrade_menu_1",
                             "upgrade_menu_2",
                             "upgrade_menu_3",
                             "winter_upgrade_menu_1",
                             "achievement_menu",
                             "achievement_menu2",
                             "achievement_menu3",
                             "achievement_menu4",
                             "achievement_menu5",
                             "ingame_achievement_menu",
                             "ingame_achievement_menu2",
                             "ingame_achievement_menu3",
                             "ingame_achievement_menu4",
                             "ingame_achievement_menu5",
                             "in_game_menu",
                             "ingame_start_screen",
                             "empty_menu",
                             "credits_menu",
                             "credits",
                             "player_lose",
                             "map_menu",
                             "winter_map_menu",
                             "dialog_winter_12B"})
        m.push_back({kXml + menu + ".bin", Kind::Menu});
    return m;
}

// The icon achievements.lua gives each achievement it declares, shown by the unlock popup.
std::vector<Member> achievementIcons() {
    // Works in two passes over the same script: its text gives the names of the declared
    // achievements, then the running script is asked for the details of each. Neither source is
    // enough alone.
    std::vector<Member> m;
    iLua_DV_Achievement script;
    script.open();
    // An empty list is returned instead of a failure, since the script has a row of its own in
    // `namedMembers`.
    if (script.loadFile(script.state(), "game/data/luascripts/achievements.lua") != 0) return m;
    u32 size = 0;
    // The buffer from `readArchiveFile` belongs to the caller and is an array, hence `u8[]`, which
    // frees it with `delete[]`. The size is passed on below because nothing here relies on a
    // terminating zero.
    std::unique_ptr<u8[]> text(readArchiveFile("game/data/luascripts/achievements.lua", size));
    if (!text) return m;
    for (const std::string& name :
         declaredAchievementNames(std::string(reinterpret_cast<const char*>(text.get()), size))) {
        const std::unique_ptr<AchievementInfo> info = script.getAchievementInfo(name);
        // A single space is how an achievement without a picture shows up. The failure is recorded
        // without stopping, and the condition is repeated below so that neither a null `info` nor
        // a blank name becomes a row.
        EXPECT_TRUE(info && info->image != " ") << "achievement \"" << name << "\" has no icon";
        if (info && info->image != " ") m.push_back({cutTextureName(info->image.c_str()) + ".png", Kind::Png});
    }
    return m;
}

// A member a level names, by the kind its path ends in; a bare name is a texture.
Member levelNamed(const std::string& path) {
    // The path must be longer than the ending. That rules out a bare ".bin" and keeps the unsigned
    // subtraction from wrapping around when the path is shorter than the ending.
    auto endsWith = [&](const char* end) {
        const std::string e = end;
        return path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    // The level says nothing about the shape it wants, so the animation gets the default
    // `AnimShape`. A stricter row for the same path counts only if it comes earlier in the test's
    // list.
    if (endsWith(".bin")) return {path, Kind::Anim};
    if (endsWith(".png")) return {path, Kind::Png};
    if (endsWith(".psi")) return {path, Kind::Psi};
    if (endsWith(".lua")) return {path, Kind::Lua};
    if (endsWith(".wav")) return {path, Kind::Wav};
    // Reached by every name without a known ending, so a path with a mistyped extension is looked
    // up as a picture and reported under that name.
    return {cutTextureName(path.c_str()) + ".png", Kind::Png};
}

// What a level names by path: its textures, animations, particle effects, spawn and exit
// scripts and its music.
void levelMembers(const std::string& map, std::vector<Member>& m) {
    // Appends to `m` and leaves what is already there. Repeated names are not filtered here; a
    // texture used by ten meshes gives ten rows, and the test's `seen` set reduces them to one.
    LevelData level;
    // Nothing is added from a level that throws while reading, not even the records read before
    // the error. Letting the exception through would end the test before any row was printed.
    try {
        FS::ReaderFile reader(map.c_str());
        LevelFile::read(reader, level);
    } catch (...) {
        return; // the level's own row reports it
    }
    // Both an empty string and a single space mean that the record names nothing; without this
    // filter each would become a row for a picture that cannot exist.
    auto add = [&](const std::string& path) {
        if (!path.empty() && path != " ") m.push_back(levelNamed(path));
    };
    for (const LevelMeshRecord& r : level.meshes) add(r.name);
    for (const LevelObjectRecord& r : level.objects) {
        add(r.spritePath);
        add(r.effectPath);
        add(r.effectTexturePath);
    }
    for (const TransitionRecord& r : level.transitions) {
        add(r.spritePath);
        // The bare folder (no script) and the cage load nothing.
        if (r.scriptPath != kLuaFolder && r.scriptPath != kLuaFolder + "cage") add(r.scriptPath);
    }
    for (const MessageTriggerRecord& r : level.messageTriggers) add(r.picturePath);
    for (const DialogTriggerRecord& r : level.dialogTriggers) add(r.spritePath);
    for (const SpawnPointRecord& r : level.spawnPoints) {
        // The spawn point's name goes through `levelNamed` like the others, so its ending decides
        // the kind: a bare one is looked up as a picture.
        add(r.name);
        add(r.scriptPath);
    }
    for (const DecorationRecord& r : level.decorations) add(r.animationPath);
    for (const EffectRecord& r : level.effects) {
        add(r.particlePath);
        add(r.texturePath);
    }
    std::string music;
    // The level's music name is not a path, so `musicFilePath` has to turn it into one. If it
    // cannot, there is no path to make a row of, and the failure is recorded here with the level's
    // name; the rest of the level's members stay in the list.
    if (musicFilePath(level.trailer.musicName, music)) m.push_back({music, Kind::Ogg});
    else ADD_FAILURE() << map << " names no music file: \"" << level.trailer.musicName << "\"";
}

// What contexts.lua answers for each context index it knows: the level, its drop script, its
// loading picture and what the level names.
std::vector<Member> contextMembers(std::vector<int>& indices) {
    // Fills two results: the rows, and in `indices` the context numbers that were answered, in
    // ascending order. The test uses the second to notice a campaign that has vanished, which
    // would otherwise only make the list shorter.
    std::vector<Member> m;
    iLua_DV_Context script;
    script.open();
    if (script.loadFile(script.state(), "game/data/luascripts/contexts.lua") != 0) return m;
    std::set<std::string> levels;
    // The script is probed number by number, and a false answer means that the index is not in
    // use, which is no error. A context numbered above 200 would go unnoticed until this bound is
    // raised.
    for (int index = 1; index <= 200; ++index) {
        ContextContainer container;
        if (!script.setupTransition(index, container)) continue;
        indices.push_back(index);
        m.push_back({container.mapPath, Kind::Level});
        m.push_back({container.mapDropRatePath, Kind::Lua});
        m.push_back({kLoadingPhotoPrefix + container.loadIndex + ".png", Kind::Png});
        for (const std::string& photo : container.loadIndexHistory)
            m.push_back({kLoadingPhotoPrefix + photo + ".png", Kind::Png});
        // `insert(...).second` is true only the first time, so a level shared by several contexts
        // is read once for its names. Its scripts and loading pictures are still added for each
        // context above.
        if (levels.insert(container.mapPath).second) levelMembers(container.mapPath, m);
    }
    return m;
}

// `why` is written only when the result is false. The checks run from the whole file to the single
// composition, and the first mismatch ends them, so a file with several problems reports one at a
// time.
bool animMatches(const AnimFile& f, const AnimShape& shape, std::string& why) {
    const int count = static_cast<int>(f.compositions.count());
    // With `kFacingsOnce`, 15 compositions give "15 compositions, wants 16". With `kShotRows` one
    // is enough and more are accepted.
    if (shape.atLeast ? count < shape.compositions : count != shape.compositions) {
        why = std::to_string(count) + " compositions, wants " + (shape.atLeast ? "at least " : "") +
              std::to_string(shape.compositions);
        return false;
    }
    const std::string problem = animFileProblem(f);
    if (!problem.empty()) {
        why = problem;
        return false;
    }
    const std::string plays = shape.plays;
    for (int c = 0; c < count; ++c) {
        // For "O*", composition 0 takes 'O' directly; composition 1 meets the '*' and composition
        // 2 is past the end, so both take the character before the '*', again 'O'. For "O" alone,
        // composition 1 finds no '*' and keeps '.', which accepts both modes.
        char want = '.';
        if (c < static_cast<int>(plays.size()) && plays[c] != '*') want = plays[c];
        else if (!plays.empty() && plays.back() == '*' && plays.size() >= 2) want = plays[plays.size() - 2];
        // A negative `loop` marks a composition that plays once; zero is a valid loop value and
        // counts as looping.
        const bool once = f.compositions[c].loop < 0;
        if ((want == 'O' && !once) || (want == 'L' && once)) {
            why = "composition " + std::to_string(c) + (once ? " plays once" : " loops");
            return false;
        }
        if (static_cast<int>(f.compositions[c].layers.count()) < shape.minLayers) {
            why = "composition " + std::to_string(c) + " has " + std::to_string(f.compositions[c].layers.count()) +
                  " layers, wants " + std::to_string(shape.minLayers);
            return false;
        }
    }
    return true;
}

class DemoMembers : public PackedArchiveTest {
protected:
    void TearDown() override {
        // Comes before the base class's teardown, so the manager's shared instance is already gone
        // when the base class cleans up.
        LocalizationManager::deleteInstance();
        PackedArchiveTest::TearDown();
    }

    /// Reads `m` with the game's reader for its kind; empty when it reads as the game wants.
    static std::string check(const Member& m) {
        // Each failure becomes a text instead of an assertion, so one bad member does not keep the
        // rest from being checked. The test compares the word "missing" literally to count absent
        // files; changing it here alone would leave that count at zero.
        u32 size = 0;
        // Only fonts are listed without their extension. For the other kinds the listed path is
        // the archive name itself.
        const std::string bytesPath = m.kind == Kind::Font ? m.path + ".font" : m.path;
        // Fetched for every kind, even those that open the file again by path below, so that
        // absence is reported as "missing" in the same way for all of them.
        auto data = member(bytesPath, size);
        if (!data) return "missing";
        try {
            switch (m.kind) {
            case Kind::Png: {
                DecodedImage image;
                if (!decodePngImage(data.get(), size, image) || image.width <= 0) return "does not decode";
                return "";
            }
            case Kind::Wav: return isPlayableWav(data.get(), size) ? "" : "not a playable PCM WAV";
            case Kind::Ogg: {
                sf::Music music;
                // SFML streams from this memory and does not copy it, so the bytes must outlive
                // the `sf::Music`. They do: `data` belongs to the enclosing function, while
                // `music` ends with this block.
                if (!music.openFromMemory(data.get(), size)) return "does not open as music";
                return music.getDuration().asSeconds() > 0.5f ? "" : "shorter than half a second";
            }
            case Kind::Anim: {
                AnimFile f;
                FS::ReaderFile reader(m.path.c_str());
                AnimFile::read(reader, f);
                std::string why;
                if (!animMatches(f, m.anim, why)) return why;
                // The pictures its layers are cut from.
                for (const NamedValue& source : f.sources) {
                    u32 pictureSize = 0;
                    DecodedImage picture;
                    auto bytes = member(cutTextureName(source.name.c_str()) + ".png", pictureSize);
                    if (!bytes || !decodePngImage(bytes.get(), pictureSize, picture))
                        return "its picture " + source.name + " is missing or does not decode";
                }
                return "";
            }
            case Kind::Psi: {
                HGE::ParticleFile f;
                // Only `Whole` passes; any other result of the reader, including a partial one, is
                // a failure.
                return HGE::readParticleFile(data.get(), size, f) == HGE::ParticleFileRead::Whole
                           ? ""
                           : "does not read whole";
            }
            case Kind::Lua: {
                // Every script gets a fresh object, so globals left by one file cannot make the
                // next one appear to run.
                LuaScriptIphone_DV script;
                script.open();
                const int failed = script.loadFile(script.state(), m.path.c_str());
                if (failed) script.reportError();
                return failed ? "does not run" : "";
            }
            case Kind::Texts: {
                for (int language = 0; language < 6; ++language) {
                    const std::string code = languageCode(language);
                    // A language row matches only its own code, so "game/data/text/" plus code
                    // plus ".utf8" loads one language. The master row contains "master" and skips
                    // nothing, so it loads all six. The leading slash stops a code from matching
                    // the tail of a longer file name.
                    if (m.path.find("/" + code + ".utf8") == std::string::npos &&
                        m.path.find("master") == std::string::npos)
                        continue;
                    // A new store for each language keeps the texts of the previous one out of the
                    // count.
                    LocalizationManager store;
                    store.loadLanguage(language);
                    if (store.getTextCount() == 0) return "no texts in " + code;
                }
                return "";
            }
            case Kind::Font: {
                u32 alphabetSize = 0;
                // The two files of a font are useless apart. Absence of the ".font" file was
                // reported above as "missing"; absence of its partner gets its own message and is
                // not part of the missing count.
                auto alphabet = member(m.path + ".alphabet", alphabetSize);
                if (!alphabet) return "no .alphabet";
                RasterFont font(alphabet.get(), alphabetSize, data.get(), size, 512);
                // The letter 'A' stands as a sample for the alphabet, and a positive row height
                // shows that the metrics arrived too.
                return font.findGlyph(L'A') >= 0 && font.getRowHeight() > 0 ? "" : "no glyphs";
            }
            case Kind::Level: {
                LevelData level;
                FS::ReaderFile reader(m.path.c_str());
                LevelFile::read(reader, level);
                // The reader must stop exactly at the end of the file. Bytes left over mean that
                // the file and the reader disagree on the layout, even if every field read so far
                // looked plausible.
                return reader.tell() == reader.size() ? "" : "bytes left over";
            }
            case Kind::Menu: {
                MenuDescription menu;
                FS::ReaderFile reader(m.path.c_str());
                menu.read(reader);
                return reader.tell() == reader.size() ? "" : "bytes left over";
            }
            case Kind::Entities: {
                EntityFileTable table;
                FS::ReaderFile reader(m.path.c_str());
                // The table's contents are not examined; the row passes when reading finishes
                // without an exception.
                readEntityFileTable(reader, table);
                return "";
            }
            case Kind::Upgrades: {
                UpgradeTable table;
                FS::ReaderFile reader(m.path.c_str());
                return table.read(reader) ? "" : "does not read";
            }
            }
        } catch (const char* e) {
            return std::string("throws \"") + e + "\"";
        } catch (const std::exception& e) {
            return std::string("throws \"") + e.what() + "\"";
        }
        // Each case above returns on all its paths, so this is reached only by a `Kind` value that
        // has no case.
        return "unknown kind";
    }
};

} // namespace

TEST_F(DemoMembers, EveryMemberTheGameNamesIsThereAndReads) {
    std::vector<int> indices;
    // The order of the four lists is part of the test: when a path occurs twice, the first row
    // wins. The named and listed animations must therefore come before those found in levels,
    // whose default shape would otherwise replace the strict one.
    std::vector<Member> all = namedMembers();
    for (Member& m : listedMembers()) all.push_back(std::move(m));
    for (Member& m : achievementIcons()) all.push_back(std::move(m));
    for (Member& m : contextMembers(indices)) all.push_back(std::move(m));
    // The survival arenas, the adventure and the winter campaign each answer.
    for (int index : {2, 3, 4, 5, 6, 10, 43, 101, 112})
        EXPECT_NE(std::find(indices.begin(), indices.end(), index), indices.end()) << "context " << index;

    std::set<std::string> seen;
    int missing = 0;
    for (const Member& m : all) {
        // Keyed on the path alone, so the kind and shape of a later duplicate are dropped without
        // comparison.
        if (!seen.insert(m.path).second) continue;
        const std::string problem = check(m);
        std::printf("%-8s %-8s %s\n", kindName(m.kind), problem.empty() ? "ok" : "FAILS", m.path.c_str());
        if (problem == "missing") ++missing;
        // An expectation rather than an assertion, so the loop goes on and a single run prints the
        // complete list with all its failures.
        EXPECT_EQ(problem, "") << m.path << " (" << kindName(m.kind) << ")";
    }
    std::printf("%zu members, %d missing\n", seen.size(), missing);
    // Counts distinct paths, not rows. It catches the case where a list comes back short, for
    // instance when a script did not load and its function returned nothing, which leaves no
    // failing row for the members lost.
    EXPECT_GT(seen.size(), 300u);
}

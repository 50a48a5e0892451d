/*
 * Keeps one constant row per item id and hands out a pointer to it, so the code that applies a
 * pickup finds its sound and help there. The rows stand in id order, and ids without an item keep
 * an empty row, because the lookup goes by position alone.
 */
#include "world/objects/pickup_id.h"

namespace {

// Both macros join string literals at compile time, so the argument must itself be a literal.
#define SOUND(name) "game/data/audio/sounds/" name ".wav"
#define HELP(name) "game/data/images/items/" name ".png"

// Indexed by id + 1.
constexpr PickupInfo kPickups[] = {
    /* -1 level exit */ {nullptr, 0, nullptr},
    /*  0 crossbow ammunition */ {SOUND("pickup_gun_01"), 0, nullptr},
    /*  1 money */ {SOUND("pickup_money_01"), 383, HELP("item_help_money")},
    /*  2 clone */ {SOUND("clone_modifier_01"), 384, HELP("item_help_purple")},
    /*  3 bounce */ {SOUND("bounce_modifier_01"), 385, HELP("item_help_water")},
    /*  4 acid */ {SOUND("acid_modifier_01"), 386, HELP("item_help_acid")},
    /*  5 */ {nullptr, 0, nullptr},
    /*  6 potion */ {SOUND("pickup_potion_01"), 388, HELP("item_help_life")},
    /*  7 grenade launcher */ {SOUND("pickup_gun_01"), 389, HELP("item_help_grenade")},
    /*  8 machine gun */ {SOUND("pickup_gun_01"), 390, HELP("item_help_machine")},
    /*  9 coil gun */ {SOUND("pickup_gun_01"), 391, HELP("item_help_coil")},
    /* 10 */ {nullptr, 0, nullptr},
    /* 11 */ {nullptr, 0, nullptr},
    /* 12 */ {nullptr, 0, nullptr},
    /* 13 */ {nullptr, 0, nullptr},
    /* 14 clodhopper */ {SOUND("SW_clod_pickup"), 396, HELP("item_help_boot")},
    /* 15 glove */ {SOUND("SW_glove_pickup"), 397, HELP("item_help_electro")},
    /* 16 skullcap */ {SOUND("SW_mind_pickup"), 398, HELP("item_help_mind")},
    /* 17 ice gun */ {SOUND("pickup_gun_01"), 439, HELP("item_help_icegun")},
    /* 18 flame thrower */ {SOUND("pickup_gun_01"), 440, HELP("item_help_flamethrower")},
};

#undef SOUND
#undef HELP

} // namespace

const PickupInfo* pickupInfo(int id) {
    if (id < kPickupLevelExit || id > kPickupLast) return nullptr;
    // Id -1 lands on row 0 and the last id, 18, on row 19; a new last id needs its row at the end
    // and kPickupLast raised with it.
    return &kPickups[id + 1];
}

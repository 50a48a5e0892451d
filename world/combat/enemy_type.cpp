/*
 * Holds the per-type tables and the switches that turn a type into its sound paths. A name from
 * outside is first turned into an index by enemyTypeIndex, and that index then serves the reward
 * table and both sound functions.
 */
#include "world/combat/enemy_type.h"

// The position in this list is the EnemyType value, so a new name must go in at the place of its
// enumerator, and the reward table must grow with it.
const char* const enemyTypeNames[kEnemyTypeCount] = {
    "",        "zombie",   "werewolf",    "mime",          "shadow",     "ghoul",    "rat",
    "fortune", "vorar",    "shadowlucas", "electrozombie", "fastzombie", "iceghoul", "ghost",
    "golem",   "lucasorb", "snowtrail",   "icerat",        "winterwolf",
};

const int enemyKillRewards[kEnemyTypeCount] = {0, 5, 10, 12, 15, 7, 3, 0, 0, 50, 10, 5, 10, 12, 10, 5, 10, 10, 10};

EnemyType enemyTypeIndex(const std::string& name) {
    // Starts at 1 so that the blank entry is not a match; an empty or unknown name falls through
    // to kEnemyNone. The comparison is case-sensitive.
    for (int t = 1; t < kEnemyTypeCount; ++t)
        if (name == enemyTypeNames[t]) return static_cast<EnemyType>(t);
    return kEnemyNone;
}

// Joins adjacent string literals, so the argument must itself be a literal; the resulting paths
// live for the whole program and are not freed.
#define SOUND(name) "game/data/audio/sounds/" name ".wav"

const char* enemyAttackSound(int type) {
    switch (type) {
    case kEnemyZombie: return SOUND("zombie_attack");
    case kEnemyWerewolf:
    case kEnemyWinterWolf: return SOUND("wolf_attack");
    case kEnemyShadow: return SOUND("shadow_attack");
    case kEnemyRat: return SOUND("mice_attack");
    case kEnemyGhost: return SOUND("ghost_attack");
    // A type without a case gives null, as kEnemyIceRat does here although it has a death sound.
    default: return nullptr;
    }
}

const char* enemyDeathSound(int type, bool oddRoll) {
    switch (type) {
    case kEnemyZombie: return oddRoll ? SOUND("zombie_death") : SOUND("zombie_death2");
    case kEnemyWerewolf:
    case kEnemyWinterWolf: return SOUND("wolf_death");
    case kEnemyMime: return SOUND("mime_death");
    case kEnemyShadow: return SOUND("shadow_death");
    case kEnemyGhoul: return SOUND("ghoul_death");
    case kEnemyRat:
    case kEnemyIceRat: return SOUND("mice_death");
    case kEnemyFortune: return SOUND("fortunetelling_Machine_destroyed");
    case kEnemyShadowLucas: return SOUND("vorar_death");
    case kEnemyElectroZombie: return SOUND("electrozombie_death");
    case kEnemyFastZombie: return SOUND("fast_zombie_blowup");
    case kEnemyIceGhoul: return SOUND("ice_ghoul_death");
    case kEnemyGhost: return SOUND("ghost_death");
    default: return nullptr;
    }
}
#undef SOUND

// The enemy types: the index that selects an enemy's animations, sounds, weapon and special
// rules, its name (the name level files, spawn scripts and the enemy hooks use, and the
// prefix of its animation files) and its survival kill reward.
#pragma once

#include <string>

/// The type index, 0 (blank) to 18.
enum EnemyType : int {
    kEnemyNone = 0,
    kEnemyZombie = 1,
    kEnemyWerewolf = 2,
    kEnemyMime = 3,
    kEnemyShadow = 4,
    kEnemyGhoul = 5,
    kEnemyRat = 6,
    kEnemyFortune = 7,
    kEnemyVorar = 8,
    kEnemyShadowLucas = 9,
    kEnemyElectroZombie = 10,
    kEnemyFastZombie = 11,
    kEnemyIceGhoul = 12,
    kEnemyGhost = 13,
    kEnemyGolem = 14,
    kEnemyLucasOrb = 15,
    kEnemySnowTrail = 16,
    kEnemyIceRat = 17,
    kEnemyWinterWolf = 18,
};

inline constexpr int kEnemyTypeCount = 19;

/// The names, indexed by type; entry 0 is the empty text.
extern const char* const enemyTypeNames[kEnemyTypeCount];
/// The survival kill rewards, indexed by type.
extern const int enemyKillRewards[kEnemyTypeCount];

/// The type whose name is exactly `name` (entries 1 to 18); 0 when none.
EnemyType enemyTypeIndex(const std::string& name);

/// The sounds of a type: the attack sound (null when it has none) and its death sound
/// (null when none; `oddRoll` picks between the zombie's two).
const char* enemyAttackSound(int type);
const char* enemyDeathSound(int type, bool oddRoll);

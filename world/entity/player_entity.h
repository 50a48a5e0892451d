// The player of the moment as the world folders below world/player see it: the entity that
// enemies chase and blasts measure against, on which an enemy's kill and a player's shot
// find the player's credit interfaces (world/combat/player_kill_credit.h,
// player_shot_credit.h) with dynamic_cast. The one pointer is `thePlayer`
// (world/player/player_combat_character_entity.h), whose full type only the player's folder
// and those above it see; this function reads it and is defined beside it, so there is no
// second pointer to keep in step.
#pragma once

class GameEntity;

/// `thePlayer` as an entity; null when there is none.
GameEntity* playerEntity();

// The campaign in play, shared by the menus that choose it, the player that saves its
// progress per campaign and the level build that places the player: which campaign
// (0 adventure, 1 winter), its difficulty, and the entry point at which the next level is
// entered. Main thread only.
#pragma once

#include <string>

/// 0 adventure, 1 winter; set by the campaign buttons and actions. It indexes the profile
/// save's per-campaign vectors, so every reader checks it against their length.
/// The campaigns `currentCampaign` names.
enum Campaign : int {
    kCampaignAdventure = 0,
    kCampaignWinter = 1,
};

extern int currentCampaign;
/// The difficulty of the campaign in play; 1 at start-up and in survival play.
extern int currentDifficulty;
/// The name of the entry point of the next level: "" at start-up; set by a transition
/// trigger's script and from the profile save; read by the level build.
extern std::string entryPointName;

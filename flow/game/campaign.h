// The campaign in play, set by the menus when a game starts and read by the level in play
// (the map button opens the winter map in the winter campaign).
#pragma once

enum Campaign : int {
    kCampaignAdventure = 0,
    kCampaignWinter = 1,
};

/// 0 adventure, 1 winter.
extern int currentCampaign;

/*
 * Defines the one shared campaign value, adventure until something sets another.
 */
#include "flow/game/campaign.h"

int currentCampaign = kCampaignAdventure;

/*
 * Sets the starting state: the adventure at difficulty 1.
 */
#include "world/player/campaign.h"

int currentCampaign = 0;
int currentDifficulty = 1;

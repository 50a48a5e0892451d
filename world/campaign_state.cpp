/*
 * Gives the shared campaign state its storage and start-up values.
 */
#include "world/campaign_state.h"

int currentCampaign = 0;
int currentDifficulty = 1;
std::string entryPointName;

/*
 * Turns a press into either a resume or a pause with the current campaign's map menu.
 */
#include "flow/hud/hud_map_button.h"

#include "flow/context/context.h"
#include "flow/context/game_context_link.h"
#include "flow/hud/hud_context.h"
#include "world/campaign_state.h"
#include "world/game_services.h"

namespace qor {

const char* mapMenuName(int campaign) { return campaign == kCampaignWinter ? "winter_map_menu" : "map_menu"; }

void hudMapButton::onTouchDown(float x, float y) {
    pressAt(x, y);
    // Without this return, the press that resumes the level would go on to pause it again with the
    // map.
    if (hudResumeIfPaused()) return;
    IGameContext* game = currentGameContext();
    if (!game || !gameServices || gameServices->currentContextMode() != kContextModeCampaign) return;
    game->setPauseMenu(mapMenuName(currentCampaign), false);
    hudPauseManager();
}

} // namespace qor

#include "flow/hud/hud_map_button.h"

#include "world/campaign_state.h"
#include "flow/game/context.h"
#include "flow/game/game_context_link.h"
#include "flow/hud/hud_context.h"

namespace qor {

const char* mapMenuName(int campaign) { return campaign == kCampaignWinter ? "winter_map_menu" : "map_menu"; }

void hudMapButton::setLayout(int x, int y, int w, int h, int rx, int ry) {
    setRect(x, y, w, h);
    touchX = restX = rx;
    touchY = restY = ry;
}

void hudMapButton::onTouchUp(float x, float y) {
    pressed = 0;
    prevTouchX = touchX;
    prevTouchY = touchY;
    touchX = static_cast<int>(x);
    touchY = static_cast<int>(y);
}

void hudMapButton::onTouchDown(float x, float y) {
    pressed = 1;
    prevTouchX = touchX;
    prevTouchY = touchY;
    touchX = static_cast<int>(x);
    touchY = static_cast<int>(y);
    if (hudResumeIfPaused()) return;
    IGameContext* game = hudCurrentGameContext();
    Context* current = hudCurrentContext();
    if (!game || !current || current->contextMode != kContextModeCampaign) return;
    game->setPauseMenu(mapMenuName(currentCampaign), false);
    hudPauseManager();
}

} // namespace qor

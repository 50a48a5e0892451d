/*
 * Carries a menu or level without content through the manager's states: an update turns Loading
 * into Paused or Leaving into Left, and finish sends the level towards another index. The HUD is
 * the one resource handed between contexts here.
 */
#include "flow/game/placeholder_context.h"

namespace qor {

namespace {

// Both stand-ins have nothing to load or unload.
void stepAtOnce(Context& c) {
    if (c.state == kContextLoading) c.changeState(kContextPaused);
    else if (c.state == kContextLeaving) c.changeState(kContextLeft);
}

} // namespace

PlaceholderMenuContext::PlaceholderMenuContext(const std::string& menuName) : Context(0), menu(menuName) {
    kind = kContextKindMenu;
}

void PlaceholderMenuContext::update() { stepAtOnce(*this); }

PlaceholderGameContext::PlaceholderGameContext(const std::string& map, const std::string& dropRates, int index,
                                               int textId)
    : Context(index), mapPath(map), mapDropRatePath(dropRates), transitionTextID(textId) {
    kind = kContextKindGame;
}

void PlaceholderGameContext::update() { stepAtOnce(*this); }

void PlaceholderGameContext::setPauseMenu(const std::string& menu, bool) { pauseMenu = menu; }

void PlaceholderGameContext::adoptHud(IGameContext& old) {
    // A HUD held by another class stays with its owner. Otherwise the move leaves the old context
    // empty and destroys any HUD held here before.
    if (auto* previous = dynamic_cast<PlaceholderGameContext*>(&old)) hud = std::move(previous->hud);
}

void PlaceholderGameContext::unloadAll() {
    hud.reset();
    // Only a context already leaving becomes Left; in other states just the HUD goes.
    if (state == kContextLeaving) changeState(kContextLeft);
}

void PlaceholderGameContext::finish(int index) {
    setNextIndex(index);
    changeState(kContextFinished);
}

} // namespace qor

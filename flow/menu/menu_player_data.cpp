/*
 * These functions look up the context in play afresh on each call and keep no pointer between
 * calls. Each step of the lookup may come up empty, and the caller then gets a fallback instead of
 * a failure: false, -1 or "maxed". Menu elements can therefore call them at any time, also outside
 * a game.
 */
#include "flow/menu/menu_player_data.h"

#include "flow/context/context.h"
#include "flow/context/context_manager_link.h"
#include "flow/context/game_context_link.h"
#include "flow/hud/hud.h"
#include "flow/hud/hud_money_counter.h"
#include "flow/menu/upgrade_table.h"

namespace qor {

namespace {

Context* currentContext() {
    IContextManager* manager = contextManagerLink();
    return manager ? manager->currentContext() : nullptr;
}

// The current game context's upgrade table, or null.
const UpgradeTable* upgradeTableInPlay() {
    IGameContext* game = currentGameContext();
    return game ? game->shopUpgradeTable() : nullptr;
}

} // namespace

bool inGameContext() {
    Context* context = currentContext();
    return context && context->getContextType() == kContextTypeGame;
}

// The result must be checked, not `index`: MenuMapElement::draw leaves `here` at -1 when this
// returns false.
bool currentContextIndex(int& index) {
    Context* context = currentContext();
    if (!context) return false;
    index = context->getIndex();
    return true;
}

// Also -1 without a game context, so callers that must tell that case apart ask inGameContext()
// first.
int shownMoney() {
    IGameContext* game = currentGameContext();
    Hud* hud = game ? game->hud() : nullptr;
    return hud && hud->moneyCounter ? hud->moneyCounter->shown : -1;
}

int shopUpgradeCost(int id) {
    const UpgradeTable* table = upgradeTableInPlay();
    return table ? table->getUpgradeCost(id, playerUpgradeBuyer()) : -1;
}

// Without a table the answer is true, which makes MenuPlayerUpgradeLevel show an empty text.
bool shopUpgradeMaxed(int id) {
    const UpgradeTable* table = upgradeTableInPlay();
    return !table || table->isUpgradeMaxed(id, playerUpgradeBuyer());
}

} // namespace qor

// What the menu elements that show the player's state read of the game in play: whether the
// current context is a game context (the shop, map and pause menus are the in-game menu of
// one), that context's index, the number its money counter shows, and the price and maxed
// state of an upgrade in its upgrade table.
//
// The upgrade table belongs to the game context; the menus read it through
// `IGameContext::shopUpgradeTable`. Without a game context or a table no upgrade has a price
// and every upgrade counts as maxed.
#pragma once

namespace qor {

/// True when the context manager's current context is a game context.
bool inGameContext();
/// The current context's index; false (and `index` untouched) without a current context.
bool currentContextIndex(int& index);
/// The `shown` value of the current game context's money counter; -1 when the context has
/// no HUD or its HUD no money counter.
int shownMoney();
/// The price of the next level of upgrade `id` for the player; -1 when there is none (no
/// table, no player, an id outside 0 to 19, no record, bought out).
int shopUpgradeCost(int id);
/// True when upgrade `id` has no next level for the player (also without a table).
bool shopUpgradeMaxed(int id);

} // namespace qor

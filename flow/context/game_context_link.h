// What the context manager, the game object, the HUD and the menus ask of a game context
// beyond qor::Context: its pause menu, its HUD, the carry-over of the HUD and the player from
// the previous game context, the complete unload used when the program closes, its particle
// pool, and its shop: the upgrade table it sells from and the upgrade the shop's buttons act
// on. The game context implements it next to qor::Context; the manager finds it with
// dynamic_cast.
#pragma once

#include <string>

class ParticlePool;
class UpgradeTable;

namespace qor {

class Hud;

class IGameContext {
public:
    virtual ~IGameContext() = default;

    /// The menu shown while the context is paused ("ingame_start_screen", "in_game_menu").
    virtual void setPauseMenu(const std::string& menu, bool ignoreFirstRelease) = 0;
    /// Moves the old context's HUD into this one; the old context is left without one, so
    /// exactly one of them deletes it.
    virtual void adoptHud(IGameContext& old) = 0;
    /// Gives the carried-over player to this context's level.
    virtual void reattachPlayer() = 0;
    /// Runs every remaining stage of the unload at once.
    virtual void unloadAll() = 0;
    /// The pool of the level's particle emitters (never null); clearing the registry empties it.
    virtual ParticlePool* particlePool() = 0;
    /// The context's HUD, or null while it has none (before its HUD stage, after its
    /// teardown, or once the next context adopted it).
    virtual Hud* hud() { return nullptr; }
    /// The upgrade table the shop's menu elements price from, or null while the context has
    /// none (no upgrade then has a price and every upgrade counts as maxed).
    virtual const UpgradeTable* shopUpgradeTable() const { return nullptr; }

    // The shop's buttons select an upgrade ("SetUpgrade"), price it ("CheckMoneyForUpgrade")
    // and buy it ("BuyUpgrade"). A context without a shop selects, prices and sells nothing.
    /// The upgrade the next price and purchase are of = `id`.
    virtual void selectUpgrade(int id) {}
    /// The price of the next level of the selected upgrade; -1 when there is none.
    virtual int selectedUpgradeCost() const { return -1; }
    /// Buys the next level of the selected upgrade at its price times `priceFactor`; false,
    /// and nothing changes, when refused.
    virtual bool buyUpgrade(float priceFactor) { return false; }
};

/// The context the manager shows when it is a game context, or null (also while there is no
/// manager). Every part of the flow that asks for "the level in play" asks here.
IGameContext* currentGameContext();

} // namespace qor

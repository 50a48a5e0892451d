// Test contexts for the context manager: each one logs its steps into a shared journal,
// reports Paused after a chosen number of load steps and Left after a chosen number of
// unload steps, and may own a HUD whose deletions are counted. A game context also owns a
// real HUD (built at its first load step when the journal asks for it) and hands it on in
// the carry-over; HudServices forwards the HUD side of the game services to the current one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/drawable.h"
#include "flow/context/context.h"
#include "flow/context/game_context_link.h"
#include "flow/game/context_factory.h"
#include "flow/game/context_manager.h"
#include "flow/hud/hud.h"
#include "flow/hud/hud_context.h"
#include "world/game_services.h"
#include "world/particles/particle_pool.h"

namespace testctx {

class TestContext;

/// A HUD stand-in that counts its deletions.
struct CountedHud : Drawable {
    explicit CountedHud(int* deletions) : deletions(deletions) {}
    ~CountedHud() override { ++*deletions; }
    int* deletions;
};

struct Journal {
    std::vector<std::string> lines;
    int contextsDeleted = 0;
    int hudsDeleted = 0;
    /// Contexts that, while being deleted, found themselves still the manager's current one.
    int deletedWhileCurrent = 0;
    /// Run by every context as it is deleted, when set.
    std::function<void(TestContext&)> atDeletion;
    /// Load steps of the contexts made from now on, unload steps of those that start leaving.
    int loadSteps = 1;
    int leaveSteps = 1;
    /// Game contexts made from now on build their HUD (frames 30 to 33) at their first load step.
    bool buildHud = false;
};

class TestContext : public qor::Context, public qor::IGameContext {
public:
    TestContext(Journal& journal, std::string name, int type, int index)
        : qor::Context(index), journal(journal), name(std::move(name)), type(type), loadLeft(journal.loadSteps) {
        kind = type == kContextTypeGame ? kContextKindGame : kContextKindMenu;
    }
    ~TestContext() override {
        ++journal.contextsDeleted;
        if (contextManager && contextManager->current == this) ++journal.deletedWhileCurrent;
        if (journal.atDeletion) journal.atDeletion(*this);
        journal.lines.push_back(name + ".deleted");
    }

    int getContextType() override { return type; }
    void update() override {
        journal.lines.push_back(name + ".update");
        if (state == kContextLoading) {
            if (buildHud && gameHud.empty())
                for (int f = 30; f <= 33; ++f) gameHud.buildStep(f);
            if (--loadLeft <= 0) changeState(kContextPaused);
        } else if (state == kContextLeaving) {
            if (leaveLeft < 0) {
                leaveLeft = journal.leaveSteps;
                for (int f = 30; f <= 32; ++f) gameHud.teardownStep(f);
            }
            if (--leaveLeft <= 0) changeState(kContextLeft);
        } else if (state == kContextRunning && !gameHud.empty()) {
            hudInput.contextIndex = index;
            gameHud.update(hudInput);
        } else if (state == kContextPaused && !gameHud.empty()) {
            gameHud.updatePaused(hudInput.money);
        }
    }
    void draw() override { journal.lines.push_back(name + ".draw"); }
    void drawInterface() override {
        journal.lines.push_back(name + ".interface");
        if (state == kContextPaused || state == kContextRunning) gameHud.draw(index, state == kContextRunning);
    }
    void pause() override {
        qor::Context::pause();
        gameHud.pause();
    }
    void resume() override {
        qor::Context::resume();
        gameHud.resume();
    }
    void setPauseMenu(const std::string& menu, bool) override { pauseMenu = menu; }
    void adoptHud(qor::IGameContext& old) override {
        auto& previous = static_cast<TestContext&>(old);
        countedHud = std::move(previous.countedHud);
        gameHud = std::move(previous.gameHud);
        gameHud.resume();
    }
    void reattachPlayer() override { journal.lines.push_back(name + ".reattach"); }
    void unloadAll() override {
        journal.lines.push_back(name + ".unloadAll");
        gameHud.teardownAll();
    }
    ParticlePool* particlePool() override { return &particles; }
    qor::Hud* hud() override { return gameHud.empty() ? nullptr : &gameHud; }
    const UpgradeTable* shopUpgradeTable() const override { return upgradeTable; }

    void finish(int to) {
        setNextIndex(to);
        changeState(kContextFinished);
    }

    Journal& journal;
    std::string name;
    int type;
    int loadLeft;
    /// Taken from the journal when the context starts leaving.
    int leaveLeft = -1;
    std::string pauseMenu;
    std::unique_ptr<Drawable> countedHud;
    ParticlePool particles;
    /// Taken from the journal at construction.
    bool buildHud = journal.buildHud && type == kContextTypeGame;
    qor::Hud gameHud;
    /// What shopUpgradeTable answers (null: the shop has no table).
    const UpgradeTable* upgradeTable = nullptr;
    /// What the HUD shows at each running step (the context index is filled in).
    qor::HudStepInput hudInput;
};

/// The HUD side of the game services, as the flow gives it: each service reaches the
/// current game context's HUD, and does nothing without one.
struct HudServices : IGameServices {
    void showWeapon(int index, int next) override {
        if (qor::Hud* h = qor::hudCurrentHud()) h->showWeapon(index, next);
    }
    void pushHudMessage(const HudMessageRequest& request) override {
        if (qor::Hud* h = qor::hudCurrentHud()) h->pushHudMessage(request);
    }
    void startFlash(float time) override {
        if (qor::Hud* h = qor::hudCurrentHud()) h->startFlash(time);
    }
    void setSpecialItem(int kind) override {
        if (qor::Hud* h = qor::hudCurrentHud()) h->setSpecialItem(kind);
    }
    bool restartMessageIfShowing(const std::string& text, int channel, int holdFrames) override {
        qor::Hud* h = qor::hudCurrentHud();
        return h && h->restartMessageIfShowing(text, channel, holdFrames);
    }
    bool isPopupChannelBusy() override {
        qor::Hud* h = qor::hudCurrentHud();
        return h && h->isPopupChannelBusy();
    }
};

/// Puts test makers into contextFactory: menus are named after their menu, levels
/// "level<index>"; levels are game contexts with a counted HUD. Restores the game's makers
/// when it goes.
class TestFactory {
public:
    explicit TestFactory(Journal& journal) {
        contextFactory.makeMenuContext = [&journal](const std::string& menu) -> qor::Context* {
            return new TestContext(journal, menu, kContextTypeMenu, 0);
        };
        contextFactory.makeGameContext = [&journal, this](const LevelRequest& r) -> qor::Context* {
            requests.push_back(r);
            auto* c = new TestContext(journal, "level" + std::to_string(r.index), levelType, r.index);
            if (levelType == kContextTypeGame) c->countedHud = std::make_unique<CountedHud>(&journal.hudsDeleted);
            return c;
        };
    }
    ~TestFactory() { contextFactory = defaultContextFactory(); }

    /// The type the next levels report (a game context unless a test says otherwise).
    int levelType = kContextTypeGame;
    std::vector<LevelRequest> requests;
};

} // namespace testctx

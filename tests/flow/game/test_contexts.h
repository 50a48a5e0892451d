// Test contexts for the context manager: each one logs its steps into a shared journal,
// reports Paused after a chosen number of load steps and Left after a chosen number of
// unload steps, and may own a HUD whose deletions are counted.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/drawable.h"
#include "flow/game/context.h"
#include "flow/game/context_factory.h"
#include "flow/game/context_manager.h"
#include "flow/game/game_context_link.h"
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
};

class TestContext : public qor::Context, public qor::IGameContext {
public:
    TestContext(Journal& journal, std::string name, int type, int index)
        : qor::Context(index), journal(journal), name(std::move(name)), type(type),
          loadLeft(journal.loadSteps) {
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
        if (state == kContextLoading && --loadLeft <= 0) changeState(kContextPaused);
        else if (state == kContextLeaving) {
            if (leaveLeft < 0) leaveLeft = journal.leaveSteps;
            if (--leaveLeft <= 0) changeState(kContextLeft);
        }
    }
    void draw() override { journal.lines.push_back(name + ".draw"); }
    void drawInterface() override { journal.lines.push_back(name + ".interface"); }
    void setPauseMenu(const std::string& menu, bool) override { pauseMenu = menu; }
    void adoptHud(qor::IGameContext& old) override { hud = std::move(static_cast<TestContext&>(old).hud); }
    void reattachPlayer() override { journal.lines.push_back(name + ".reattach"); }
    void unloadAll() override { journal.lines.push_back(name + ".unloadAll"); }
    ParticlePool* particlePool() override { return &particles; }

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
    std::unique_ptr<Drawable> hud;
    ParticlePool particles;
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
            if (levelType == kContextTypeGame) c->hud = std::make_unique<CountedHud>(&journal.hudsDeleted);
            return c;
        };
    }
    ~TestFactory() { contextFactory = defaultContextFactory(); }

    /// The type the next levels report (a game context unless a test says otherwise).
    int levelType = kContextTypeGame;
    std::vector<LevelRequest> requests;
};

} // namespace testctx

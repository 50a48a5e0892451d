// Stand-ins for the game parts the script glue talks to: a plain transition record and a
// link that records what the glue asked of the game.
#pragma once

#include <string>
#include <vector>

#include "script/icontext_container.h"
#include "script/script_game_link.h"

namespace scripttest {

/// A transition record with the context manager's construction values and no history.
class FakeContainer : public IContextContainer {
public:
    inline static int destroyed = 0;
    ~FakeContainer() override { ++destroyed; }

    void setMapPath(const std::string& path) override { mapPath = path; }
    void setMapDropRatePath(const std::string& path) override { mapDropRatePath = path; }
    void setTransitionPath(const std::string& path) override { transitionPath = path; }
    void setLoadIndex(const std::string& index) override { loadIndex = index; }
    void setTransitionType(int type) override { transitionType = type; }
    void setTransitionTextID(int id) override { transitionTextID = id; }
    const std::string& getMapPath() const override { return mapPath; }
    const std::string& getMapDropRatePath() const override { return mapDropRatePath; }
    const std::string& getTransitionPath() const override { return transitionPath; }
    int getTransitionType() const override { return transitionType; }
    int getTransitionTextID() const override { return transitionTextID; }
    const char* getLoadIndex() override { return loadIndex.c_str(); }

    std::string mapPath = " ";
    std::string mapDropRatePath;
    std::string transitionPath = " ";
    std::string loadIndex;
    int transitionType = 0;
    int transitionTextID = -1;
};

/// Records every request; `gameContext` says whether a game context is current.
class FakeLink : public IScriptGameLink {
public:
    bool isGameContextCurrent() override { return gameContext; }
    void setPauseMenu(const std::string& menu, bool ignoreFirstRelease) override {
        calls.push_back("setPauseMenu(" + menu + "," + (ignoreFirstRelease ? "true" : "false") + ")");
    }
    void pauseManager() override { calls.push_back("pause"); }
    bool restartMessageIfShowing(const std::string& text, int channel, int holdFrames) override {
        calls.push_back("restart(" + text + "," + std::to_string(channel) + "," + std::to_string(holdFrames) + ")");
        return showing;
    }
    void pushHudMessage(const HudMessageRequest& request) override {
        calls.push_back("push(" + request.text + ")");
        pushed.push_back(request);
    }
    void setEntryPointName(const std::string& name) override { calls.push_back("entry(" + name + ")"); }
    void finishCurrentContext(int nextIndex) override { calls.push_back("finish(" + std::to_string(nextIndex) + ")"); }

    bool gameContext = true;
    bool showing = false;
    std::vector<std::string> calls;
    std::vector<HudMessageRequest> pushed;
};

/// Installs a link for the lifetime of the guard.
struct LinkGuard {
    explicit LinkGuard(IScriptGameLink* link) { scriptGameLink = link; }
    ~LinkGuard() { scriptGameLink = nullptr; }
};

} // namespace scripttest

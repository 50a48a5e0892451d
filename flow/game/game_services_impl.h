// The context manager's answers to world code (IGameServices): the level in play and the
// manager's state, and the current game context's HUD. The manager owns one and points
// gameServices at it while it lives.
#pragma once

#include "world/game_services.h"

class ContextManager;

class GameServices final : public IGameServices {
public:
    explicit GameServices(ContextManager& manager) : manager_(manager) {}

    ParticlePool* particlePool() override;
    bool isGameContextCurrent() override;
    bool isManagerPaused() override;
    bool isManagerSwitching() override;
    int currentContextIndex() override;
    int currentContextMode() override;
    int currentNextIndex() override;
    bool hasLoadingContext() override;
    int loadingContextMode() override;
    int loadingContextDifficulty() override;
    int currentContextState() override;
    int nextContextMode() override;
    void setNextIndex(int index) override;
    void finishCurrentContext() override;
    vec3 pointerFirePos() override;
    void setPauseMenu(const std::string& name, bool ignoreFirstRelease) override;
    void pauseManager() override;

    // The HUD services reach the current game context's HUD; without one they do nothing.
    void showWeapon(int index, int next) override;
    void pushHudMessage(const HudMessageRequest& request) override;
    void startFlash(float time) override;
    void setSpecialItem(int kind) override;
    bool restartMessageIfShowing(const std::string& text, int channel, int holdFrames) override;
    bool isPopupChannelBusy() override;

private:
    ContextManager& manager_;
};

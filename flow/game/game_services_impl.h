// The context manager's answers to world code (IGameServices): the level in play and the
// manager's state. The manager owns one and points gameServices at it while it lives.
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

private:
    ContextManager& manager_;
};

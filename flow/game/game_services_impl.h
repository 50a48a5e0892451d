// The context manager's answers to world code and to the script glue (IGameServices, which
// extends IScriptGameLink): the level in play and the manager's state, the current game
// context's HUD, the pause, and finishing the current context towards another index. The
// manager owns one and points both gameServices and scriptGameLink at it while it lives.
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
    void finishCurrentContext(int nextIndex) override;
    /// The global `entryPointName` = name.
    void setEntryPointName(const std::string& name) override;
    /// The context manager's kind of record (ContextContainer).
    IContextContainer* makeContextContainer() override;
    vec3 pointerFirePos() override;

    // The HUD services reach the current game context's HUD; without one they do nothing.
    void showWeapon(int index, int next) override;
    void pushHudMessage(const HudMessageRequest& request) override;
    void startFlash(float time) override;
    void setSpecialItem(int kind) override;
    bool restartMessageIfShowing(const std::string& text, int channel, int holdFrames) override;
    bool isPopupChannelBusy() override;

    // The level services reach the current game context; without one they do nothing.
    void showLoseMenu() override;
    void playLevelMusic(const std::string& name) override;
    iLua_DV_Context* contextScript() override;
    bool levelCompleted() override;
    void onBossDefeated() override;
    void dropRandomItem(const vec3& position) override;
    void rollBloodPulse(int percent) override;
    int nextBloodDecal() override;
    void placeBloodDecal(int index, int distance, const vec3& position, int red, int green, int blue) override;
    void fadeBloodDecal(int index, int delta) override;
    int spawnEnemy(float x, float y, float z, const char* typeName, float healthScale, float speedScale,
                   float attackAnimationSpeed, float projectileSpeedScale) override;
    void completeLevel() override;
    void collectMoney() override;
    void onObjectBroken(const std::string& name) override;
    const ShopPoint* shopLatch() override;
    void setShopLatch(const ShopPoint* holder) override;
    void setPauseMenu(const std::string& name, bool ignoreFirstRelease) override;
    void pauseManager() override;
    void resumeManager() override;

private:
    ContextManager& manager_;
};

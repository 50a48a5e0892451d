// A stand-in for the level in play as world code reaches it through `gameServices`: it answers
// what a test sets and records every request, in order. Making it installs it as
// `gameServices`; it is cleared again when the double goes, unless another took its place.
// It lends its own particle pool only when the test asks for one (`lendsPool`), so effects go
// nowhere by default.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "script/script_game_link.h"
#include "world/game_services.h"
#include "world/particles/particle_pool.h"

class RecordingServices : public IGameServices {
public:
    struct Shake {
        float magnitude;
        int duration;
    };

    RecordingServices() { gameServices = this; }
    ~RecordingServices() override {
        if (gameServices == this) gameServices = nullptr;
    }
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    ParticlePool* particlePool() override { return lendsPool && gameContext ? &pool : nullptr; }
    bool isGameContextCurrent() override { return gameContext; }
    bool isManagerPaused() override { return paused; }
    bool isManagerSwitching() override { return switching; }
    int currentContextMode() override { return mode; }
    int currentContextState() override { return state; }
    int nextContextMode() override { return nextMode; }
    void setNextIndex(int index) override { calls.push_back("setNextIndex(" + std::to_string(index) + ")"); }
    void finishCurrentContext() override { calls.push_back("finish"); }
    void showLoseMenu() override { calls.push_back("loseMenu"); }
    void addScreenShake(float magnitude, int duration) override { shakes.push_back({magnitude, duration}); }
    void clearScreenShakes() override { calls.push_back("clearShakes"); }
    vec3 pointerFirePos() override { return firePos; }
    void showWeapon(int index, int next) override {
        shown.emplace_back(index, next);
        calls.push_back("showWeapon(" + std::to_string(index) + "," + std::to_string(next) + ")");
    }
    void pushHudMessage(const HudMessageRequest& request) override { messages.push_back(request); }
    void startFlash(float time) override { calls.push_back("flash(" + std::to_string(time) + ")"); }

    // What the level answers.
    bool gameContext = true;
    bool paused = false;
    bool switching = false;
    int mode = 0;
    int state = 5;
    int nextMode = 0;
    vec3 firePos{};
    /// Whether particlePool() gives `pool` (while a game context is current) or nothing.
    bool lendsPool = false;
    ParticlePool pool{20.0f};

    // What was asked of it.
    std::vector<std::string> calls;
    std::vector<HudMessageRequest> messages;
    std::vector<Shake> shakes;
    /// Each showWeapon's index and next index.
    std::vector<std::pair<int, int>> shown;
};

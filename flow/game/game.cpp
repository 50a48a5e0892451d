// PLACEHOLDER game object: it only clears the screen, so the shell can run before the real
// game object exists. Replace the bodies below with the real game; keep the interface of
// game.h, which the main loop calls.
#include "flow/game/game.h"

#include <SFML/OpenGL.hpp>

#include "engine/shell/input.h"

qor::Game* theGame = nullptr;

namespace qor {

Game::~Game() = default;

bool Game::init() {
    initGL();
    return true;
}

void Game::onEvent(const char* name, const float* position) {}

void Game::draw(const sf::FloatRect& rectangle) { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void Game::update() {
    // The tables' contract: "pressed" and the wheel flag cover one update step.
    for (bool& k : keysPressed) k = false;
    mouseWheelMoved = 0;
}

void Game::openInGameMenu() {}

void Game::initGL() {}

void Game::restoreGL() {}

} // namespace qor

/*
 * Answers questions and passes on commands from world and script code, drawing on the context
 * manager, the current game context's HUD and the level in play. The HUD and the level are looked
 * up again on every call that needs them, so no pointer to them outlives a context switch here.
 * When the target is absent, a command does nothing and a query gives a neutral value: 0, false,
 * null or -1. State queries read the manager's fields directly, while finishing a context only
 * marks it.
 */
#include "flow/game/game_services_impl.h"

#include "flow/context/context.h"
#include "flow/context/game_context_link.h"
#include "flow/game/context_container.h"
#include "flow/game/context_manager.h"
#include "flow/game/game_context.h"
#include "flow/hud/hud.h"
#include "flow/hud/hud_context.h"
#include "flow/touch/touch_region.h"
#include "world/campaign_state.h"

namespace {

// The context whose level is being built: the manager's next context during a switch (it
// becomes current only when the switch ends); outside a switch, the current one.
qor::Context* loadingContext(ContextManager& m) { return m.next ? m.next : m.current; }

// The level in play as the services reach it: the current game context when it is a level.
qor::GameContext* levelInPlay() { return dynamic_cast<qor::GameContext*>(qor::currentGameContext()); }

} // namespace

// Goes through the general game context interface, not levelInPlay(), so a game context without a
// level still hands out its pool. The pool belongs to that context, so fetch it again after a
// switch.
ParticlePool* GameServices::particlePool() {
    qor::IGameContext* game = qor::currentGameContext();
    return game ? game->particlePool() : nullptr;
}

bool GameServices::isGameContextCurrent() {
    return manager_.current && manager_.current->getContextType() == kContextTypeGame;
}

bool GameServices::isManagerPaused() { return manager_.paused; }

bool GameServices::isManagerSwitching() { return manager_.switching; }

// The three "current" queries read the context the manager shows.
int GameServices::currentContextIndex() { return manager_.current ? manager_.current->getIndex() : 0; }

// 0 also stands for having no current context, so it does not prove that one exists.
int GameServices::currentContextMode() { return manager_.current ? manager_.current->contextMode : 0; }

int GameServices::currentNextIndex() { return manager_.current ? manager_.current->getNextIndex() : 0; }

bool GameServices::hasLoadingContext() { return manager_.next != nullptr; }

// The two "loading" queries read the context being loaded during a switch (see loadingContext).
int GameServices::loadingContextMode() {
    qor::Context* c = loadingContext(manager_);
    return c ? c->contextMode : 0;
}

// While switching from a level of difficulty 1 to one of difficulty 2 this gives 2, although the
// old level is still current.
int GameServices::loadingContextDifficulty() {
    qor::Context* c = loadingContext(manager_);
    return c ? c->getDifficulty() : 0;
}

int GameServices::currentContextState() { return manager_.current ? manager_.current->state : 0; }

// Unlike loadingContextMode(), this does not fall back to the current context: -1 means nothing is
// next, which keeps that case apart from a real mode 0.
int GameServices::nextContextMode() { return manager_.next ? manager_.next->contextMode : -1; }

// The request is dropped when a menu is current, so only a game context's destination can be
// changed this way.
void GameServices::setNextIndex(int index) {
    if (isGameContextCurrent()) manager_.current->setNextIndex(index);
}

void GameServices::finishCurrentContext() {
    if (manager_.current) manager_.current->changeState(kContextFinished);
}

// Works on a current context of any type, unlike setNextIndex(). The index is stored before the
// state changes, so whatever reacts to kContextFinished already finds the new destination.
void GameServices::finishCurrentContext(int nextIndex) {
    if (!manager_.current) return;
    manager_.current->setNextIndex(nextIndex);
    manager_.current->changeState(kContextFinished);
}

void GameServices::setEntryPointName(const std::string& name) { entryPointName = name; }

// Allocates a new record on each call and keeps no pointer to it, so its lifetime is up to the
// caller.
IContextContainer* GameServices::makeContextContainer() { return new ContextContainer(); }

// The leading :: is needed: without it the name would mean this method, not the global variable.
vec3 GameServices::pointerFirePos() { return ::pointerFirePos; }

void GameServices::showWeapon(int index, int next) {
    if (qor::Hud* hud = qor::hudCurrentHud()) hud->showWeapon(index, next);
}

void GameServices::pushHudMessage(const HudMessageRequest& request) {
    if (qor::Hud* hud = qor::hudCurrentHud()) hud->pushHudMessage(request);
}

void GameServices::startFlash(float time) {
    if (qor::Hud* hud = qor::hudCurrentHud()) hud->startFlash(time);
}

void GameServices::setSpecialItem(int kind) {
    if (qor::Hud* hud = qor::hudCurrentHud()) hud->setSpecialItem(kind);
}

// False means either that there is no HUD or that the HUD itself answered false; the caller cannot
// tell which.
bool GameServices::restartMessageIfShowing(const std::string& text, int channel, int holdFrames) {
    qor::Hud* hud = qor::hudCurrentHud();
    return hud && hud->restartMessageIfShowing(text, channel, holdFrames);
}

bool GameServices::isPopupChannelBusy() {
    qor::Hud* hud = qor::hudCurrentHud();
    return hud && hud->isPopupChannelBusy();
}

void GameServices::showLoseMenu() {
    if (qor::GameContext* g = levelInPlay()) g->showLoseMenu();
}

void GameServices::playLevelMusic(const std::string& name) { manager_.playMusic(name); }

iLua_DV_Context* GameServices::contextScript() { return &manager_.script; }

bool GameServices::levelCompleted() {
    qor::GameContext* g = levelInPlay();
    return g && g->levelDone;
}

void GameServices::onBossDefeated() {
    if (qor::GameContext* g = levelInPlay()) g->onBossDefeated();
}

void GameServices::dropRandomItem(const vec3& position) {
    if (qor::GameContext* g = levelInPlay()) g->dropRandomItem(position);
}

void GameServices::rollBloodPulse(int percent) {
    if (qor::GameContext* g = levelInPlay()) g->rollBloodPulse(percent);
}

// The 0 given without a level does no harm when passed on, because placeBloodDecal() and
// fadeBloodDecal() need the same level and do nothing either.
int GameServices::nextBloodDecal() {
    qor::GameContext* g = levelInPlay();
    return g ? g->takeBloodDecal() : 0;
}

void GameServices::placeBloodDecal(int index, int distance, const vec3& position, int red, int green, int blue) {
    if (qor::GameContext* g = levelInPlay()) g->placeBloodDecal(index, distance, position, red, green, blue);
}

void GameServices::fadeBloodDecal(int index, int delta) {
    if (qor::GameContext* g = levelInPlay()) g->fadeBloodDecal(index, delta);
}

// Gives -1 when no level is in play; otherwise the level's own result is returned unchanged.
int GameServices::spawnEnemy(float x, float y, float z, const char* typeName, float healthScale, float speedScale,
                             float attackAnimationSpeed, float projectileSpeedScale) {
    qor::GameContext* g = levelInPlay();
    return g ? g->spawnEnemy(x, y, z, typeName, healthScale, speedScale, attackAnimationSpeed, projectileSpeedScale)
             : -1;
}

void GameServices::completeLevel() {
    if (qor::GameContext* g = levelInPlay()) g->completeLevel();
}

void GameServices::collectMoney() {
    if (qor::GameContext* g = levelInPlay()) g->collectMoney();
}

void GameServices::onObjectBroken(const std::string& name) {
    if (qor::GameContext* g = levelInPlay()) g->onObjectBroken(name);
}

const ShopPoint* GameServices::shopLatch() {
    qor::GameContext* g = levelInPlay();
    return g ? g->shopLatch : nullptr;
}

// The latch is a bare pointer stored in the level, without ownership. Pass null to clear it, and
// do so before the holder is destroyed.
void GameServices::setShopLatch(const ShopPoint* holder) {
    if (qor::GameContext* g = levelInPlay()) g->shopLatch = holder;
}

void GameServices::setPauseMenu(const std::string& name, bool ignoreFirstRelease) {
    if (qor::IGameContext* game = qor::currentGameContext()) game->setPauseMenu(name, ignoreFirstRelease);
}

void GameServices::pauseManager() { manager_.pause(); }

// Ignored during a switch, which leaves the paused flag as it was. Otherwise the flag is cleared
// first, so code run by the context's resume() already sees isManagerPaused() as false; it is
// cleared even when there is no current context.
void GameServices::resumeManager() {
    if (manager_.switching) return;
    manager_.paused = false;
    if (manager_.current) manager_.current->resume();
}

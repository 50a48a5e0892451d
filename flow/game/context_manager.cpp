#include "flow/game/context_manager.h"

#include <cstdio>

#include "engine/audio/sound_manager.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "flow/context/context.h"
#include "flow/context/game_context_link.h"
#include "flow/game/context_factory.h"
#include "flow/game/loading_screen.h"
#include "flow/touch/touch_region.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

ContextManager* contextManager = nullptr;

IContextManager* contextManagerLink() { return contextManager; }

namespace {

qor::IGameContext* gameContextOf(qor::Context* c) { return dynamic_cast<qor::IGameContext*>(c); }

bool isGameContext(qor::Context* c) { return c && c->getContextType() == kContextTypeGame; }

// Deletes a context; a game context first runs the rest of its unload.
void destroyContext(qor::Context* c) {
    if (!c) return;
    if (isGameContext(c)) {
        if (qor::IGameContext* g = gameContextOf(c)) g->unloadAll();
    }
    delete c;
}

} // namespace

ContextManager::ContextManager() {
    spriteBatch = new SpriteBatch();
    scriptGameLink = &services;
    gameServices = &services;
}

ContextManager::~ContextManager() {
    if (scriptGameLink == &services) scriptGameLink = nullptr;
    if (gameServices == &services) gameServices = nullptr;
    TouchRegistry::clear();
    // Whatever a context's destructor reaches through the manager must not find itself.
    qor::Context* old = current;
    current = nullptr;
    destroyContext(old);
    old = next;
    next = nullptr;
    destroyContext(old);
    delete loadingScreen;
    loadingScreen = nullptr;
    music.stop();
    EntityRegistery::destroyGrid();
    delete container;
    container = nullptr;
    delete spriteBatch;
    spriteBatch = nullptr;
    script.close();
}

void ContextManager::setup() {
    // The regions of the objects made before now (the shell's and the game's start) are
    // freed; their owners' destructors find the slots gone and leave them alone.
    TouchRegistry::clear();
    container = new ContextContainer();
    next = contextFactory.makeMenuContext(kSplashMenuName);
    next->loadStep = 0;
    next->changeState(kContextLoading);
    loadingScreen = new LoadingScreen(nullptr, 0, -1);
    paused = true;
    switching = true;
    try {
        EntityRegistery::init();
    } catch (const char* error) {
        // Without the entity table no level can be built, but the menus still run.
        std::printf("EntityRegistery::init(): %s\n", error);
        EntityRegistery::initGrid();
    }
    script.open();
    if (script.state() && script.loadFile(script.state(), kContextsScriptPath) != 0) script.reportError();
}

void ContextManager::update() {
    if (!musicStarted) {
        musicStarted = true;
        playMusic(kStartMusicPath);
    }
    if (!switching) {
        if (!current) return;
        if (current->isFinished()) {
            setupLoad(current->getNextIndex());
        } else {
            current->update();
        }
        if (!switching) return;
    }

    if (loadingScreen) {
        loadingScreen->update();
        if (loadingScreen->isDone() && next && next->state == kContextPaused) swapInNext();
    }
    if (current && next) {
        if (current->state == kContextLeft && next->state == kContextPaused) {
            if (loadingScreen) loadingScreen->release();
        } else {
            current->update();
            next->update();
        }
    } else if (next) {
        if (next->state == kContextPaused) {
            if (loadingScreen) loadingScreen->release();
        } else {
            next->update();
        }
    }
}

void ContextManager::swapInNext() {
    delete loadingScreen;
    loadingScreen = nullptr;
    qor::Context* old = current;
    current = nullptr;
    destroyContext(old);
    current = next;
    next = nullptr;
    paused = false;
    switching = false;
    purgeUnreferencedTextures();
    current->changeState(kContextRunning);
    if (current->getContextType() == kContextTypeGame) {
        // Every level opens on its start screen, with the manager itself not paused.
        if (qor::IGameContext* g = gameContextOf(current)) g->setPauseMenu("ingame_start_screen", false);
        current->pause();
    }
}

void ContextManager::setupLoad(int index) {
    if (soundManager) soundManager->releaseUnreferenced();
    std::printf("\n\nContextManager::setupLoad(): setupTransition(%d)\n", index);
    script.collectGarbage();
    script.setupTransition(index, *container);

    delete loadingScreen;
    loadingScreen = nullptr;
    auto* animation = new AESprite(kLoadingAnimationPath, true, false);
    animation->setLayerTexture(getTexture(std::string(kLoadingPhotoPrefix) + container->getLoadIndex()));
    loadingScreen = new LoadingScreen(animation, kLoadingHoldValue, container->transitionTextID);

    paused = true;
    switching = true;

    LevelRequest request;
    request.mapPath = container->mapPath;
    request.mapDropRatePath = container->mapDropRatePath;
    request.index = index;
    request.transitionTextID = container->transitionTextID;
    next = contextFactory.makeGameContext(request);
    next->contextMode = contextMode;

    if (current && isGameContext(current) && isGameContext(next) && thePlayer && thePlayer->health > 0.0f) {
        carryOverPlayer();
    } else {
        next->loadStep = 0;
        if (current) current->loadStep = 0;
    }
    if (current) current->contextMode = contextMode;
    next->changeState(kContextLoading);
    if (current) current->changeState(kContextLeaving);
}

void ContextManager::carryOverPlayer() {
    // Both contexts skip their HUD and player stages.
    next->loadStep = 2;
    current->loadStep = 2;
    // Out of the registry first, so clearing the old level leaves the player alive.
    EntityRegistery::unregisterEntity(thePlayer);
    EntityRegistery::ClearRegistry();
    qor::IGameContext* to = gameContextOf(next);
    qor::IGameContext* from = gameContextOf(current);
    if (to && from) to->adoptHud(*from);
    if (to) to->reattachPlayer();
    // What the specials still hold belonged to the level just cleared.
    thePlayer->forgetSpecialTargets();
    thePlayer->applyLevelBoost();
    EntityRegistery::registerEntity(thePlayer);
}

void ContextManager::pause() {
    if (switching || paused) return;
    paused = true;
    if (current) current->pause();
}

void ContextManager::unpause() {
    if (switching) return;
    paused = false;
    // Only a paused context is resumed: resuming a running one would swap it to its
    // earlier state and leave it paused for good.
    if (current && current->state == kContextPaused) current->resume();
}

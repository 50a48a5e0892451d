/*
 * Runs one level from load to unload as a state machine: update looks at the context's state and
 * steps the load, the unload, the paused menu or the running world. Loading and unloading share
 * loadStep and stepFrame, which pick a stage and a frame within it, and a stage is repeated until
 * it reports that it is done. The stages depend on their order, since the player's controller
 * points into the HUD and the level build reads the player's progress. In play, world objects call
 * back into the services here, and the ways a level can end meet in endLevel, which raises
 * levelDone.
 */
#include "flow/game/game_context.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include <SFML/OpenGL.hpp>

#include "engine/assets/localization_manager.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/gl_state.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_batch.h"
#include "flow/game/context_manager.h"
#include "flow/game/preload_images.h"
#include "flow/hud/hud_message.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_context.h"
#include "flow/menu/menu_player_data.h"
#include "save/save_data.h"
#include "world/campaign_state.h"
#include "world/combat/ai_combat_character_entity.h"
#include "world/combat/weapon_entity.h"
#include "world/entity/entity_registery.h"
#include "world/level/area.h"
#include "world/objects/level_object_queries.h"
#include "world/objects/shop_point.h"
#include "world/objects/spawn_point.h"
#include "world/objects/trigger.h"
#include "world/particles/particle_info_cache.h"
#include "world/particles/particle_system.h"
#include "world/player/player_character_controller.h"
#include "world/player/player_combat_character_entity.h"

namespace qor {

namespace {

constexpr const char* kPlayerBodyAdventure = "game/data/compress/xml_bin/mainchar_walk_upper_riflepose.bin";
constexpr const char* kPlayerBodyWinter = "game/data/compress/xml_bin/mariewinter_walk_upper_riflepose.bin";

// The player's body and box as every level wants them, through the registry's setters: a
// player reattached while still registered keeps its cell entries true.
void fitPlayer(PlayerCombatCharacterEntity* p) {
    EntityRegistery::setCollisionMask(p, kMaskPlayerBody);
    p->boxCentreX = p->boxCentreZ = 0;
    EntityRegistery::setEntityBox(p, 20, 60);
}

} // namespace

Trigger* radarExit(Trigger* const* transitions, int count) {
    Trigger* exit = nullptr;
    int best = -1;
    for (int i = 0; i < count; ++i) {
        Trigger* t = transitions[i];
        if (!t->armed || t->noScript) continue;
        // The comparison is strict and starts from -1: ids 3, 7, 7 pick the second trigger, and a
        // script that answers -1 is passed over.
        const int id = t->script.getTransitionId();
        if (id > best) {
            best = id;
            exit = t;
        }
    }
    // The fallback ignores whether the trigger is armed, so the radar has an exit to show before
    // any exit opens.
    if (!exit && count > 0) exit = transitions[0];
    return exit;
}

// With rates {200, 50}, a roll of 230 passes the first sum, 200, and falls under the second, 250,
// which gives kind 1; a roll of 250 or more gives -1. A kind with rate 0 cannot be chosen, because
// it does not raise the sum.
int dropKindForRoll(const int* rates, int count, int r) {
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += rates[i];
        if (sum > r) return i;
    }
    return -1;
}

GameContext::GameContext(const std::string& map, const std::string& scriptPath, int index, int textId)
    : Context(index), mapPath(map), transitionTextID(textId) {
    levelScript.open();
    // A script that fails to load is reported and the construction goes on.
    if (levelScript.state() && levelScript.loadFile(levelScript.state(), scriptPath.c_str()) != 0)
        levelScript.reportError();
    // The count comes from the script, so it is checked before it sizes the vector. On failure or
    // a count out of range dropRates stays empty, and dropRandomItem then drops nothing.
    if (levelScript.setupDropAmounts(dropRateCount, moneyPerPickup) && dropRateCount > 0 &&
        dropRateCount <= iLua_DV_Context::kMaxDropRateCount) {
        dropRates.assign(static_cast<size_t>(dropRateCount), 0);
        levelScript.setupDropRates(dropRates.data(), dropRateCount);
    } else {
        dropRateCount = 0;
    }
    kind = kContextKindGame;
    upgradeTable.load(kUpgradesPath);
    preloadedTextures = preloadImages();
}

GameContext::~GameContext() {
    // The script's garbage is collected while its state is still open; close comes after.
    levelScript.collectGarbage();
    levelScript.close();
    delete inGameMenu;
    preloadedTextures.clear();
    upgradeTable.release();
    ParticleInfoCache::clear();
}

// ---- the context's answers

bool GameContext::menuShown() const { return state == kContextPaused && inGameMenu && inGameMenu->visible_; }

// While the level is paused with its menu on screen, this and the next three answer for the menu.
// That is how a choice made in the pause menu reaches the caller as this context's own leaving,
// finish and next index.
bool GameContext::isLoading() { return menuShown() ? inGameMenu->isLoading() : Context::isLoading(); }
bool GameContext::isLeaving() { return menuShown() ? inGameMenu->isLeaving() : Context::isLeaving(); }
bool GameContext::isFinished() { return menuShown() ? inGameMenu->isFinished() : Context::isFinished(); }
int GameContext::getNextIndex() { return menuShown() ? inGameMenu->getNextIndex() : Context::getNextIndex(); }

int GameContext::getDifficulty() {
    if (!thePlayer || contextMode != kContextModeCampaign) return 1;
    return currentDifficulty;
}

int GameContext::getUpgradeCost(int id) const { return upgradeTable.getUpgradeCost(id, playerUpgradeBuyer()); }

// Buys whichever upgrade was selected last, so selectedUpgrade has to be set before the call.
bool GameContext::buyUpgrade(float priceFactor) {
    return upgradeTable.buyUpgrade(selectedUpgrade, priceFactor, playerUpgradeBuyer());
}

void GameContext::setPauseMenu(const std::string& name, bool ignoreFirstRelease) {
    // The name is only stored; showInGameMenu passes it to the menu at the next pause.
    pauseMenuName = name;
    if (inGameMenu) inGameMenu->ignoreFirstRelease = ignoreFirstRelease ? 1 : 0;
}

// Replaces any earlier menu and sets the new one to the start of its own load. Nothing is loaded
// here: the menu makes progress when it is updated, which starts once the level has left its
// Loading state.
void GameContext::makeInGameMenu() {
    delete inGameMenu;
    inGameMenu = new MenuContext(kInGameMenuName);
    inGameMenu->nextMenuName = kInGameMenuFirst;
    inGameMenu->menuChangePending = 1;
    inGameMenu->loadStep = 0;
    inGameMenu->changeState(kContextLoading);
}

void GameContext::pause() {
    Context::pause();
    showInGameMenu();
    hud_.pause();
}

void GameContext::resume() {
    Context::resume();
    hideInGameMenu();
    hud_.resume();
}

void GameContext::showInGameMenu() {
    if (!inGameMenu) return;
    inGameMenu->nextMenuName = pauseMenuName;
    // The change is requested on each show, even when the name is the same as last time.
    inGameMenu->menuChangePending = 1;
    inGameMenu->visible_ = 1;
    if (inGameMenu->xmlMenu_) inGameMenu->xmlMenu_->setVisible(true);
}

// The menu object is kept and merely hidden, so the next pause can show it without making a new
// one.
void GameContext::hideInGameMenu() {
    if (!inGameMenu) return;
    inGameMenu->visible_ = 0;
    if (inGameMenu->xmlMenu_) inGameMenu->xmlMenu_->setVisible(false);
}

// ---- the staged load

void GameContext::stepLoad() {
    // A stage that returns false is called again with the next stepFrame; one that returns true
    // hands over to the next stage at frame 0. The level stage takes frames 0 to 36 and the settle
    // stage 0 to 3, which makes the 41 steps of a carried-over load, and the player stage adds
    // two.
    bool done = false;
    switch (loadStep) {
    case kGameStepHud: done = hudStage(); break;
    case kGameStepPlayer: done = playerStage(); break;
    case kGameStepLevel: done = levelStage(); break;
    case kGameStepSettle: done = settleStage(kContextPaused); break;
    default: return;
    }
    if (done) {
        // settleStage has already set kGameStepDone when it returns true, so the test keeps
        // loadStep from running past the end.
        if (loadStep < kGameStepDone) ++loadStep;
        stepFrame = 0;
    } else {
        ++stepFrame;
    }
}

bool GameContext::hudStage() {
    if (state != kContextLoading || stepFrame < 30) return false;
    // The old entities go before anything of this level is registered. The clear also deletes a
    // player that the previous level's unload handed to the registry.
    if (stepFrame == 30) EntityRegistery::ClearRegistry();
    const bool done = hud_.buildStep(stepFrame);
    if (stepFrame == 32) makeInGameMenu();
    return done;
}

bool GameContext::playerStage() {
    if (state != kContextLoading) return false;
    if (stepFrame == 0) {
        controller = new PlayerCharacterController();
        // The controller gets plain pointers to the HUD's sticks, so the HUD stage must have built
        // them, and they must outlive the controller's use of them.
        controller->moveStick = hud_.moveStick.get();
        controller->aimStick = hud_.aimStick.get();
        controller->specialButton = hud_.specialLatch();
        controller->enabled = true;
        return false;
    }
    makePlayer();
    return true;
}

void GameContext::makePlayer() {
    if (thePlayer) {
        // The registry lets go of the old player first; deleting it while registered would leave a
        // dangling pointer there. On the first level this replaces the bare player made at the
        // game's start.
        EntityRegistery::unregisterEntity(thePlayer);
        delete thePlayer;
        thePlayer = nullptr;
    }
    auto* body =
        new AESprite(currentCampaign == kCampaignAdventure ? kPlayerBodyAdventure : kPlayerBodyWinter, true, true);
    thePlayer = new PlayerCombatCharacterEntity(controller, body, 0, 0, 0);
    thePlayer->transitionTextId = transitionTextID;
    fitPlayer(thePlayer);
    // Runs through all upgrade ids at a price factor of 0 before the player enters the registry.
    // It leaves selectedUpgrade on the last id, so the shop has to select again before it asks for
    // a price or buys.
    for (int id = 0; id < kUpgradeIdCount; ++id) {
        selectedUpgrade = id;
        buyUpgrade(0.0f);
    }
    EntityRegistery::registerEntity(thePlayer);
    setLevelDoneFromProgress();
    thePlayer->applyLevelBoost();
}

// With a progress of 4, level 3 counts as done, level 5 does not, and level 4 is done if
// progressFinished says so.
void GameContext::setLevelDoneFromProgress() {
    if (!thePlayer) return;
    if (thePlayer->progress > index) levelDone = true;
    else if (thePlayer->progress == index) levelDone = thePlayer->progressFinished;
    else levelDone = false;
}

bool GameContext::levelStage() {
    if (state != kContextLoading) return false;
    // Frames 0 to 29 do nothing, which leaves time for the loading animation. From frame 30 on,
    // the work is cut into one piece per step so that no single step carries the whole build.
    switch (stepFrame) {
    case 30: {
        snowEmitter.forget();
        AreaBuildSettings s;
        s.mode = contextMode;
        // The player must exist by now, since getDifficulty answers 1 without one.
        s.difficulty = getDifficulty();
        s.nextIndex = nextIndex;
        s.particles = &particles;
        area = std::make_unique<Area>(mapPath, std::move(s));
        break;
    }
    case 31:
        area->build(levelDone, 0);
        if (area->snow) {
            u32 serial = 0;
            // The spawn can return null, and the level then runs without snow. The emitter is held
            // together with its serial, not as a bare pointer.
            if (auto* snow = particles.spawn(0, 70, 0, kSnowParticles, kSnowTexture, &serial)) {
                EntityRegistery::registerEntity(snow);
                snowEmitter.hold(snow, serial, &particles);
            }
        }
        break;
    case 32: area->build(levelDone, 1); break;
    case 33: area->build(levelDone, 2); break;
    case 34: area->build(levelDone, 3); break;
    case 35:
        area->build(levelDone, 4);
        if (thePlayer) {
            if (thePlayer->entryFromSave) {
                // A player made from the profile enters at the profile's saved entry point.
                const AdventureSaveDataC* save = AdventureSaveDataC::getInstance();
                if (!save->isNew_) entryPointName = save->levelEntrancePoint;
                thePlayer->entryFromSave = false;
            }
            // The entry point is asked for after the last build pass and after entryPointName may
            // have been replaced from the save. The move goes through the registry so that the
            // player's cell entries follow its position.
            EntityRegistery::moveEntity(thePlayer, area->entryPoint());
            thePlayer->recordProgress(index, levelDone);
            thePlayer->update();
        }
        break;
    case 36: finishLevelStage(); return true;
    default: break;
    }
    return false;
}

void GameContext::finishLevelStage() {
    // These totals are copied because onObjectBroken counts them down during play.
    gravestoneCount = area->gravestoneCount;
    bannerCount = area->bannerCount;
    bookcaseCount = area->bookcaseCount;
    iceStatueCount = area->icestatueCount;

    Trigger* transitions[EntityRegistery::kCollectLimit];
    const int transitionCount = EntityRegistery::collectTransitionTriggers(transitions);
    GameEntity* exit = radarExit(transitions, transitionCount);

    SpawnPoint* spawnPoints[EntityRegistery::kCollectLimit];
    const bool survival = contextMode == kContextModeSurvival;
    // Survival play gives the radar no spawn points; the array then stays unfilled, and the count
    // of 0 keeps it from being read.
    const int spawnCount = survival ? 0 : EntityRegistery::collectLiveSpawnPoints(spawnPoints);
    ShopPoint* shops[EntityRegistery::kCollectLimit];
    const int shopCount = EntityRegistery::collectShopPoints(shops);
    hud_.setRadarTargets(exit, spawnPoints, spawnCount, shops, shopCount, survival);
    // makePlayer has set this for a new player, but a player carried over from the previous level
    // gets this level's text here.
    if (thePlayer) thePlayer->transitionTextId = transitionTextID;
}

bool GameContext::settleStage(int endState) {
    // Serves both directions: a load ends by going from Loading to Paused, an unload by going from
    // Leaving to Left. In any other state it reports not done.
    const int from = endState == kContextPaused ? kContextLoading : kContextLeaving;
    if (state != from) return false;
    if (stepFrame < 3) return false;
    loadStep = kGameStepDone;
    changeState(endState);
    // With the menu hidden, menuShown is false, so isLoading and its companions answer for the
    // level itself although it is paused.
    if (endState == kContextPaused) hideInGameMenu();
    return true;
}

// ---- the staged unload

void GameContext::stepUnload() {
    // Works through the stages in the same order as the load: HUD, player, level, settle. The HUD
    // comes down in frames 30 to 32 and its stage ends at frame 33. The player goes before the
    // area, so nothing here reaches it through thePlayer while the level is being freed.
    bool done = false;
    switch (loadStep) {
    case kGameStepHud:
        if (state == kContextLeaving && stepFrame >= 30 && stepFrame <= 32) {
            hud_.teardownStep(stepFrame);
            if (stepFrame == 32) {
                delete inGameMenu;
                inGameMenu = nullptr;
            }
        }
        done = state == kContextLeaving && stepFrame >= 33;
        break;
    case kGameStepPlayer:
        if (state != kContextLeaving) break;
        // The player owns its controller; the registry's clear deletes the player.
        if (stepFrame == 0) controller = nullptr;
        if (stepFrame >= 1) {
            // A player still registered goes to the registry, which deletes it at its next
            // clear; forgotten there it would outlive every level.
            if (thePlayer && thePlayer->inRegistry) thePlayer->ownedByRegistry = 1;
            thePlayer = nullptr;
            done = true;
        }
        break;
    case kGameStepLevel:
        if (state == kContextLeaving && stepFrame >= 30) {
            area.reset();
            // Comes after the area is gone, so that sounds held by its objects have lost their
            // references and can be released.
            if (soundManager) soundManager->releaseUnreferenced();
            done = true;
        }
        break;
    case kGameStepSettle: done = settleStage(kContextLeft); break;
    default: return;
    }
    if (done) {
        if (loadStep < kGameStepDone) ++loadStep;
        stepFrame = 0;
    } else {
        ++stepFrame;
    }
}

// Unloads within one call, with the same HUD teardown frames but no waiting. Unlike stepUnload it
// leaves thePlayer and its controller alone, so the next level can take the player over with
// reattachPlayer.
void GameContext::unloadAll() {
    changeState(kContextLeaving);
    for (int f = 30; f <= 32; ++f) hud_.teardownStep(f);
    delete inGameMenu;
    inGameMenu = nullptr;
    area.reset();
    if (soundManager) soundManager->releaseUnreferenced();
}

// ---- the carry-over

void GameContext::adoptHud(IGameContext& previous) {
    // A previous context of another type leaves hud_ as it was. The in-game menu does not move
    // with the HUD, so a new one is made, and resume comes after that because it hides the menu,
    // which must exist by then.
    if (auto* old = dynamic_cast<GameContext*>(&previous)) hud_ = std::move(old->hud_);
    makeInGameMenu();
    resume();
}

// The carry-over's counterpart of makePlayer: the same player keeps its upgrades and money.
// levelDone is worked out again for this level's index, and this must happen before the level
// stage, whose build passes take it.
void GameContext::reattachPlayer() {
    if (!thePlayer) return;
    fitPlayer(thePlayer);
    EntityRegistery::registerEntity(thePlayer);
    setLevelDoneFromProgress();
}

// ---- the level in play

void GameContext::update() {
    switch (state) {
    case kContextLoading: stepLoad(); break;
    case kContextLeaving: stepUnload(); break;
    case kContextPaused:
        if (inGameMenu) {
            inGameMenu->update();
            // The menu reaching Paused is its load ending: the level runs on under it.
            if (inGameMenu->state == kContextPaused) inGameMenu->changeState(kContextRunning);
        }
        hud_.updatePaused(thePlayer ? thePlayer->money : 0);
        break;
    case kContextRunning: updateRunning(); break;
    default: break;
    }
}

void GameContext::updateRunning() {
    HudStepInput in;
    if (thePlayer) {
        in.hasPlayer = true;
        in.health = thePlayer->health;
        in.maxHealth = thePlayer->maxHealth;
        in.money = thePlayer->money;
        // A player without a weapon shows 0 ammo.
        in.ammo = thePlayer->currentWeapon ? thePlayer->currentWeapon->ammo : 0;
        in.playerPosition = thePlayer->position;
    }
    // The HUD's input points at this local array, so the pointer is valid for this step only and
    // must not be kept.
    GameEntity* radar[EntityRegistery::kCollectLimit];
    in.radarEnemyCount = EntityRegistery::collectRadarTargets(radar);
    in.radarEnemies = radar;
    in.contextIndex = index;
    in.inGameMenu = inGameMenu;
    // With a HUD the menu travels in its input; it is updated directly only when there is none.
    if (!hud_.empty()) hud_.update(in);
    else if (inGameMenu) inGameMenu->update();

    updateSnow();
    EntityRegistery::updateAll();
    particles.update(0.01f);
    // Runs after the entities have been updated, so the step in which the last enemy dies is also
    // the step that ends the level.
    checkLevelCleared();
}

void GameContext::updateSnow() {
    HGE::hgeParticleSystem* snow = snowEmitter.get();
    if (!snow || !thePlayer) return;
    // Each step moves the emitter to a random point around the player, given by an angle and a
    // radius, so the flakes come from changing places. Rolls of 0.25 and 0.5 give a quarter turn
    // and 300 units: the player's x, height 600, and z plus 300.
    const float a = randomFloat() * 2.0f * kPi;
    const float r = randomFloat() * 600.0f;
    snow->moveTo(thePlayer->position.x + r * std::cos(a), 600.0f, thePlayer->position.z + r * std::sin(a), false);
}

void GameContext::checkLevelCleared() {
    // levelDone makes this happen once per level. A level that starts with no living enemy is
    // cleared on its first running step.
    if (levelDone || EntityRegistery::anyEnemyAlive()) return;
    playClearedSound();
    pushClearedNotice();
    endLevel();
    // Comes after endLevel, so the progress is recorded with levelDone already true.
    if (thePlayer) thePlayer->recordProgress(index, levelDone);
}

void GameContext::endLevel() {
    // Once this is up, checkLevelCleared does nothing. A level ended by completeLevel or by the
    // boss's defeat therefore pushes no cleared notice and plays its sound once.
    levelDone = true;
    EntityRegistery::activateAllTriggers();
    if (thePlayer) thePlayer->onLevelEnd(mapPath.c_str());
}

// Without a HUD there is nothing to show the notice, so none is made. Otherwise the notice is
// handed to the HUD and not deleted here.
void GameContext::pushClearedNotice() {
    if (hud_.empty()) return;
    float identity[16];
    mat4Identity(identity);
    auto* background = new Sprite(getTexture(kNoticeBackground), false, identity);
    background->batched_ = 1;
    background->batchState_ |= kQuadIdentity | kQuadNoDepthTest;
    const char* text = LocalizationManager::getInstance()->getText(kLevelClearedText);
    auto* notice = new hudMessage(background, text ? text : "", 100, 100, 75);
    notice->channel = 1;
    const int w = logicalScreenSize.width, h = logicalScreenSize.height;
    // On a 1280 by 720 screen the box starts at (510, 325), and the last pair is the screen's
    // centre, (640, 360).
    notice->setRect(w / 2 - 130, h / 2 - 35, 300, 50, w / 2, h / 2);
    notice->setFade(15, 1.0f);
    notice->showBackground = 1;
    notice->showText = 1;
    notice->textShadow = 1;
    hud_.pushMessage(notice);
}

void GameContext::draw() {
    if (!thePlayer || (state != kContextPaused && state != kContextRunning)) return;
    const vec3 p = thePlayer->position;
    const vec3 s = thePlayer->spawnOffset;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Moves the world against the player, which keeps the player at the view's origin. The spawn
    // offset counts in x and z but not in height: a player at (50, 0, 20) with an offset of 5 in x
    // gives (-45, 0, -20).
    glTranslatef(s.x - p.x, -p.y, s.z - p.z);
    EntityRegistery::drawAll(area.get());
    particles.render();
    drawInterface();
    if (inGameMenu) inGameMenu->drawInterface();
    GLState::enable(GL_ALPHA_TEST);
    // The batch is flushed before the pop, so its quads are submitted while this matrix is still
    // current.
    if (spriteBatch) spriteBatch->flush();
    glPopMatrix();
    // The decals are drawn without the player's translation; placeBloodDecal gives them the
    // player's position when they are placed.
    bloodDecals.draw();
}

void GameContext::drawInterface() {
    // The HUD is drawn over the world whatever its depth; the test is switched on again for what
    // is drawn next.
    GLState::disable(GL_DEPTH_TEST);
    GLState::enable(GL_BLEND);
    if (state == kContextPaused || state == kContextRunning) hud_.draw(index, state == kContextRunning);
    GLState::enable(GL_DEPTH_TEST);
}

// ---- services

void GameContext::showLoseMenu() {
    if (contextMode != kContextModeSurvival) return;
    // The name is stored even if the pause below is refused because a switch or another pause is
    // under way.
    setPauseMenu("player_lose", false);
    if (contextManager && !contextManager->switching && !contextManager->paused) contextManager->pause();
}

void GameContext::playClearedSound() {
    sound.load(kLevelClearedSound);
    sound.play(1.0f);
}

void GameContext::completeLevel() {
    if (!thePlayer) return;
    thePlayer->applyLevelBoost();
    EntityRegistery::fireAllTriggers();
    // Progress only moves forward. With a progress of 3, finishing level 5 raises it to 5 and
    // saves, finishing level 3 marks it finished, and finishing level 2 changes neither value. The
    // level ends in all three cases.
    if (index > thePlayer->progress) {
        thePlayer->progress = index;
        thePlayer->progressFinished = true;
        thePlayer->saveState();
    } else if (index == thePlayer->progress) {
        thePlayer->progressFinished = true;
    }
    endLevel();
    playClearedSound();
}

void GameContext::onBossDefeated() {
    if (!thePlayer) return;
    // The spawn points are killed before the characters.
    EntityRegistery::killAllOfType(typeid(SpawnPoint));
    EntityRegistery::killAllOfType(typeid(AICombatCharacterEntity));
    endLevel();
    // With 10 and not finished, setLevelDoneFromProgress counts the levels below 10 as done and
    // level 10 as still open.
    thePlayer->progress = 10;
    thePlayer->progressFinished = false;
    thePlayer->saveState();
    playClearedSound();
}

void GameContext::dropRandomItem(const vec3& position) {
    const int r = rand15() % 1000;
    const int kind = dropKindForRoll(dropRates.data(), static_cast<int>(dropRates.size()), r);
    // Item types start at 1 while drop kinds start at 0, so kind 1 becomes type 2.
    if (kind >= 0) spawnPickup(position, kind + 1);
}

void GameContext::spawnPickup(const vec3& position, int itemType) {
    auto* t = static_cast<Trigger*>(EntityRegistery::takeFromPool(typeid(Trigger)));
    // When the pool has no trigger to give, the drop is skipped.
    if (t) t->placeItem(position.x, position.z, itemType);
}

namespace {

// `sum` after a pickup of `perPickup` at multiplier `m`, held to the int range; a multiplier
// that is not a number pays nothing rather than wiping the sum.
int paidInto(int sum, int perPickup, float m) {
    // The sum is taken as a float and cut to an integer afterwards: 40 plus 5 at a multiplier of
    // 1.5 is 47.5 and pays out as 47.
    const float paid = static_cast<float>(perPickup) * m + static_cast<float>(sum);
    return std::isnan(paid) ? sum : truncatedInt(paid);
}

} // namespace

void GameContext::collectMoney() {
    if (!thePlayer) return;
    const float m = thePlayer->upgradeValues[11][0];
    thePlayer->money = paidInto(thePlayer->money, moneyPerPickup, m);
    // Kept apart from the player's money, which the shop can lower, so that it holds what this
    // level has paid. At a multiplier of 1.5 the limit is 300. Setting rate 0 to nothing also
    // moves the other kinds down: with rates {200, 50}, kind 1 then takes rolls 0 to 49 and the
    // rest drop nothing.
    moneyCollected = paidInto(moneyCollected, moneyPerPickup, m);
    // Only a level with a drop table has a money rate to end.
    if (!dropRates.empty() && static_cast<float>(moneyCollected) >= kMoneyDropLimit * m) dropRates[0] = 0;
}

void GameContext::rollBloodPulse(int percent) {
    // The roll is scaled to 0 to 100 by integer division. For 25 percent, values up to 8191 give
    // 24 or less and pass, while 8192 gives 25 and fails; 0 percent never passes.
    if (rand15() * 100 / 32767 < percent && hud_.blood) hud_.blood->addPulse();
}

int GameContext::takeBloodDecal() { return bloodDecals.take(); }

void GameContext::placeBloodDecal(int index, int distance, const vec3& position, int red, int green, int blue) {
    if (thePlayer) bloodDecals.place(index, distance, position, thePlayer->position, red, green, blue);
}

void GameContext::fadeBloodDecal(int index, int delta) { bloodDecals.fade(index, delta); }

void GameContext::onObjectBroken(const std::string& name) {
    // The pointer picks the counter to lower and kind is the number passed on to the player. Other
    // names leave the pointer null and are ignored.
    int* count = nullptr;
    int kind = 0;
    if (name == "gravestone") count = &gravestoneCount, kind = 0;
    else if (name == "banner") count = &bannerCount, kind = 1;
    else if (name == "bookcase") count = &bookcaseCount, kind = 2;
    else if (name == "icestatue") count = &iceStatueCount, kind = 3;
    if (!count) return;
    // With three banners in the level, the third one broken brings the counter to 0 and reports
    // kind 1.
    if (--*count <= 0 && thePlayer) thePlayer->onObjectDestroyed(mapPath.c_str(), kind);
}

int GameContext::spawnEnemy(float x, float y, float z, const char* typeName, float healthScale, float speedScale,
                            float attackAnimationSpeed, float projectileSpeedScale) {
    return spawnPooledEnemy(x, y, z, typeName, healthScale, speedScale, attackAnimationSpeed, projectileSpeedScale);
}

} // namespace qor

/*
 * Owns the HUD's widgets and builds, steps, draws, pauses and removes them as one unit. Building
 * and removal are spread over numbered step frames from 30 up, so the caller drives them with a
 * counter and the work does not fall into a single frame. A widget may be missing at any moment,
 * which is why its pointer is tested before use and a partly built HUD can still be updated and
 * drawn. Each update takes its game values from one HudStepInput, and pausing or resuming mainly
 * switches which widgets accept touches.
 */
#include "flow/hud/hud.h"

#include "engine/core/screen.h"
#include "engine/render/drawable.h"
#include "flow/context/context.h"
#include "script/script_game_link.h"
#include "world/entity/entity.h"

namespace qor {

Hud::Hud() = default;

// Runs the staged removal in one go, so widgets go in the same order as in a stepwise unload, not
// in the reverse order of their declaration.
Hud::~Hud() { teardownAll(); }

// The new object's widget pointers start out null, so the teardown inside the assignment has
// nothing to free.
Hud::Hud(Hud&& other) noexcept { *this = std::move(other); }

// The self test matters because teardownAll() would otherwise destroy the very widgets about to be
// moved. The source ends up empty and not built. A new widget has to be added here, in empty() and
// in teardownStep().
Hud& Hud::operator=(Hud&& other) noexcept {
    if (this == &other) return *this;
    teardownAll();
    frame = std::move(other.frame);
    blood = std::move(other.blood);
    compass = std::move(other.compass);
    moveStick = std::move(other.moveStick);
    aimStick = std::move(other.aimStick);
    healthMeter = std::move(other.healthMeter);
    specialButton = std::move(other.specialButton);
    pauseButton = std::move(other.pauseButton);
    mapButton = std::move(other.mapButton);
    weaponButton = std::move(other.weaponButton);
    flash = std::move(other.flash);
    radar = std::move(other.radar);
    moneyCounter = std::move(other.moneyCounter);
    ammoCounter = std::move(other.ammoCounter);
    messageQueue = std::move(other.messageQueue);
    built = other.built;
    other.built = false;
    return *this;
}

// Gives null until the frame exists, so step 30 creates the frame before any widget that needs a
// cut sprite.
Sprite* Hud::cut(const AtlasRect& rect) const { return frame ? frame->cutSprite(rect) : nullptr; }

// Looks at the widgets, not at the built flag: a HUD halfway through its steps is neither empty
// nor built.
bool Hud::empty() const {
    return !frame && !blood && !compass && !moveStick && !aimStick && !healthMeter && !specialButton && !pauseButton &&
           !mapButton && !weaponButton && !flash && !radar && !moneyCounter && !ammoCounter && !messageQueue;
}

// Call with 30, 31, 32 and 33 in that order; lower numbers do nothing and return false. Steps 30
// to 32 each test their first widget, so repeating one keeps the existing widgets instead of
// replacing them.
bool Hud::buildStep(int stepFrame) {
    const int W = logicalScreenSize.width;
    const int H = logicalScreenSize.height;
    switch (stepFrame) {
    case 30:
        if (frame) break;
        frame = std::make_unique<hudFrame>();
        blood = std::make_unique<hudBlood>();
        compass = std::make_unique<HudCompass>();
        moveStick = std::make_unique<hudAnalogStick>(cut(kAtlasStickKnob), 15.0f, 128, 128);
        moveStick->setLayout(0, H - 250, 250, 250, -18, H - 58);
        moveStick->setTouchEnabled(false);
        aimStick = std::make_unique<hudAnalogStick>(cut(kAtlasStickKnob), 10.0f, 128, 128);
        aimStick->setLayout(W - 250, H - 250, 250, 250, W - 142, H - 58);
        aimStick->setTouchEnabled(false);
        break;
    case 31:
        if (healthMeter) break;
        healthMeter = std::make_unique<hudMeter>(cut(kAtlasMeterBar), 189, 10);
        // The division is done in floating point and only the final result is cut to an integer: a
        // height of 400 gives 400 - 46.25 = 353.75, so 353, where integer division would give 354.
        // Half the bar's width of 256 is taken off the middle to centre it.
        healthMeter->setRect(W / 2 - 128, static_cast<int>(H - H * 37 / 320.0), 256, 16);
        specialButton = std::make_unique<hudSpecial>();
        pauseButton = std::make_unique<hudPause>(cut(kAtlasPauseButton));
        pauseButton->setLayout(0, 0, 44, 44, 16, 18);
        break;
    case 32: {
        if (mapButton) break;
        mapButton = std::make_unique<hudMapButton>();
        // Multiplying before dividing is essential, as 60 / 480 alone is 0 in integers. The
        // position scales but the size does not: a width of 480 gives 420, flush with the right
        // edge, while 960 gives 840 and leaves 60 free beside the button.
        mapButton->setLayout(W - W * 60 / 480, 0, 60, 60, 16, 18);
        weaponButton = std::make_unique<hudWeapon>(cut(kAtlasWeaponStrip), cut(kAtlasWeaponArrow));
        weaponButton->setLayout(W / 2 + 27, H - H * 44 / 320);
        weaponButton->setTouchEnabled(false);
        flash = std::make_unique<hudFlash>(cut(kAtlasFlash));
        radar = std::make_unique<hudRadar>(cut(kAtlasRadarDot));
        const int centre[2] = {W - 59, 41};
        radar->setCentre(centre, 45.0f);
        // On a 480 by 320 screen this comes to 405, 15, and the ammo counter below to 280, 265.
        moneyCounter = std::make_unique<hudMoneyCounter>(kHudNumberFont, W * 440 / 480 - 35, H * 4 / 320 + 11);
        ammoCounter = std::make_unique<hudAmmoCounter>(kHudNumberFont, W * 40 / 480 + W / 2, H * 265 / 320);
        messageQueue = std::make_unique<hudMessageQueue>(std::string(kHudNumberFont));
        break;
    }
    // Only this step sets built. The weapon button, switched off in step 32, stays closed to
    // touches until resume().
    case 33:
        if (moveStick) moveStick->setTouchEnabled(false);
        if (aimStick) aimStick->setTouchEnabled(false);
        if (pauseButton) pauseButton->setTouchEnabled(true);
        if (mapButton) mapButton->setTouchEnabled(true);
        built = true;
        break;
    default: break;
    }
    // The result depends on the step number alone, so the counter must not skip 33 or built stays
    // false.
    return stepFrame >= 33;
}

// Repeating a step is harmless, since resetting a null pointer does nothing. The first step that
// removes widgets also clears built, so a partly removed HUD does not count as built; other
// numbers return before that.
void Hud::teardownStep(int stepFrame) {
    switch (stepFrame) {
    case 30:
        mapButton.reset();
        moveStick.reset();
        aimStick.reset();
        break;
    case 31:
        healthMeter.reset();
        specialButton.reset();
        pauseButton.reset();
        weaponButton.reset();
        break;
    case 32:
        compass.reset();
        frame.reset();
        blood.reset();
        flash.reset();
        radar.reset();
        moneyCounter.reset();
        ammoCounter.reset();
        messageQueue.reset();
        break;
    default: return;
    }
    built = false;
}

void Hud::teardownAll() {
    for (int f = 30; f <= 32; ++f) teardownStep(f);
}

void Hud::update(const HudStepInput& in) {
    if (healthMeter) {
        // Without a player the meter keeps its last value but is still stepped.
        if (in.hasPlayer) healthMeter->setValue(meterPercent(in.health, in.maxHealth));
        healthMeter->update();
    }
    if (in.inGameMenu) in.inGameMenu->update();
    // In the level without a HUD only the sticks are left out; the other widgets are stepped
    // although draw() hides them.
    if (in.contextIndex != kContextIndexNoHud) {
        if (moveStick) moveStick->update();
        if (aimStick) aimStick->update();
    }
    if (pauseButton) pauseButton->update();
    if (frame && frame->animation) frame->animation->update();
    if (specialButton) specialButton->update();
    if (weaponButton) weaponButton->pollSwitchKey();
    if (flash && flash->sprite) flash->sprite->update();
    if (blood) blood->update();
    if (messageQueue) messageQueue->update();
    if (mapButton) mapButton->update();
    updatePaused(in.money);
    if (ammoCounter) {
        ammoCounter->value = in.ammo;
        ammoCounter->update();
    }
    if (radar) {
        // The enemy list goes in first, so the radar's update works with this step's enemies and
        // player position together.
        radar->setEnemies(in.radarEnemies, in.radarEnemyCount);
        radar->update(in.playerPosition, radarRange());
    }
}

// Steps the money counter alone, apart from the rest of the HUD. With 100 shown and 150 owned the
// target becomes 150; once 150 is shown, the target is no longer written.
void Hud::updatePaused(int money) {
    if (!moneyCounter) return;
    if (money != moneyCounter->shown) moneyCounter->target = money;
    moneyCounter->update();
}

// The call order is the paint order, so the flash lies beneath the other widgets. The sticks and
// the blood widget are stepped in update() but not drawn here.
void Hud::draw(int contextIndex, bool running) {
    if (flash) flash->draw();
    // The level without a HUD shows only the flash.
    if (contextIndex == kContextIndexNoHud) return;
    if (frame && frame->animation) frame->animation->draw();
    if (compass) compass->draw();
    if (healthMeter) healthMeter->draw();
    if (specialButton) specialButton->draw();
    if (pauseButton) pauseButton->draw();
    if (mapButton) mapButton->draw();
    if (weaponButton) weaponButton->draw();
    if (radar) radar->draw();
    // Messages and both counters appear only while the game runs; the widgets above stay visible
    // when it does not.
    if (!running) return;
    if (messageQueue) messageQueue->draw();
    if (moneyCounter) moneyCounter->draw();
    if (ammoCounter) ammoCounter->draw();
}

void Hud::pause() {
    if (pauseButton) {
        pauseButton->setTouchEnabled(false);
        // Delivers the release by hand, in case a finger is still on the button when its touches
        // are switched off.
        pauseButton->onTouchUp(0, 0);
    }
    if (weaponButton) weaponButton->setTouchEnabled(false);
    for (hudAnalogStick* s : {moveStick.get(), aimStick.get()}) {
        if (!s) continue;
        s->setTouchEnabled(false);
        s->releaseAtRest();
    }
    if (specialButton) specialButton->setTouchEnabled(false);
    if (mapButton) mapButton->setTouchEnabled(false);
    if (messageQueue) {
        messageQueue->paused = 1;
        messageQueue->setShownTouchEnabled(false);
    }
}

// Undoes pause() except for the sticks, whose touch input stays off: no method of this class turns
// it on.
void Hud::resume() {
    if (pauseButton) pauseButton->setTouchEnabled(true);
    if (weaponButton) weaponButton->setTouchEnabled(true);
    if (moveStick) moveStick->setTouchEnabled(false);
    if (aimStick) aimStick->setTouchEnabled(false);
    if (specialButton) specialButton->setTouchEnabled(true);
    if (mapButton) mapButton->setTouchEnabled(true);
    if (messageQueue) {
        messageQueue->paused = 0;
        messageQueue->setShownTouchEnabled(true);
    }
}

void Hud::releaseSticks() {
    if (moveStick) moveStick->release();
    if (aimStick) aimStick->release();
}

void Hud::setRadarTargets(GameEntity* exit, SpawnPoint* const* spawnPoints, int spawnCount, ShopPoint* const* shops,
                          int shopCount, bool survival) {
    if (radar) radar->setFixedTargets(exit, spawnPoints, spawnCount, shops, shopCount, survival);
}

void Hud::showWeapon(int index, int next) {
    if (weaponButton) weaponButton->showWeapon(index, next);
}

// The queue is tested before anything is allocated. The background is copied, so the request's
// sprite stays with the caller. The message is set up completely before it is pushed, and a
// fadeFrames of 0 or less leaves its initial fade settings untouched.
void Hud::pushHudMessage(const HudMessageRequest& r) {
    if (!messageQueue) return;
    Sprite* background = r.background ? new Sprite(*r.background) : nullptr;
    auto* m = new hudMessage(background, r.text, r.boxWidth, r.boxHeight, r.holdFrames);
    m->setRect(r.rectX, r.rectY, r.rectWidth, r.rectHeight, r.backgroundX, r.backgroundY);
    if (r.fadeFrames > 0) m->setFade(r.fadeFrames, r.fadeMaxAlpha);
    m->channel = r.channel;
    m->showBackground = r.showBackground ? 1 : 0;
    m->showText = r.showText ? 1 : 0;
    m->textShadow = r.textShadow ? 1 : 0;
    m->touchDuringHold = r.touchDuringHold ? 1 : 0;
    m->setPriority(r.touchPriority);
    messageQueue->push(m);
}

// Takes the message over in either case: without a queue it is deleted at once, so the caller must
// not use the pointer afterwards.
void Hud::pushMessage(hudMessage* message) {
    if (messageQueue) messageQueue->push(message);
    else delete message;
}

void Hud::startFlash(float time) {
    if (flash) flash->start(time);
}

void Hud::setSpecialItem(int kind) {
    if (specialButton) specialButton->setItem(kind);
}

bool Hud::restartMessageIfShowing(const std::string& text, int channel, int holdFrames) {
    return messageQueue && messageQueue->restartIfShowing(text, channel, holdFrames);
}

bool Hud::isPopupChannelBusy() const { return messageQueue && messageQueue->isPopupChannelBusy(); }

} // namespace qor

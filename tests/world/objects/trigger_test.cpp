// Triggers and pickups: the item table, help pictures, specials, silent ids, the cage, which
// kinds finish, the level exit, messages, dialogs and the two endings, and a level cleared
// right after a pickup.
#include "tests/world/objects/objects_fixture.h"

#include "engine/render/ae_sprite.h"
#include "world/combat/weapon_entity.h"
#include "world/level/entity_factory.h"
#include "world/objects/level_object_queries.h"
#include "world/objects/pickup_id.h"
#include "world/objects/trigger.h"

using objects_test::ObjectsTest;

namespace {

class TriggerTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // The same place as a trigger's default x and z, so a trigger with a radius has the player
        // in reach from its first step.
        makePlayer(false, 1000, 1000);
    }
    /// A registered trigger of `kind` at (x, 30, z), as the build and the drops make them.
    Trigger* trigger(int kind, float x = 1000, float z = 1000) {
        // Created through the registry's factory, so steps reach it without a separate
        // registration. The kind is set afterwards, and setItem or setScript has to follow it.
        auto* t = static_cast<Trigger*>(EntityRegistery::createEntity(kEntityTrigger, "trigger", {x, 30, z}, 0));
        t->kind = kind;
        return t;
    }
    // Has no radius set here; the tests fire it by calling onTrigger themselves.
    Trigger* pickup(int id) {
        Trigger* t = trigger(kTriggerPickup);
        t->setItem(id);
        return t;
    }
    // Without a sprite there is no closing animation to wait for, which makes the ending run at
    // once.
    Trigger* dialog(const char* text, bool withSprite, float x = 1000, float z = 1000) {
        Trigger* t = trigger(kTriggerDialog, x, z);
        t->ownedByRegistry = 1;
        t->setScript(text);
        if (withSprite) t->setSprite(new AESprite("game/data/compress/xml_bin/dialog.bin", true, true), 2);
        // A square, compared with squared distances: the reach is about 335 units.
        t->squaredRadius = 112500;
        return t;
    }
    /// Steps and frames until `t`'s dialog has closed and its ending run (at most `n`).
    void closeDialog(Trigger* t, int n = 20) {
        // The steps go straight to the registry, so the manager's pause, which the dialog itself
        // asked for, does not hold them back. If the ending never runs, the loop gives up after
        // `n` rounds and the caller's checks fail.
        for (int i = 0; i < n && !t->endingRun; ++i) {
            run(1);
            drawFrame();
        }
    }
};

} // namespace

// One player goes through all rows, so each row first resets the state it checks. Ids 5 and 10 to
// 13 have no row because they do nothing; they have their own test below. Every id occurs once,
// which matters because a help picture shows only the first time.
TEST_F(TriggerTest, ThePickupTable) {
    struct Row {
        int id;
        int slot;    // the weapon made current, or -1
        int counter; // the shot counter filled, or -1
        int modifierBit;
        bool money, heals;
        int special;       // -1 none
        const char* sound; // null: silent
        int helpText;      // 0: no help picture
    } rows[] = {
        {0, 0, -1, 0, false, false, -1, "game/data/audio/sounds/pickup_gun_01.wav", 0},
        {1, -1, -1, 0, true, false, -1, "game/data/audio/sounds/pickup_money_01.wav", 383},
        {2, -1, 2, kModifierClone, false, false, -1, "game/data/audio/sounds/clone_modifier_01.wav", 384},
        {3, -1, 1, kModifierBounce, false, false, -1, "game/data/audio/sounds/bounce_modifier_01.wav", 385},
        {4, -1, 0, kModifierAcid, false, false, -1, "game/data/audio/sounds/acid_modifier_01.wav", 386},
        {6, -1, -1, 0, false, true, -1, "game/data/audio/sounds/pickup_potion_01.wav", 388},
        {7, 3, -1, 0, false, false, -1, "game/data/audio/sounds/pickup_gun_01.wav", 389},
        {8, 2, -1, 0, false, false, -1, "game/data/audio/sounds/pickup_gun_01.wav", 390},
        {9, 1, -1, 0, false, false, -1, "game/data/audio/sounds/pickup_gun_01.wav", 391},
        {14, -1, -1, 0, false, false, 0, "game/data/audio/sounds/SW_clod_pickup.wav", 396},
        {15, -1, -1, 0, false, false, 1, "game/data/audio/sounds/SW_glove_pickup.wav", 397},
        {16, -1, -1, 0, false, false, 2, "game/data/audio/sounds/SW_mind_pickup.wav", 398},
        {17, 5, -1, 0, false, false, -1, "game/data/audio/sounds/pickup_gun_01.wav", 439},
        {18, 4, -1, 0, false, false, -1, "game/data/audio/sounds/pickup_gun_01.wav", 440},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        // Starts from a weapon other than the expected one, so that the pickup has to make the
        // switch: slot 0 starts from 1, all others from 0.
        player->selectWeapon(r.slot == 0 ? 1 : 0, 0);
        player->modifiers = 0;
        player->modifierShots[0] = player->modifierShots[1] = player->modifierShots[2] = 0;
        player->health = 50;
        // High enough that the potion's full 300 fits: 50 becomes 350 without meeting the maximum.
        player->maxHealth = 1000;
        player->currentSpecial = nullptr;
        // Marks every recording voice as idle, so that sounds from earlier rows do not occupy
        // them.
        for (combat_test::RecordingVoice* v : voices) v->playing = false;
        // These counters run on over the whole table, so each row compares with the values from
        // just before its pickup.
        const int money = services.moneyPickups;
        const size_t helps = services.pushed.size();
        const int plays = playsOf(r.sound);

        Trigger* t = pickup(r.id);
        t->onTrigger(player.get());

        if (r.slot >= 0) {
            EXPECT_EQ(player->currentWeaponIndex(), r.slot);
        }
        if (r.counter >= 0) {
            EXPECT_EQ(player->modifierShots[r.counter], 30);
        }
        EXPECT_EQ(player->modifiers, r.modifierBit);
        EXPECT_EQ(services.moneyPickups - money, r.money ? 1 : 0);
        EXPECT_EQ(player->health, r.heals ? 350.0f : 50.0f);
        EXPECT_EQ(player->currentSpecial, r.special >= 0 ? player->specials[r.special] : nullptr);
        if (r.special >= 0) {
            EXPECT_EQ(game->gameHud.specialButton->state, kSpecialArriving);
        }
        EXPECT_GE(playsOf(r.sound), plays + 1);
        // Only whether `helpText` is zero matters here: a non-zero row adds exactly one message.
        // This is an ASSERT because back() below needs an element.
        ASSERT_EQ(services.pushed.size(), helps + (r.helpText ? 1 : 0));
        if (r.helpText) {
            const HudMessageRequest& m = services.pushed.back();
            EXPECT_EQ(m.channel, 1);
            EXPECT_EQ(std::vector<int>({m.rectX, m.rectY, m.rectWidth, m.rectHeight, m.backgroundX, m.backgroundY}),
                      std::vector<int>({382, 25, 300, 50, 382, 50}));
            EXPECT_EQ(m.holdFrames, 100);
            EXPECT_EQ(m.fadeFrames, 15);
            EXPECT_TRUE(m.showBackground && m.showText && m.textShadow);
        }
        // Inactive as soon as it is taken, before its animation has played, so it cannot be taken
        // twice.
        EXPECT_EQ(t->active, 0);
    }
}

// Two separate triggers of the same id: what has been shown is therefore remembered outside the
// trigger. The second pickup leaves the counter at 30 and not at 60.
TEST_F(TriggerTest, HelpShowsOnceAndShotsAreCappedAtThirty) {
    pickup(kPickupBounce)->onTrigger(player.get());
    pickup(kPickupBounce)->onTrigger(player.get());
    EXPECT_EQ(services.pushed.size(), 1u);
    EXPECT_EQ(player->modifierShots[1], 30);
}

TEST_F(TriggerTest, TheGloveDoublesItsAmmunitionAndAddsOne) {
    // Twice the old amount plus one: 1 gives 3, and 0 gives 1, so an empty glove still gains a
    // shot. The expected value is cut to maxAmmo, which limits the result.
    for (auto [before, after] : {std::pair{1, 3}, std::pair{0, 1}}) {
        player->specials[1]->ammo = before;
        pickup(kPickupGlove)->onTrigger(player.get());
        EXPECT_EQ(player->specials[1]->ammo, std::min(after, player->specials[1]->maxAmmo)) << before;
    }
}

TEST_F(TriggerTest, EmptyIdsAreSilentChangeNothingAndAreSpentAfterTheirAnimation) {
    for (int id : {5, 10, 11, 12, 13}) {
        SCOPED_TRACE(id);
        const int plays = allPlays();
        const float health = player->health;
        Trigger* t = pickup(id);
        t->onTrigger(player.get());
        EXPECT_EQ(allPlays(), plays);
        EXPECT_EQ(player->health, health);
        EXPECT_TRUE(services.pushed.empty());
        EXPECT_FALSE(t->isFinished()); // its pickup animation plays first
        // Five steps outlast the three frames of the pickup animation. The trigger then turns into
        // kTriggerSpent and goes to the pool, so it can still be read here.
        run(5);
        EXPECT_EQ(t->kind, kTriggerSpent);
        EXPECT_TRUE(t->inPool);
    }
}

// A finished trigger is taken back by the registry. A pickup gets there once its animation ends,
// but transitions and dialogs stay even when they are inactive and already triggered.
TEST_F(TriggerTest, WhichTriggersFinish) {
    Trigger* spent = pickup(kPickupMoney);
    spent->onTrigger(player.get());
    EXPECT_FALSE(spent->isFinished());
    run(5);
    EXPECT_TRUE(spent->inPool);
    for (int kind : {kTriggerTransition, kTriggerDialog}) {
        Trigger* t = trigger(kind);
        t->ownedByRegistry = 1;
        // Sets the fields by hand to the state after firing, without a script or a reach.
        t->setActive(false);
        t->triggered = 1;
        EXPECT_FALSE(t->isFinished()) << kind;
    }
}

TEST_F(TriggerTest, ACageTransitionNeverFires) {
    archive.addText("game/data/luascripts/exit.lua", "function triggerTransition() return 20, 'gate' end");
    Trigger* cage = trigger(kTriggerTransition);
    cage->ownedByRegistry = 1;
    // With this script name the trigger gets no Lua state, so it has nothing to ask for a
    // destination.
    cage->setScript(kCageScript);
    cage->squaredRadius = 7500;
    // The player stands on the cage, so these steps try the way through the radius; the direct
    // call after them tries the other way.
    run(3);
    cage->onTrigger(player.get());
    EXPECT_EQ(cage->triggered, 0);
    EXPECT_EQ(cage->armed, 0);
    EXPECT_EQ(cage->script.state(), nullptr);
    // Still running: no change of context was started.
    EXPECT_EQ(game->state, kContextRunning);
}

TEST_F(TriggerTest, TheLevelExitCompletesOnce) {
    Trigger* exit = trigger(kTriggerLevelExit);
    // Switched off first, to show that setItem with the exit's id switches it on again.
    exit->setActive(false);
    exit->setItem(kPickupLevelExit);
    EXPECT_EQ(exit->active, 1);
    exit->onTrigger(player.get());
    exit->onTrigger(player.get());
    EntityRegistery::activateAllTriggers(); // the completion opens the exits
    exit->onTrigger(player.get());
    EXPECT_EQ(services.completions, 1);
    // Finished without any further step, unlike a pickup, which has an animation to play first.
    EXPECT_TRUE(exit->isFinished());
}

TEST_F(TriggerTest, ALevelClearedRightAfterAPickupDoesNotHandItOutAgain) {
    Trigger* money = pickup(kPickupMoney);
    money->onTrigger(player.get());
    // Comes while the pickup animation still has to play, when the trigger is spent but not yet in
    // the pool. Switching it on here would pay the money twice.
    EntityRegistery::activateAllTriggers();
    EXPECT_EQ(money->active, 0);
    money->onTrigger(player.get());
    EXPECT_EQ(services.moneyPickups, 1);
    run(5);
    EXPECT_TRUE(money->inPool);
}

TEST_F(TriggerTest, AMessageShowsOnceAndIsRenewedWhileInReach) {
    Trigger* note = trigger(kTriggerMessage);
    note->ownedByRegistry = 1;
    note->setScript("shop_hint");
    note->squaredRadius = 10000;
    run(1);
    ASSERT_NE(queue().active[2], nullptr);
    EXPECT_EQ(queue().active[2]->text, "shop_hint");
    // Registry steps do not move the HUD queue, so the test ages the message itself. It is still
    // showing after 200 frames.
    for (int i = 0; i < 200; ++i) queue().update();
    const int frame = queue().active[2]->frame;
    run(1);
    EXPECT_EQ(queue().count[2], 1);
    // The message was restarted and not queued a second time: its frame falls back, the channel
    // still holds one, and the services saw a single request.
    EXPECT_LT(queue().active[2]->frame, frame);
    EXPECT_EQ(services.pushed.size(), 1u);
    // 2000 units away on both axes gives a squared distance of 8000000, far above 10000, so
    // nothing renews the message and it runs out.
    player->placeAt({3000, 0, 3000});
    for (int i = 0; i < 600; ++i) queue().update();
    run(1);
    EXPECT_EQ(queue().count[2], 0);
}

TEST_F(TriggerTest, ADialogPausesOnceClosesAndEndsTheCampaignOnce) {
    struct Case {
        int index;
        bool withSprite;
        const char* ending;
    } cases[] = {
        {43, true, "credits/ignore"},
        {43, false, "credits/ignore"}, // no animation: it ends at once
        {20, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + (c.withSprite ? " sprite" : " none"));
        services.index = c.index;
        services.menus.clear();
        // The opening pauses the real manager and sets its menu, so both are put back before each
        // case.
        manager->paused = false;
        game->state = kContextRunning;
        game->pauseMenu.clear();
        Trigger* t = dialog("dialog_intro", c.withSprite);
        t->setActive(true);
        run(1);
        // The opening menu is in the game context and not in `services.menus`, which is why that
        // list holds nothing but the ending.
        EXPECT_EQ(game->pauseMenu, "dialog_intro");
        EXPECT_TRUE(manager->paused);
        EXPECT_EQ(t->triggered, 1);
        closeDialog(t);
        EXPECT_EQ(t->sprite, nullptr);
        EXPECT_EQ(services.menus, c.ending ? std::vector<std::string>{c.ending} : std::vector<std::string>{});
        // Only the ending's pause is counted here, since the opening paused the manager directly.
        EXPECT_EQ(services.pauses, c.ending ? 1 : 0);
        services.pauses = 0;
        services.paused = false;
        EXPECT_FALSE(t->isFinished());
        EntityRegistery::activateAllTriggers(); // a later clear does not re-arm it
        EXPECT_EQ(t->active, 0);
        // Clears the trigger out of the registry before the next case, so an old dialog cannot
        // answer the player's presence; `t` is not used after this.
        EntityRegistery::ClearRegistry();
    }
}

TEST_F(TriggerTest, TheGolemLevelsEndingBringsALivingGolemOrRollsTheCredits) {
    services.index = kGolemLevel;
    for (bool alive : {true, false}) {
        SCOPED_TRACE(alive);
        services.menus.clear();
        manager->paused = false;
        // Far from both the player and the dialog, so the golem can only arrive at the dialog's
        // place by being moved there.
        auto* golem = static_cast<AICombatCharacterEntity*>(
            EntityRegistery::createEntity(kEntityIceGolem, "golem", {3000, 0, 3000}, 0));
        ASSERT_NE(golem, nullptr);
        golem->ownedByRegistry = 1;
        ASSERT_EQ(golem->name, "golem");
        if (!alive) golem->health = 0;
        // Set to 0 so that the 1 expected below must come from the ending.
        golem->radarKind = 0;
        // 200 units from the player: 40000 is below the squared reach of 112500. Because the two
        // places differ, the golem's new position shows that it goes to the dialog and not to the
        // player.
        Trigger* t = dialog("dialog_winter_12", true, 1200, 1000);
        t->setActive(true);
        run(1);
        // Stops with the round in which the ending ran, so the golem's position is read before
        // further steps could move it.
        closeDialog(t);
        if (alive) {
            EXPECT_EQ(services.menus, std::vector<std::string>{"dialog_winter_12B/ignore"});
            EXPECT_EQ(golem->position.x, 1200.0f);
            EXPECT_EQ(golem->position.z, 1000.0f);
            // The box has to move with the position, or the grid would keep the golem at its old
            // place.
            EXPECT_EQ(golem->boxCentreX, 1200.0f);
            EXPECT_EQ(golem->radarKind, 1);
        } else {
            EXPECT_EQ(services.menus, std::vector<std::string>{"credits/ignore"});
            // A golem without health stays where it was, and the credits take the place of the
            // second dialog.
            EXPECT_EQ(golem->position.x, 3000.0f);
        }
        EXPECT_GRID_OK();
        EntityRegistery::ClearRegistry();
    }
}

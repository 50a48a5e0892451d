// The winter campaign's end played through the real game over the packed demo: in the ice
// golem's hall (context 112) the golem waits in its sealed vault and cannot hurt the hero at
// the entry; the glowing stone opens the hero's words, its closing calls the golem out beside
// it onto the radar for dialog_winter_12B; fire splits the golem twice into its snow pile and
// it re-forms, then dies, which wins the level and lights the second stone, whose words end
// the campaign with the credits.
#include <gtest/gtest.h>

#include <string>

#include "tests/flow/game/packed_game_fixture.h"
#include "world/campaign_state.h"
#include "world/combat/golem_pile_combat_character_entity.h"
#include "world/combat/ice_golem_combat_character_entity.h"

namespace {

constexpr float kLevelUnit = 75.0f;
constexpr int kFire = 4;

class GolemHall : public WinterGameTest {
protected:
    static IceGolemCombatCharacterEntity* golem() {
        return dynamic_cast<IceGolemCombatCharacterEntity*>(EntityRegistery::findByName("golem"));
    }
    static bool pileActive() {
        for (GameEntity* e : EntityRegistery::entities())
            if (dynamic_cast<GolemPileCombatCharacterEntity*>(e) && e->active) return true;
        return false;
    }
    static void putHeroAt(float x, float z) {
        EntityRegistery::moveEntity(thePlayer, {x * kLevelUnit, thePlayer->position.y, z * kLevelUnit});
    }
    // Steps (each drawn: a dialog stone's ending runs in its draw), keeping the hero alive,
    // until the manager pauses for a menu; that menu's name, or "" after `limit` steps.
    std::string stepUntilPaused(int limit = 600) {
        for (int n = 0; n < limit; ++n) {
            thePlayer->health = thePlayer->maxHealth;
            pass();
            if (contextManager->paused && !contextManager->switching) return level()->pauseMenuName;
        }
        return "";
    }
};

} // namespace

TEST_F(GolemHall, TheStoneCallsTheGolemOutAndItsFallEndsTheCampaignWithTheCredits) {
    enterLevel(112);
    ASSERT_NE(thePlayer, nullptr);
    IceGolemCombatCharacterEntity* g = golem();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->radarKind, 2) << "the golem hides from the radar in its vault";

    // At the entry, the golem in its vault neither reaches nor hurts the hero.
    const float health = thePlayer->health;
    for (int i = 0; i < 300; ++i) pass(i % 50 == 0);
    EXPECT_EQ(thePlayer->health, health);
    EXPECT_GT(g->position.x, 25 * kLevelUnit);
    EXPECT_GT(g->position.z, 25 * kLevelUnit);
    EXPECT_FALSE(contextManager->paused);

    // The second stone at (11, 11) stays dark while the golem stands.
    putHeroAt(11.5, 11.5);
    EXPECT_EQ(stepUntilPaused(120), "");

    // The glowing stone at (16, 16): the hero's words, then the golem beside it.
    putHeroAt(15, 15);
    ASSERT_EQ(stepUntilPaused(), "dialog_winter_12A");
    unpause();
    ASSERT_EQ(stepUntilPaused(), "dialog_winter_12B");
    ASSERT_EQ(golem(), g);
    EXPECT_NEAR(g->position.x, 16 * kLevelUnit, 1.0f);
    EXPECT_NEAR(g->position.z, 16 * kLevelUnit, 1.0f);
    EXPECT_EQ(g->radarKind, 1);
    EXPECT_FALSE(level()->levelDone);
    unpause();

    // The fight: fire while the golem stands; it splits twice into its pile and re-forms.
    bool sawPile = false;
    int steps = 0;
    for (; steps < 4000 && g->health > 0; ++steps) {
        thePlayer->health = thePlayer->maxHealth;
        if (g->active && g->splitState == 0) g->takeDamage(60, kFire, true);
        pass(steps % 25 == 0);
        sawPile = sawPile || pileActive();
        ASSERT_FALSE(contextManager->paused) << "paused in the fight at step " << steps;
    }
    ASSERT_LE(g->health, 0) << "the golem stands after " << steps << " steps, " << g->splitCount << " splits";
    EXPECT_EQ(g->splitCount, 2);
    EXPECT_TRUE(sawPile);
    pass();
    EXPECT_TRUE(level()->levelDone) << "the golem's fall wins the level";
    EXPECT_EQ(thePlayer->progress, 10);

    // The second stone at (11, 11) lights up: the hero's last words, then the credits.
    putHeroAt(11.5, 11.5);
    ASSERT_EQ(stepUntilPaused(), "dialog_winter_12C");
    unpause();
    ASSERT_EQ(stepUntilPaused(), "credits");
    for (int i = 0; i < 10; ++i) pass();
    EXPECT_EQ(level()->getIndex(), 112);
}

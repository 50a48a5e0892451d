// The winter campaign's chain played through the real game over the packed demo: from the
// frozen pass (101) each level's exit key, walked into, completes the level and opens its
// gate, and the gate leads into the next winter level at its "start", the hero carried over,
// up to the ice golem's hall (112).
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/input.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "tests/flow/game/packed_game_fixture.h"
#include "world/campaign_state.h"
#include "world/objects/trigger.h"

namespace {

constexpr float kLevelUnit = 75.0f;

class WinterChain : public WinterGameTest {
protected:
    static Trigger* triggerOfKind(int kind) {
        for (GameEntity* e : EntityRegistery::entities()) {
            auto* t = dynamic_cast<Trigger*>(e);
            if (t && t->kind == kind) return t;
        }
        return nullptr;
    }
    void key(sf::Event::EventType type, int legacy) {
        sf::Event e;
        e.type = type;
        e.key.code = static_cast<sf::Keyboard::Key>(sfmlKeyOf(legacy));
        e.key.alt = e.key.control = e.key.shift = e.key.system = false;
        loop.handleEvent(e);
    }
    // One step with the hero kept alive; a shop that opens its menu is left again.
    void step() {
        thePlayer->health = thePlayer->maxHealth;
        pass(false);
        if (contextManager->paused && !contextManager->switching) unpause();
    }
};

} // namespace

TEST_F(WinterChain, EachKeyOpensTheGateIntoTheNextWinterLevel) {
    enterLevel(101);
    const int down = settingValue(kSettingMoveDown);
    ASSERT_GE(sfmlKeyOf(down), 0);
    for (int index = 101; index < 112; ++index) {
        SCOPED_TRACE(index);
        ASSERT_NE(thePlayer, nullptr);
        Trigger* exitKey = triggerOfKind(kTriggerLevelExit);
        ASSERT_NE(exitKey, nullptr);
        EXPECT_FALSE(level()->levelDone);

        // Walk into the key from just before it along the "down" key's diagonal.
        EntityRegistery::moveEntity(thePlayer, {exitKey->position.x - 0.8f * kLevelUnit, thePlayer->position.y,
                                                exitKey->position.z - 0.8f * kLevelUnit});
        key(sf::Event::KeyPressed, down);
        for (int n = 0; n < 120 && !level()->levelDone; ++n) step();
        key(sf::Event::KeyReleased, down);
        ASSERT_TRUE(level()->levelDone) << "the key at (" << exitKey->position.x << ", " << exitKey->position.z
                                        << ") was not reached from (" << thePlayer->position.x << ", "
                                        << thePlayer->position.z << ")";

        // The open gate takes the hero on.
        Trigger* gate = triggerOfKind(kTriggerTransition);
        ASSERT_NE(gate, nullptr);
        EntityRegistery::moveEntity(thePlayer, {gate->position.x, thePlayer->position.y, gate->position.z});
        for (int n = 0; n < 60 && !contextManager->switching; ++n) step();
        ASSERT_TRUE(contextManager->switching) << "the gate did not take the hero on";
        const PlayerCombatCharacterEntity* hero = thePlayer;
        passUntilSwapped();
        ASSERT_NE(level(), nullptr);
        EXPECT_EQ(level()->getIndex(), index + 1);
        EXPECT_EQ(entryPointName, "start");
        EXPECT_EQ(thePlayer, hero) << "the hero is carried over";
        unpause();
    }
    EXPECT_EQ(level()->getIndex(), 112);
    EXPECT_EQ(triggerOfKind(kTriggerTransition), nullptr) << "the golem's hall has no gate";
}

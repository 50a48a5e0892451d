// Shop points: the radius boundary, one opening per visit with one and with two shops, the
// campaign's menu and a single pause.
#include "tests/world/objects/objects_fixture.h"

#include "world/campaign_state.h"
#include "world/objects/shop_point.h"

using objects_test::ObjectsTest;

namespace {

class ShopTest : public ObjectsTest {
protected:
    void SetUp() override {
        // The player stands at x 1000, z 1000, and the shops below are placed relative to that
        // spot.
        ObjectsTest::SetUp();
        makePlayer(false, 1000, 1000);
    }
    void TearDown() override {
        // The campaign is a global that outlives the fixture, so the winter test would otherwise
        // change the menu of the tests after it.
        currentCampaign = 0;
        ObjectsTest::TearDown();
    }
    void stepShops(std::initializer_list<ShopPoint*> shops) {
        for (ShopPoint* s : shops) s->update();
    }
    // The player closes the shop menu: the level runs again.
    void resume() { services.paused = false; }
};

} // namespace

TEST_F(ShopTest, ExactlyAtTheRadiusStaysShutInsideOpensWithOnePause) {
    ShopPoint* shop = own(new ShopPoint({1000, 0, 1100}, 10000)); // radius 100
    // The constructor takes the squared radius. The distance here is 100, its square equals 10000,
    // and the comparison is strict, so the shop stays shut. At z 1001 the distance is 99, and 9801
    // is inside.
    stepShops({shop});
    EXPECT_EQ(services.pauses, 0);
    EXPECT_EQ(services.latch, nullptr);

    player->placeAt({1000, 0, 1001});
    stepShops({shop});
    stepShops({shop});
    EXPECT_EQ(services.pauses, 1);
    EXPECT_EQ(services.menus, std::vector<std::string>{"upgrade_menu_1"});
    EXPECT_EQ(services.latch, shop);
    EXPECT_EQ(playsOf(kDoorOpenSound), 1);
}

TEST_F(ShopTest, NoReopeningUntilTheShopIsLeftWithOneOrTwoShops) {
    for (bool second : {false, true}) {
        services.menus.clear();
        services.pauses = 0;
        ShopPoint* near = own(new ShopPoint({1000, 0, 1050}, 10000));
        ShopPoint* far = second ? own(new ShopPoint({3000, 0, 3000}, 10000)) : nullptr;
        // The far shop is updated after the near one and is out of reach. It must not release a
        // latch that the near shop holds, or the next step would open the menu again.
        auto step = [&] {
            near->update();
            if (far) far->update();
        };
        step();
        EXPECT_EQ(services.pauses, 1) << second;
        // The recording pauseManager ignores calls while paused, so without this a reopening would
        // not be counted.
        resume();
        for (int i = 0; i < 5; ++i) step();
        EXPECT_EQ(services.pauses, 1) << "reopened while still inside, two shops: " << second;

        player->placeAt({1000, 0, 1300});
        step();
        EXPECT_EQ(services.latch, nullptr);
        player->placeAt({1000, 0, 1000});
        step();
        EXPECT_EQ(services.pauses, 2) << second;
        resume();
        // The latch points at a shop that the registry owns, so it is emptied before the registry
        // is cleared.
        services.latch = nullptr;
        EntityRegistery::ClearRegistry();
    }
}

TEST_F(ShopTest, TheWinterCampaignOpensItsOwnMenu) {
    currentCampaign = kCampaignWinter;
    ShopPoint* shop = own(new ShopPoint({1000, 0, 1000}, 10000));
    shop->update();
    EXPECT_EQ(services.menus, std::vector<std::string>{"winter_upgrade_menu_1"});
}

TEST_F(ShopTest, OutsideAGameContextOrWhileSwitchingNothingOpens) {
    // The player stands right on the shop, so only the context checks can keep it shut. Seen from
    // the origin the shop is about 1414 away, far outside its radius of 100.
    ShopPoint* shop = own(new ShopPoint({1000, 0, 1000}, 10000));
    services.gameContext = false;
    shop->update();
    services.gameContext = true;
    services.switching = true; // the player counts as standing at the origin
    shop->update();
    EXPECT_TRUE(services.menus.empty());
}

/*
 * Tests the upgrade table in two parts: how its binary form is read, whole or damaged, and how
 * upgrades are priced and bought from it. The table holds only records; the player's money, levels
 * and achievements are reached through the UpgradeBuyer passed to each call, so most tests use a
 * fake that records what was done to it. The level a buyer reports is also the index of the next
 * level to buy. Some tests set the global player or archive path and put them back before they
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "flow/menu/upgrade_table.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/byte_writer.h"
#include "tools/formats/upgrades_writer.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

namespace {

// The player's side as the table sees it: money, twenty levels, the applied values and the
// achievements unlocked, all recorded.
class FakeBuyer : public UpgradeBuyer {
public:
    int money() const override { return money_; }
    void setMoney(int money) override { money_ = money; }
    // There is no range check here, so the table has to turn away ids outside 0 to 19 before it
    // asks for a level.
    int upgradeLevel(int id) const override { return levels[id]; }
    void applyUpgrade(int id, float v1, float v2, float v3) override { applied.push_back({id, v1, v2, v3}); }
    void incUpgradeLevel(int id) override { ++levels[id]; }
    bool hasAchievement(const char* name) const override { return unlocked.count(name) > 0; }
    // Counts unlocks instead of setting a flag, so a second unlock would show up as 2.
    void unlockAchievementByName(const char* name) override { ++unlocked[name]; }

    struct Applied {
        int id;
        float v1, v2, v3;
    };
    int money_ = 0;
    // Level 0 means that not even the base level is owned.
    int levels[kUpgradeIdCount] = {};
    std::vector<Applied> applied;
    std::map<std::string, int> unlocked;
};

// The order of the levels is the order of buying; each one is a cost followed by three values.
UpgradeRecord record(u32 id, std::initializer_list<UpgradeLevel> levels) {
    UpgradeRecord r;
    r.id = id;
    r.levels.allocate(static_cast<u32>(levels.size()));
    u32 i = 0;
    for (const UpgradeLevel& l : levels) r.levels[i++] = l;
    return r;
}

std::vector<u8> fileOf(std::initializer_list<UpgradeRecord> records) {
    AreaArray<UpgradeRecord> all;
    all.allocate(static_cast<u32>(records.size()));
    u32 i = 0;
    for (const UpgradeRecord& r : records) {
        all[i].id = r.id;
        all[i].levels = r.levels;
        ++i;
    }
    return writeUpgradeTable(all);
}

// Returns what read() reports. The table can hold records even when that is false, so the
// damaged-file test looks at both.
bool readBytes(UpgradeTable& table, const std::vector<u8>& bytes) {
    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    return table.read(reader);
}

// The shop's example: one upgrade, id 2, base level free and two levels for sale.
UpgradeTable crossbowTable() {
    UpgradeTable t;
    readBytes(t, fileOf({record(2, {{0, 1.0f, 0, 0}, {100, 1.2f, 0, 0}, {250, 1.5f, 0, 0}})}));
    return t;
}

} // namespace

TEST(UpgradeTableFile, HandAssembledBytesReadBack) {
    // Two records written field by field, so a layout mistake shared by the writer and the
    // reader still shows.
    ByteWriter w;
    w.u32le(2);
    w.u32le(7);
    w.u32le(1);
    // The cost is a signed 32-bit value, written here through its unsigned bit pattern.
    w.u32le(static_cast<u32>(-5));
    w.f32le(1.5f);
    w.f32le(2.5f);
    w.f32le(-3.0f);
    w.u32le(25); // an id the game never uses, kept
    w.u32le(0);
    const std::vector<u8> bytes = w.take();
    // 4 bytes for the record count, 8 for the first record's id and level count, 16 for its one
    // level, and 8 for the second record, which has no levels: 36 in all.
    ASSERT_EQ(bytes.size(), 4u + 8 + 16 + 8);
    EXPECT_EQ(bytes, fileOf({record(7, {{-5, 1.5f, 2.5f, -3.0f}}), record(25, {})}));

    UpgradeTable t;
    ASSERT_TRUE(readBytes(t, bytes));
    ASSERT_EQ(t.count(), 2u);
    const UpgradeRecord* r = t.byId(7);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->levelCount(), 1u);
    EXPECT_EQ(r->levels[0].cost, -5);
    EXPECT_EQ(r->levels[0].value2, 2.5f);
    EXPECT_EQ(r->levels[0].value3, -3.0f);
    // Access by position still reaches the record that byId() won't return.
    EXPECT_EQ(t.record(1).id, 25u);
    EXPECT_EQ(t.byId(25), nullptr) << "ids outside 0 to 19 are kept but never used";
    EXPECT_EQ(t.byId(-1), nullptr);
}

TEST(UpgradeTableFile, DamagedFilesKeepOnlyCompleteRecords) {
    // Record 0 (id 0) whole, then record 1 (id 5) cut inside its levels.
    const std::vector<u8> whole =
        fileOf({record(0, {{0, 1, 0, 0}, {80, 2, 0, 0}}), record(5, {{0, 1, 0, 0}, {90, 2, 0, 0}})});
    // The count takes 4 bytes, a record header 8 and two levels 2 x 16 = 32, so record 1 starts at
    // byte 44. Its level count is at bytes 48 to 51, and the whole file has 84 bytes.
    const size_t firstEnds = 4 + 8 + 32;
    struct Case {
        const char* what;
        std::vector<u8> bytes;
        bool ok;
        u32 records;
    };
    auto cut = [&](size_t n) { return std::vector<u8>(whole.begin(), whole.begin() + static_cast<long>(n)); };
    // Overwrites the leading record count, lowest byte first, and leaves the records as they are.
    auto withCount = [&](std::vector<u8> b, u32 n) {
        b[0] = static_cast<u8>(n);
        b[1] = static_cast<u8>(n >> 8);
        b[2] = static_cast<u8>(n >> 16);
        b[3] = static_cast<u8>(n >> 24);
        return b;
    };
    std::vector<u8> hugeLevels = whole;
    hugeLevels[firstEnds + 4] = 0xFF; // record 1 claims about 2^32 levels
    // The level count now reads FF 00 00 0F, which is 0x0F0000FF or 251,658,495. At 16 bytes a
    // level that is about 4 GB, against the 32 bytes that are left.
    hugeLevels[firstEnds + 7] = 0x0F;
    // A false result only says that the file promised more than it holds. With a count of 3 and
    // two whole records, read() fails but both records stay; a plain count of 0 is a valid empty
    // table.
    const Case cases[] = {
        {"whole", whole, true, 2},
        {"cut inside record 1's levels", cut(whole.size() - 3), false, 1},
        {"cut inside record 1's header", cut(firstEnds + 6), false, 1},
        {"cut right after record 0", cut(firstEnds), false, 1},
        {"count far beyond the bytes", withCount(whole, 0xFFFFFFFFu), false, 2},
        {"count one beyond", withCount(whole, 3), false, 2},
        {"level count beyond the bytes", hugeLevels, false, 1},
        {"no count", {1, 0}, false, 0},
        {"nothing", {}, false, 0},
        {"count 0", {0, 0, 0, 0}, true, 0},
    };
    for (const Case& c : cases) {
        UpgradeTable t;
        EXPECT_EQ(readBytes(t, c.bytes), c.ok) << c.what;
        ASSERT_EQ(t.count(), c.records) << c.what;
        // A record is kept with both its levels or not at all.
        for (u32 i = 0; i < t.count(); ++i) EXPECT_EQ(t.record(i).levelCount(), 2u) << c.what;
        if (c.records >= 1) {
            // No empty id-0 record shadows the real one.
            ASSERT_NE(t.byId(0), nullptr) << c.what;
            EXPECT_EQ(t.byId(0)->levelCount(), 2u) << c.what;
            EXPECT_EQ(t.byId(0)->levels[1].cost, 80) << c.what;
        }
        EXPECT_EQ(t.byId(5) != nullptr, c.records == 2) << c.what;
    }
}

TEST(UpgradeTableFile, ALaterRecordOfAnIdWinsAndAMissingMemberGivesAnEmptyTable) {
    UpgradeTable t;
    ASSERT_TRUE(readBytes(t, fileOf({record(3, {{0, 1, 0, 0}}), record(3, {{0, 1, 0, 0}, {40, 2, 0, 0}})})));
    ASSERT_NE(t.byId(3), nullptr);
    EXPECT_EQ(t.byId(3)->levelCount(), 2u);
    // Both records stay in the table, but the lookup by id leads to the later one.
    EXPECT_EQ(t.byId(3), &t.record(1));

    ArchiveFixture archive;
    archive.add("other", bytesOf("x"));
    archive.write();
    // The table still holds two records at this point, so the checks below also show that a failed
    // load clears what was there before.
    EXPECT_FALSE(t.load());
    EXPECT_EQ(t.count(), 0u);
    EXPECT_EQ(t.byId(3), nullptr);

    archive.add(kUpgradesPath, fileOf({record(1, {{0, 1, 0, 0}})}));
    archive.write();
    EXPECT_TRUE(t.load());
    EXPECT_NE(t.byId(1), nullptr);
}

TEST(UpgradeShop, BaseLevelFreeThenPricesUntilBoughtOut) {
    const UpgradeTable t = crossbowTable();
    FakeBuyer player;
    // A new player's load buys every id at factor 0: only id 2 has a record.
    for (int id = 0; id < kUpgradeIdCount; ++id) EXPECT_EQ(t.buyUpgrade(id, 0.0f, &player), id == 2) << id;
    // The free base level counts as a level, so the next purchase looks at levels[1].
    EXPECT_EQ(player.levels[2], 1);
    // The nineteen ids without a record never got as far as applyUpgrade.
    ASSERT_EQ(player.applied.size(), 1u);
    EXPECT_EQ(player.applied[0].id, 2);
    EXPECT_EQ(player.applied[0].v1, 1.0f);

    EXPECT_EQ(t.getUpgradeCost(2, &player), 100);
    EXPECT_FALSE(t.isUpgradeMaxed(2, &player));
    player.money_ = 99;
    EXPECT_FALSE(t.buyUpgrade(2, 1.0f, &player)) << "one short";
    EXPECT_EQ(player.money_, 99);
    player.money_ = 100;
    EXPECT_TRUE(t.buyUpgrade(2, 1.0f, &player)) << "money equal to the price";
    EXPECT_EQ(player.money_, 0);
    EXPECT_EQ(player.applied.back().v1, 1.2f);
    EXPECT_EQ(t.getUpgradeCost(2, &player), 250);
    player.money_ = 300;
    EXPECT_TRUE(t.buyUpgrade(2, 1.0f, &player));
    EXPECT_EQ(player.money_, 50);
    // Three levels are owned and the record has three, so there is no next level to price.
    EXPECT_EQ(t.getUpgradeCost(2, &player), -1);
    EXPECT_TRUE(t.isUpgradeMaxed(2, &player));

    // Bought out: refused at factor 1 (price -1), and at factor 0 (price 0) nothing changes.
    const size_t applied = player.applied.size();
    EXPECT_FALSE(t.buyUpgrade(2, 1.0f, &player));
    EXPECT_FALSE(t.buyUpgrade(2, 0.0f, &player));
    EXPECT_EQ(player.money_, 50);
    // The refused calls left the level at the record's count and didn't run past it.
    EXPECT_EQ(player.levels[2], 3);
    EXPECT_EQ(player.applied.size(), applied);

    // Ids without a record or outside 0 to 19.
    for (int id : {-1, 0, 19, 20}) {
        // Ids 0 and 19 are in range but have no record, while -1 and 20 are out of range; all four
        // give the same answers.
        EXPECT_EQ(t.getUpgradeCost(id, &player), -1) << id;
        EXPECT_TRUE(t.isUpgradeMaxed(id, &player)) << id;
    }
    // Taken as unsigned, -1 is 4,294,967,295, far above the three levels, so the upgrade counts as
    // bought out.
    player.levels[2] = -1;
    EXPECT_EQ(t.getUpgradeCost(2, &player), -1) << "a negative level has no price";
    EXPECT_TRUE(t.isUpgradeMaxed(2, &player)) << "levels compare as unsigned";
}

TEST(UpgradeShop, NoPlayerNoPriceNoPurchase) {
    const UpgradeTable t = crossbowTable();
    EXPECT_EQ(t.getUpgradeCost(2, nullptr), -1);
    EXPECT_FALSE(t.buyUpgrade(2, 0.0f, nullptr));
    EXPECT_FALSE(t.buyUpgrade(2, 1.0f, nullptr));
    // Without a buyer a single upgrade counts as maxed, yet the question about all of them is
    // answered with false.
    EXPECT_TRUE(t.isUpgradeMaxed(2, nullptr));
    EXPECT_FALSE(t.allUpgradesMaxed(nullptr));

    // The player in play is thePlayer: without one there is no buyer.
    thePlayer = nullptr;
    EXPECT_EQ(playerUpgradeBuyer(), nullptr);
    PlayerCombatCharacterEntity player(nullptr, nullptr, 0, 0, 0);
    thePlayer = &player;
    player.money = 300;
    UpgradeBuyer* buyer = playerUpgradeBuyer();
    ASSERT_NE(buyer, nullptr);
    EXPECT_EQ(buyer->money(), 300);
    // The price depends on the level the real player holds, so only its existence is checked.
    EXPECT_NE(t.getUpgradeCost(2, buyer), -1);
    // The player is a local object, so the global must not point to it after the test.
    thePlayer = nullptr;
}

TEST(UpgradeShop, PricesTruncateTowardZeroAndRefuseWhatIsNoInt) {
    struct Case {
        int cost;
        float factor;
        int price;
    };
    // 99 x 0.5 is 49.5 and gives 49. The largest int becomes 2147483648 as a float, one more than
    // an int can hold, so it gives -1, as do NaN and 1e30. A cost of -1 at factor 0 gives a price
    // of 0.
    const Case cases[] = {{100, 1.0f, 100},       {99, 0.5f, 49}, {-1, 0.0f, 0},    {-1, 1.0f, -1},
                          {0x7FFFFFFF, 1.0f, -1}, {100, NAN, -1}, {100, 1e30f, -1}, {250, 0.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(upgradePrice(c.cost, c.factor), c.price) << c.cost << " x " << c.factor;
}

// The achievement comes from buyUpgrade() itself, during the purchase that completes the last of
// the twelve counted ids.
TEST(UpgradeShop, SupernaturalOnceWhenIdsZeroToElevenAreBoughtOutExactly) {
    // Ids 0 to 11 with a base level and one for sale; id 12 is for sale too but does not count.
    AreaArray<UpgradeRecord> all;
    all.allocate(13);
    for (u32 id = 0; id < 13; ++id) {
        all[id].id = id;
        all[id].levels.allocate(2);
        all[id].levels[1].cost = 10;
    }
    UpgradeTable t;
    ASSERT_TRUE(readBytes(t, writeUpgradeTable(all)));
    FakeBuyer player;
    player.money_ = 1000;
    // Takes the base level of ids 0 to 12; the ids from 13 up have no record and are refused.
    for (int id = 0; id < kUpgradeIdCount; ++id) t.buyUpgrade(id, 0.0f, &player);
    EXPECT_FALSE(t.allUpgradesMaxed(&player));
    for (int id = 0; id < 11; ++id) ASSERT_TRUE(t.buyUpgrade(id, 1.0f, &player));
    // Has to come before the checks that use unlocked[...], because operator[] on a map inserts a
    // missing name.
    EXPECT_TRUE(player.unlocked.empty());
    ASSERT_TRUE(t.buyUpgrade(11, 1.0f, &player));
    EXPECT_TRUE(t.allUpgradesMaxed(&player));
    EXPECT_EQ(player.unlocked["Supernatural"], 1);
    ASSERT_TRUE(t.buyUpgrade(12, 1.0f, &player));
    EXPECT_EQ(player.unlocked["Supernatural"], 1) << "only once";

    // isUpgradeMaxed() accepts a level above the count, but allUpgradesMaxed() wants it equal: 3
    // owned against 2 in the record fails.
    player.levels[4] = 3; // beyond the level count: not "exactly" bought out
    EXPECT_FALSE(t.allUpgradesMaxed(&player));
}

TEST(UpgradeShop, AMissingCountedRecordMeansNotAllMaxed) {
    // Ids 0 to 10 only: id 11 has no record, so nothing can make everything bought out.
    AreaArray<UpgradeRecord> all;
    all.allocate(11);
    for (u32 id = 0; id < 11; ++id) {
        all[id].id = id;
        // With a single level each, taking the free base level buys ids 0 to 10 out at once, which
        // leaves id 11 as the only obstacle.
        all[id].levels.allocate(1);
    }
    UpgradeTable t;
    ASSERT_TRUE(readBytes(t, writeUpgradeTable(all)));
    FakeBuyer player;
    for (int id = 0; id < kUpgradeIdCount; ++id) t.buyUpgrade(id, 0.0f, &player);
    EXPECT_FALSE(t.allUpgradesMaxed(&player));
    EXPECT_TRUE(player.unlocked.empty());
}

TEST(DemoUpgrades, EveryIdHasAFreeBaseLevelAndLevelsForSale) {
    setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin");
    UpgradeTable t;
    EXPECT_TRUE(t.load());
    // The table is used after the archive and the shared file data are released, so its records
    // must not point into either.
    closeArchive();
    freeSharedFileData();
    setArchivePath("data.bin");
    // Together with the loop below, which finds a record for each id, this rules out duplicates
    // and ids outside the range.
    EXPECT_EQ(t.count(), static_cast<u32>(kUpgradeIdCount));
    for (int id = 0; id < kUpgradeIdCount; ++id) {
        const UpgradeRecord* r = t.byId(id);
        ASSERT_NE(r, nullptr) << id;
        ASSERT_GE(r->levelCount(), 2u) << id;
        EXPECT_EQ(r->levels[0].cost, 0) << id;
        for (u32 l = 1; l < r->levelCount(); ++l) {
            // Costs rise strictly from the base level's 0, so every later level has a price above
            // zero.
            EXPECT_GT(r->levels[l].cost, r->levels[l - 1].cost) << id << " level " << l;
            EXPECT_GT(r->levels[l].value1, 0.0f) << id << " level " << l;
        }
    }
    // Buying everything is possible: Supernatural can be earned.
    FakeBuyer player;
    player.money_ = 1 << 30;
    // The base level is bought at factor 1 too, since its price is 0. The ASSERT also ends the
    // loop: a refused purchase leaves the level unchanged, and the while would never finish.
    for (int id = 0; id < kUpgradeIdCount; ++id)
        while (!t.isUpgradeMaxed(id, &player)) ASSERT_TRUE(t.buyUpgrade(id, 1.0f, &player));
    // Still 1, although ids 12 to 19 are bought after the achievement has been earned.
    EXPECT_EQ(player.unlocked["Supernatural"], 1);
}

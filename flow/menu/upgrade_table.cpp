/*
 * Loads the upgrade records into an array, indexes them by id and answers the shop's questions by
 * joining a record with the buyer's current level. That level is the index of the next one to buy,
 * so a level equal to the record's count means bought out. Loading has to rebuild the index after
 * the records change, since lookups go through it. A purchase runs from cost to price to money,
 * then applies the values, raises the level and checks the achievement.
 */
#include "flow/menu/upgrade_table.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

namespace {

// The shop's view of the player in play; only handed out while there is one.
class PlayerBuyer final : public UpgradeBuyer {
public:
    int money() const override { return thePlayer->money; }
    void setMoney(int money) override { thePlayer->money = money; }
    int upgradeLevel(int id) const override {
        return id >= 0 && id < kUpgradeCount ? thePlayer->upgradeLevels[static_cast<size_t>(id)] : 0;
    }
    void applyUpgrade(int id, float value1, float value2, float value3) override {
        thePlayer->applyUpgrade(id, value1, value2, value3);
    }
    void incUpgradeLevel(int id) override { thePlayer->incUpgradeLevel(id); }
    bool hasAchievement(const char* name) const override { return thePlayer->PlayerProgress::hasAchievement(name); }
    void unlockAchievementByName(const char* name) override {
        thePlayer->PlayerProgress::unlockAchievementByName(name);
    }
};

PlayerBuyer playerBuyer;

} // namespace

// The buyer holds no state and looks up thePlayer on every call, so the pointer follows a replaced
// player but must not be used once thePlayer is null.
UpgradeBuyer* playerUpgradeBuyer() { return thePlayer ? &playerBuyer : nullptr; }

namespace {

// An id, a level count and no levels: the least a record takes.
constexpr u32 kRecordHeaderSize = 8;

} // namespace

void readUpgradeLevels(FS::Reader& reader, UpgradeRecord& record) {
    UpgradeRecord read;
    read.id = FS::readRawU32(reader);
    const u32 levels = FS::readCount(reader, sizeof(UpgradeLevel));
    read.levels.allocate(levels);
    // The bytes land directly in the structs, so the member order of UpgradeLevel is the file
    // layout.
    if (levels) reader.read(read.levels.data(), levels * u32{sizeof(UpgradeLevel)});
    record.id = read.id;
    record.levels.swap(read.levels);
}

// Truncation favours the buyer: cost 99 at factor 0.5 gives 49.5, so 49. The range test must
// precede the cast, because converting NaN or an out-of-range float to int is undefined.
int upgradePrice(int cost, float priceFactor) {
    const float price = static_cast<float>(cost) * priceFactor;
    // 2^31 is the first float beyond int; below, -2^31 itself still fits.
    if (std::isnan(price) || price >= 2147483648.0f || price < -2147483648.0f) return -1;
    return static_cast<int>(price);
}

bool UpgradeTable::read(FS::Reader& reader) {
    release();
    u32 promised = 0;
    try {
        promised = FS::readRawU32(reader);
    } catch (const char* error) {
        std::printf("upgrades: %s\n", error);
        return false;
    }
    // Never more records than the bytes left could hold, however large the count.
    const u32 room = reader.remaining() / kRecordHeaderSize;
    AreaArray<UpgradeRecord> read;
    // With 20 bytes left and a promised count of 1000, room is 2 and only two records are
    // allocated.
    read.allocate(promised < room ? promised : room);
    u32 complete = 0;
    const char* error = nullptr;
    try {
        for (; complete < read.count(); ++complete) readUpgradeLevels(reader, read[complete]);
    } catch (const char* e) {
        error = e;
    }
    // Catches a count cut down to room when every allocated record still read whole.
    if (!error && complete < promised) error = FS::kDataDoesNotExist;

    records_.allocate(complete);
    for (u32 i = 0; i < complete; ++i) {
        records_[i].id = read[i].id;
        // Swapping hands over the level arrays without copying them; the local array then frees
        // what is left, including a cut record.
        records_[i].levels.swap(read[i].levels);
    }
    indexById();
    // The whole records are already stored and indexed here, so they stay usable even when the
    // result is false.
    if (error) {
        std::printf("upgrades: %s (%u of %u upgrades read)\n", error, complete, promised);
        return false;
    }
    try {
        FS::alignTo4(reader);
    } catch (const char*) {
        // Every field is 4 bytes wide: the position is already aligned.
    }
    return true;
}

bool UpgradeTable::load(const char* path) {
    FS::ReaderFile reader(path);
    return read(reader);
}

void UpgradeTable::release() {
    records_.release();
    // Without this the index would still point at freed records.
    indexById();
}

void UpgradeTable::indexById() {
    for (s32& slot : byId_) slot = -1;
    // The last record of an id wins.
    for (u32 i = 0; i < records_.count(); ++i)
        if (records_[i].id < static_cast<u32>(kUpgradeIdCount)) byId_[records_[i].id] = static_cast<s32>(i);
}

// The pointer leads into the record array, so it is valid only until the next read or release.
const UpgradeRecord* UpgradeTable::byId(int id) const {
    if (id < 0 || id >= kUpgradeIdCount || byId_[id] < 0) return nullptr;
    return &records_[static_cast<u32>(byId_[id])];
}

int UpgradeTable::getUpgradeCost(int id, const UpgradeBuyer* player) const {
    const UpgradeRecord* record = byId(id);
    if (!record || !player) return -1;
    const int level = player->upgradeLevel(id);
    if (level < 0 || static_cast<u32>(level) >= record->levelCount()) return -1;
    return record->levels[static_cast<u32>(level)].cost;
}

bool UpgradeTable::buyUpgrade(int id, float priceFactor, UpgradeBuyer* player) const {
    if (!player) return false;
    // A missing next level costs -1: factor 1 keeps it at -1 and the purchase is refused, while
    // factor 0 turns it into 0, which passes the money test.
    const int price = upgradePrice(getUpgradeCost(id, player), priceFactor);
    if (price > player->money() || price < 0) return false;
    player->setMoney(player->money() - price);

    const UpgradeRecord* record = byId(id);
    const int level = player->upgradeLevel(id);
    // Only a price of 0 gets here without a next level (a bought-out upgrade, a missing record).
    if (!record || level < 0 || static_cast<u32>(level) >= record->levelCount()) return false;
    const UpgradeLevel& bought = record->levels[static_cast<u32>(level)];
    player->applyUpgrade(id, bought.value1, bought.value2, bought.value3);
    player->incUpgradeLevel(id);

    // Must follow the level increase: buying index 2 of 3 levels raises the level to 3, which only
    // then equals the count.
    if (allUpgradesMaxed(player) && !player->hasAchievement(kAllUpgradesAchievement))
        player->unlockAchievementByName(kAllUpgradesAchievement);
    return true;
}

bool UpgradeTable::isUpgradeMaxed(int id, const UpgradeBuyer* player) const {
    const UpgradeRecord* record = byId(id);
    if (!record || !player) return true;
    // A negative level becomes a huge unsigned number and so counts as maxed.
    return static_cast<u32>(player->upgradeLevel(id)) >= record->levelCount();
}

bool UpgradeTable::allUpgradesMaxed(const UpgradeBuyer* player) const {
    if (!player) return false;
    for (int id = 0; id < kSupernaturalIdCount; ++id) {
        const UpgradeRecord* record = byId(id);
        if (!record) return false;
        const int level = player->upgradeLevel(id);
        // Needs exact equality, so a level above the count fails here although isUpgradeMaxed
        // accepts it.
        if (level < 0 || static_cast<u32>(level) != record->levelCount()) return false;
    }
    return true;
}

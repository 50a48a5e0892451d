// The upgrade shop's table: the price and three values of every level of the twenty player
// upgrades, read from "game/data/compress/xml_bin/upgrades.bin" by every game context, and the
// four queries the shop asks of it (the next price, the purchase, maxed, all maxed).
//
// The file: u32 N, then N records of u32 id, u32 level count L and L levels of 16 bytes
// (i32 cost, f32 value1, value2, value3), all little-endian raw fields, no header. Level 0 of
// each upgrade is the base level every new player receives free. The reader keeps complete
// records only: a count that the bytes left cannot hold, or a cut record, ends the table
// after the last whole record with a console line, so no half-read or empty record ever
// shadows a real one.
//
// The queries act on the player through UpgradeBuyer: its money, its bought levels, the
// effect of a level and its achievements. With no player (null buyer) there is no price, no
// purchase, and nothing counts as all maxed.
#pragma once

#include "engine/assets/reader.h"
#include "engine/core/area_array.h"
#include "engine/core/types.h"

class GameEntity;

inline constexpr const char* kUpgradesPath = "game/data/compress/xml_bin/upgrades.bin";
/// Upgrade ids run from 0 to 19.
inline constexpr int kUpgradeIdCount = 20;
/// Ids 0 to 11 must all be bought out for "Supernatural"; 12 to 19 do not count.
inline constexpr int kSupernaturalIdCount = 12;
/// The achievement for buying out every counted upgrade.
inline constexpr const char* kAllUpgradesAchievement = "Supernatural";

/// One level of an upgrade, stored as 16 raw bytes.
struct UpgradeLevel {
    s32 cost = 0;
    float value1 = 0, value2 = 0, value3 = 0;
};
static_assert(sizeof(UpgradeLevel) == 16, "an upgrade level is stored as 16 bytes");

/// One upgrade: its id and its levels in buying order.
struct UpgradeRecord {
    u32 id = 0;
    AreaArray<UpgradeLevel> levels;
    u32 levelCount() const { return levels.count(); }
};

/// The player's side of a purchase.
class UpgradeBuyer {
public:
    virtual ~UpgradeBuyer() = default;
    /// The player's money.
    virtual int money() const = 0;
    virtual void setMoney(int money) = 0;
    /// The bought level of upgrade `id` (0 to 19).
    virtual int upgradeLevel(int id) const = 0;
    /// Stores a level's three values for `id` and applies its effect.
    virtual void applyUpgrade(int id, float value1, float value2, float value3) = 0;
    /// The bought level of `id` rises by one.
    virtual void incUpgradeLevel(int id) = 0;
    /// Whether the player already has the achievement `name`.
    virtual bool hasAchievement(const char* name) const = 0;
    /// Unlocks the achievement `name` (popup, sound, save).
    virtual void unlockAchievementByName(const char* name) = 0;
};

/// The buyer of `thePlayer`: null when there is no player.
UpgradeBuyer* playerUpgradeBuyer();

/// Reads one upgrade record into `record`: id, L, then L levels. L is checked against the
/// bytes left before anything is allocated; throws FS::kDataDoesNotExist, leaving `record`
/// as it was, when the record is cut.
void readUpgradeLevels(FS::Reader& reader, UpgradeRecord& record);

/// The price of a level at a price factor: cost x factor (in float) truncated toward zero;
/// -1, which every purchase refuses, when the product is not a number or lies beyond int.
int upgradePrice(int cost, float priceFactor);

class UpgradeTable {
public:
    /// Replaces the table with the file's complete records; false (with a console line) when
    /// the data ended early or its count promised more than the bytes hold.
    bool read(FS::Reader& reader);
    /// Reads the archive member `path` (upgrades.bin by default); a missing member leaves the
    /// table empty.
    bool load(const char* path = kUpgradesPath);
    /// Frees every record.
    void release();

    u32 count() const { return records_.count(); }
    const UpgradeRecord& record(u32 i) const { return records_[i]; }
    /// The last record whose id is `id`, or null (also for ids outside 0 to 19).
    const UpgradeRecord* byId(int id) const;

    /// The price of the next level of `id`; -1 when there is none: id outside 0 to 19, no
    /// player, no record, or bought out.
    int getUpgradeCost(int id, const UpgradeBuyer* player) const;
    /// Buys the next level of `id` at its price times `priceFactor` (1 in the shop, 0 for the
    /// free base levels of a new player): the money goes down, the level's values are applied
    /// and the level rises; "Supernatural" is unlocked once everything counted is bought out.
    /// False, and nothing changes, without a player, for a price above the money or below 0;
    /// false at price 0 for an upgrade with no next level.
    bool buyUpgrade(int id, float priceFactor, UpgradeBuyer* player) const;
    /// True when `id` has no next level to buy: outside 0 to 19, no record, no player, or the
    /// player's level (as unsigned) at least the level count.
    bool isUpgradeMaxed(int id, const UpgradeBuyer* player) const;
    /// True when the player's level of each id 0 to 11 equals its record's level count; false
    /// without a player or when one of those ids has no record.
    bool allUpgradesMaxed(const UpgradeBuyer* player) const;

private:
    void indexById();

    AreaArray<UpgradeRecord> records_;
    // The record index of each id, -1 for none: indices stay right when the table is copied.
    s32 byId_[kUpgradeIdCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

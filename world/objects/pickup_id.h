// The item table of the whole game: what each pickup id is, the sound it plays when taken
// and its help picture with the text shown the first time the player takes it. The id is
// also the composition of the items animation that shows the item lying in the level.
#pragma once

/// The item of a pickup (trigger kinds 2 and 6).
enum PickupId : int {
    kPickupLevelExit = -1,
    kPickupCrossbowAmmo = 0,
    kPickupMoney = 1,
    kPickupClone = 2,
    kPickupBounce = 3,
    kPickupAcid = 4,
    kPickupPotion = 6,
    kPickupGrenadeLauncher = 7,
    kPickupMachineGun = 8,
    kPickupCoilGun = 9,
    kPickupClodhopper = 14,
    kPickupGlove = 15,
    kPickupSkullcap = 16,
    kPickupIceGun = 17,
    kPickupFlameThrower = 18,
    kPickupLast = 18,
};

inline constexpr const char* kItemsAnimation = "game/data/compress/xml_bin/items.bin";
inline constexpr const char* kPickupAnimation = "game/data/compress/xml_bin/pickup.bin";

/// One row of the item table.
struct PickupInfo {
    /// The sound played when it is taken; null for none.
    const char* sound;
    /// The text store index of its help text; 0 for no help picture.
    int helpText;
    /// Its help picture; null for none.
    const char* helpPicture;
};

/// The row of `id` (-1 to 18); null for ids outside the table.
const PickupInfo* pickupInfo(int id);

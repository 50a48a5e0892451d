// What the HUD's weapon button asks of the player to switch weapons: select a weapon and
// name the weapon a switch would take next. The player's combat class implements it.
#pragma once

class IWeaponHolder {
public:
    virtual ~IWeaponHolder() = default;
    /// Makes weapon `index` current and adds `addAmmo` to it (held to its maximum); an
    /// index beyond the weapons changes nothing.
    virtual void selectWeapon(int index, int addAmmo) = 0;
    /// The index of the next weapon after the current one that has ammunition, the current
    /// one when no other has.
    virtual int nextAvailableWeapon() = 0;
};

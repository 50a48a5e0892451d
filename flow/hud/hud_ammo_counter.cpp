/*
 * Turns the ammunition value into the text that the base class draws.
 */
#include "flow/hud/hud_ammo_counter.h"

void hudAmmoCounter::update() { text = value > 0 ? std::to_string(value) : std::string(); }

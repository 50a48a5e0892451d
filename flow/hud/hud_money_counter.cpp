/*
 * Copies target to shown at once, without counting up, and rebuilds the text.
 */
#include "flow/hud/hud_money_counter.h"

void hudMoneyCounter::update() {
    shown = target;
    text = std::to_string(shown);
}

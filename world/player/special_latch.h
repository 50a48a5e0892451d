// The special-attack request as the player controller reads it. The HUD's special button
// latches a press (its pointer press or the "player_special_attack" key); the controller
// takes the latch once per step, so one press yields one special request however many
// presses arrive within the step. The flow implements it; world code holds only this.
#pragma once

class ISpecialLatch {
public:
    virtual ~ISpecialLatch() = default;
    /// True when a press was latched since the last call; the latch is cleared either way.
    virtual bool takeSpecialPress() = 0;
};

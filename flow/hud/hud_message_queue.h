// The HUD's timed messages: at most one message per channel on screen, the others waiting
// in arrival order. A message pushed while an identical one (same channel and text) waits is
// dropped; one pushed while an identical one shows renews the shown one. The queue owns
// every message it accepts. Paused (the game context's pause), it neither steps nor draws.
#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"
#include "flow/hud/hud_message.h"

class RasterFont;

class hudMessageQueue {
public:
    /// The font `fontName`, centred.
    explicit hudMessageQueue(const std::string& fontName);
    /// Owns `font` (may be null: messages then draw only their backgrounds).
    explicit hudMessageQueue(RasterFont* font);
    ~hudMessageQueue();
    hudMessageQueue(const hudMessageQueue&) = delete;
    hudMessageQueue& operator=(const hudMessageQueue&) = delete;

    /// Takes ownership: shows the message, queues it, renews the identical shown one, or
    /// drops it as a duplicate of a waiting one. A channel outside 0..2 is dropped.
    void push(qor::hudMessage* message);
    /// One step of each shown message; an ended one is deleted and the next of its channel shown.
    void update();
    /// Each shown message that has not ended.
    void draw();

    /// A waiting message of `channel` with exactly `text` exists.
    bool isQueued(const std::string& text, int channel) const;
    /// When the shown message of `channel` has `text`: it gets `holdFrames` as its new hold
    /// (push passes the new message's whole length)
    /// and is back at full display for its whole new length (fade-in, hold, fade-out).
    bool restartIfShowing(const std::string& text, int channel, int holdFrames);
    /// A popup (channel 1) shows or waits.
    bool isPopupChannelBusy() const;
    /// The touch regions of the shown messages: off, or on where the message takes presses now.
    void setShownTouchEnabled(bool enabled);

    u8 paused = 0;
    qor::hudMessage* active[kHudChannelCount] = {};
    RasterFont* font = nullptr;
    int count[kHudChannelCount] = {};
    std::vector<qor::hudMessage*> pending;

private:
    void promoteNext(int channel);
};

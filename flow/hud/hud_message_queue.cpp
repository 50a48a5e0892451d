/*
 * Shows timed messages, one at a time on each channel. push shows a message at once when its
 * channel is free and otherwise appends it to pending, one waiting list shared by the channels.
 * update steps the shown messages, deletes an ended one and has promoteNext pull the next for that
 * channel. count[c] covers the shown message and those waiting, so it rises in push and falls in
 * update.
 */
#include "flow/hud/hud_message_queue.h"

#include "engine/render/raster_font.h"

namespace {

bool validChannel(int c) { return c >= 0 && c < kHudChannelCount; }

} // namespace

hudMessageQueue::hudMessageQueue(const std::string& fontName) : font(new RasterFont(fontName.c_str())) {
    font->setAlign(kAlignCentre);
}

hudMessageQueue::hudMessageQueue(RasterFont* font) : font(font) {
    if (font) font->setAlign(kAlignCentre);
}

hudMessageQueue::~hudMessageQueue() {
    delete font;
    for (qor::hudMessage* m : active) delete m;
    for (qor::hudMessage* m : pending) delete m;
}

bool hudMessageQueue::isQueued(const std::string& text, int channel) const {
    for (const qor::hudMessage* m : pending)
        if (m->channel == channel && m->text == text) return true;
    return false;
}

bool hudMessageQueue::restartIfShowing(const std::string& text, int channel, int holdFrames) {
    if (!validChannel(channel) || count[channel] <= 0 || !active[channel]) return false;
    if (active[channel]->text != text) return false;
    active[channel]->renew(holdFrames);
    // A paused queue draws nothing: a renewed region waits for the resume too.
    if (paused) active[channel]->setTouchEnabled(false);
    return true;
}

bool hudMessageQueue::isPopupChannelBusy() const {
    if (count[kHudChannelPopup] > 0) return true;
    for (const qor::hudMessage* m : pending)
        if (m->channel == kHudChannelPopup) return true;
    return false;
}

void hudMessageQueue::push(qor::hudMessage* message) {
    if (!message) return;
    const int c = message->channel;
    // A bad channel is caught before it can index count. When an identical message waits, the new
    // one goes without renewing the shown one. In each of these cases the queue already owns the
    // message, so it has to delete it here.
    if (!validChannel(c) || isQueued(message->text, c) || restartIfShowing(message->text, c, message->totalFrames)) {
        delete message;
        return;
    }
    if (count[c] <= 0) {
        message->show();
        // A paused queue draws nothing: the region waits for the resume.
        if (paused) message->setTouchEnabled(false);
        active[c] = message;
        count[c] = 1;
    } else {
        pending.push_back(message);
        count[c] += 1;
    }
}

void hudMessageQueue::update() {
    if (paused) return;
    for (int c = 0; c < kHudChannelCount; ++c) {
        if (count[c] <= 0 || !active[c]) continue;
        active[c]->update();
        if (active[c]->finished) {
            delete active[c];
            active[c] = nullptr;
            // Only the ended message leaves the count: with one shown and two waiting, 3 becomes
            // 2, the promoted message and the one still waiting.
            count[c] -= 1;
            promoteNext(c);
        }
    }
}

void hudMessageQueue::promoteNext(int channel) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if ((*it)->channel != channel) continue;
        // The pointer is read before erase, which invalidates the iterator. Taking the earliest
        // match keeps arrival order within the channel.
        qor::hudMessage* m = *it;
        pending.erase(it);
        m->show();
        active[channel] = m;
        return;
    }
}

void hudMessageQueue::draw() {
    if (paused) return;
    for (int c = 0; c < kHudChannelCount; ++c)
        if (count[c] > 0 && active[c] && !active[c]->finished) active[c]->draw(font);
}

void hudMessageQueue::setShownTouchEnabled(bool enabled) {
    for (int c = 0; c < kHudChannelCount; ++c)
        if (count[c] > 0 && active[c]) active[c]->setTouchEnabled(enabled && active[c]->touchable());
}

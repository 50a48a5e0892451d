/*
 * Holds health as a percentage and draws the bar by narrowing its source rectangle and moving its
 * centre by half the lost width.
 */
#include "flow/hud/hud_meter.h"

#include <cmath>

#include "flow/hud/hud_context.h"

float meterPercent(float health, float maxHealth) {
    if (!(maxHealth > 0.0f)) return 0.0f;
    const float p = health * 100.0f / maxHealth;
    if (std::isnan(p)) return 0.0f;
    return std::fmin(100.0f, std::fmax(0.0f, p));
}

namespace qor {

hudMeter::hudMeter(Sprite* bar, int barWidth, int barHeight)
    : barSprite(bar), barWidth(barWidth), barHeight(barHeight) {}

hudMeter::~hudMeter() { delete barSprite; }

void hudMeter::onTouchUp(float, float) { hudReleaseSticks(); }

void hudMeter::setValue(float percent) {
    value = std::isnan(percent) ? 0.0f : std::fmin(100.0f, std::fmax(0.0f, percent));
}

void hudMeter::draw() {
    if (!barSprite) return;
    barSprite->resetMatrix();
    // At 50 percent of 189 pixels the bar is 94.5 wide and its centre moves 47.25 left, so the
    // left end stays 94.5 from centreX.
    const float x = static_cast<float>(centreX) - (1.0f - value / 100.0f) * static_cast<float>(barWidth) * 0.5f;
    barSprite->setPosition({x, static_cast<float>(centreY), 0.0f});
    barSprite->sourceRect_[2] = barSprite->sourceRect_[3] + barPixels();
    barSprite->dirty_ = 1;
    barSprite->draw();
}

} // namespace qor

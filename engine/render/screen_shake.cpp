/*
 * Keeps a fixed table of fading shakes plus one frame counter, and turns the summed magnitudes and
 * that counter into a damped camera swing.
 */
#include "engine/render/screen_shake.h"

#include <cmath>
#include <limits>

float shakeMagnitude[kScreenShakeCount] = {};
int shakeDuration[kScreenShakeCount] = {};
int shakeFrame = 0;

void addScreenShake(float magnitude, int durationFrames) {
    shakeFrame = 0;
    for (int i = 0; i < kScreenShakeCount; ++i) {
        if (shakeMagnitude[i] != 0.0f) continue;
        shakeMagnitude[i] = magnitude;
        shakeDuration[i] = durationFrames;
        return;
    }
}

void clearScreenShakes() {
    for (int i = 0; i < kScreenShakeCount; ++i) {
        shakeMagnitude[i] = 0.0f;
        shakeDuration[i] = 0;
    }
}

void decayScreenShakes() {
    for (int i = 0; i < kScreenShakeCount; ++i) {
        // Duration 0 means no fade: such a shake holds its slot until clearScreenShakes.
        if (shakeDuration[i] == 0) continue;
        shakeMagnitude[i] -= 2.0f / static_cast<float>(shakeDuration[i]);
        // Landing on exactly 0 frees the slot. With duration 60 the step is 1/30, so magnitude 2
        // lasts about 60 frames and magnitude 1 about 30.
        if (shakeMagnitude[i] < 0.0f) shakeMagnitude[i] = 0.0f;
    }
    // The loop has no frame cap: a game left running for days must not overflow the count
    // (by then the swing is long still).
    if (shakeFrame < std::numeric_limits<int>::max()) ++shakeFrame;
}

float screenShakeSum() {
    float sum = 0.0f;
    for (float m : shakeMagnitude) sum += m;
    return sum;
}

vec3 screenShakeOffset(float magnitudeSum, int frame) {
    const float t = static_cast<float>(frame);
    const float s = std::sin(t);
    const float c = std::cos(t);
    // Frame 0 takes the limit of sin t / t, which is 1, instead of dividing 0 by 0.
    const float amplitude = frame == 0 ? magnitudeSum : magnitudeSum * s / t;
    return {amplitude * s * c, amplitude * s * s, 0.0f};
}

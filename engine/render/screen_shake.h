// The screen shake: up to 30 shakes at once, each a magnitude that fades by its own duration.
// Combat adds them; the game object moves the camera by their summed offset in every drawn
// frame of a level and then lets them decay one frame.
#pragma once

#include "engine/core/math.h"

/// The screen shakes: a slot is free while its magnitude is exactly 0.
inline constexpr int kScreenShakeCount = 30;
extern float shakeMagnitude[kScreenShakeCount];
extern int shakeDuration[kScreenShakeCount];
/// Drawn frames since the last shake was added (stops at the int maximum).
extern int shakeFrame;

/// Shakes the camera: restarts the swing and takes the first free slot; dropped when all
/// 30 are busy.
void addScreenShake(float magnitude, int durationFrames);
/// Frees all 30 slots.
void clearScreenShakes();
/// One drawn frame of decay: each slot with a duration loses 2 / duration (not below 0);
/// then shakeFrame advances.
void decayScreenShakes();
/// The camera offset of the shakes in this frame: A × (sin t cos t, sin² t, 0) with t =
/// shakeFrame and A = sum × sin t / t (the sum itself at frame 0).
vec3 screenShakeOffset(float magnitudeSum, int frame);
/// The sum of the 30 magnitudes.
float screenShakeSum();

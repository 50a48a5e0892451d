/*
 * Supplies the default firing answer, the plain request flag, for controllers without their own.
 */
#include "world/ai/character_controller.h"

bool ICharacterController::wantsToFire() { return fireRequested != 0; }

// What the HUD widgets ask of the level in play when the pointer reaches them: the current
// game context and its HUD (currentGameContext), the pause with a chosen menu, and the
// manager's pause and resume (the game services, world/game_services.h). Every call is safe
// without game services or a current context (it then does nothing or answers null).
#pragma once

#include <string>

namespace qor {

class Hud;

/// The current game context's HUD, or null.
Hud* hudCurrentHud();
/// True when the current context is a game context in state Paused.
bool hudGameContextPaused();
/// When the current context is a game context, its pause menu becomes `menu` (the first
/// release not ignored); then the manager pauses unless it is switching or already paused.
void hudPauseWithMenu(const std::string& menu);
/// The manager pauses unless it is switching or already paused (whatever the context).
void hudPauseManager();
/// While the manager is paused and not switching: it is unpaused and the current context
/// resumes. Returns true when the manager was paused (the press is used up either way).
bool hudResumeIfPaused();
/// Both analog sticks of the current game context's HUD are released.
void hudReleaseSticks();

} // namespace qor

// The settings the shell itself reads and writes: the store is loaded before the window is
// made, and "windowed" (1 window, 0 full screen) decides the window mode.
#pragma once

/// Loads the settings store (once, before the window is made).
void loadStartupSettings();

/// The setting "windowed" (a missing key reads 0).
int windowedSetting();

/// Sets "windowed" in memory (the store writes its file at exit).
void setWindowedSetting(int windowed);

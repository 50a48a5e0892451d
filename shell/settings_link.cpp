// The shell's settings, kept in the settings store.
#include "shell/settings_link.h"

#include "save/settings.h"

void loadStartupSettings() { loadSettings(); }

int windowedSetting() { return settingValue("windowed"); }

void setWindowedSetting(int windowed) { settingValue("windowed") = windowed; }

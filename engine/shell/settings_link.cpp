// Until the settings store exists, "windowed" lives here in memory and starts at 0.
// Replace with loadSettings() and the store's "windowed" entry when it lands.
#include "engine/shell/settings_link.h"

namespace {
int windowed = 0;
} // namespace

void loadStartupSettings() {}

int windowedSetting() { return windowed; }

void setWindowedSetting(int value) { windowed = value; }

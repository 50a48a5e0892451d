// The soak script's small helpers, for what xdotool cannot do without a window manager:
//   dvsoak close WINDOW     asks the window to close as a window manager's close box does
//                           (WM_DELETE_WINDOW), on $DISPLAY
//   dvsoak unfocus          takes the input focus away from every window on $DISPLAY
//   dvsoak settings FILE    reads a settings file as the game does; prints its entries by
//                           name and exits 1 when it does not load or lacks a setting
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "save/save_bag.h"
#include "save/setting_names.h"

namespace {

int closeWindow(const char* id) {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 2;
    const Window window = std::strtoul(id, nullptr, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(x, window, False, NoEventMask, &event);
    XCloseDisplay(x);
    return sent ? 0 : 1;
}

int unfocus() {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 2;
    XSetInputFocus(x, None, RevertToNone, CurrentTime);
    XCloseDisplay(x);
    return 0;
}

int readSettings(const char* path) {
    const SaveBag::LoadResult loaded = SaveBag::load(path);
    if (loaded.loadFailed) {
        std::printf("%s: does not load\n", path);
        return 1;
    }
    const char* names[] = {kSettingMusic,         kSettingSound,        kSettingProfile,       kSettingLanguage,
                           kSettingVersion,       kSettingWindowed,     kSettingMoveUp,        kSettingMoveLeft,
                           kSettingMoveDown,      kSettingMoveRight,    kSettingSwitchWeapon,  kSettingSpecialAttack};
    int missing = 0;
    for (const char* name : names) {
        const auto found = loaded.bag.intMap.find(SaveBag::keyOf(name));
        if (found == loaded.bag.intMap.end()) {
            std::printf("  %s missing\n", name);
            ++missing;
        } else {
            std::printf("  %s = %d\n", name, found->second);
        }
    }
    std::printf("%s: %zu numbers, %zu texts\n", path, loaded.bag.intMap.size(), loaded.bag.stringMap.size());
    return missing ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "close" && argc == 3) return closeWindow(argv[2]);
    if (command == "unfocus" && argc == 2) return unfocus();
    if (command == "settings" && argc == 3) return readSettings(argv[2]);
    std::fprintf(stderr, "usage: dvsoak close WINDOW | unfocus | settings FILE\n");
    return 2;
}

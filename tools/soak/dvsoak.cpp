// The soak script's small helpers, for what xdotool cannot do without a window manager:
//   dvsoak close WINDOW     asks the window to close as a window manager's close box does
//                           (WM_DELETE_WINDOW), on $DISPLAY
//   dvsoak unfocus          takes the input focus away from every window on $DISPLAY
//   dvsoak settings FILE    reads a settings file as the game does; prints its entries by
//                           name and exits 1 when it does not load or lacks a setting
//   dvsoak buttons ARCHIVE MENU...
//                           reads each named menu ("main_menu") from the archive as the game
//                           does and prints one line "MENU X Y W H" per button shown at start
//                           (plain, campaign, key-binding, check box, profile, timer and splash
//                           buttons, and sliders' bars), its touch rectangle in window pixels
//   dvsoak adventure CAMPAIGN LEVEL [ENTRY]
//                           writes profile 1's adventure save in the save folder of
//                           $XDG_DATA_HOME as a new profile whose campaign (0 the adventure,
//                           1 winter) stands at context LEVEL, entered at ENTRY (the level's
//                           first entry point when it has none of that name)
//   dvsoak highscores SCORE...
//                           writes the survival high scores, best first (zeros after them)
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "flow/menu/menu_button_element.h"
#include "flow/menu/menu_description.h"
#include "save/save_bag.h"
#include "save/save_data.h"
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
    const char* names[] = {kSettingMusic,    kSettingSound,     kSettingProfile,      kSettingLanguage,
                           kSettingVersion,  kSettingWindowed,  kSettingMoveUp,       kSettingMoveLeft,
                           kSettingMoveDown, kSettingMoveRight, kSettingSwitchWeapon, kSettingSpecialAttack};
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

void printButton(const char* menu, const MenuButtonRecord& button) {
    if (button.state.visible == 0 || button.state.enabled == 0) return;
    const qor::MenuTouchRect r = qor::buttonTouchRect(button.picture);
    if (r.w <= 0 || r.h <= 0) return;
    std::printf("%s %d %d %d %d\n", menu, r.x, r.y, r.w, r.h);
}

int printButtons(const char* archive, int count, char** menus) {
    setArchivePath(archive);
    int unread = 0;
    for (int i = 0; i < count; ++i) {
        const std::string path = std::string("game/data/compress/xml_bin/") + menus[i] + ".bin";
        MenuDescription d;
        try {
            FS::ReaderFile reader(path.c_str());
            d.read(reader);
        } catch (const char* error) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error);
            ++unread;
            continue;
        }
        for (const MenuButtonRecord& b : d.buttons) printButton(menus[i], b);
        for (const MenuExpansionRecord& e : d.expansions) printButton(menus[i], e.button);
        for (const MenuKeyBindRecord& k : d.keyBinds) printButton(menus[i], k.button);
        for (const MenuCheckBoxRecord& c : d.checkBoxes) printButton(menus[i], c.button);
        for (const MenuProfileRecord& p : d.profiles) printButton(menus[i], p.button);
        for (const MenuTimerRecord& t : d.timers) printButton(menus[i], t.button);
        for (const MenuSplashRecord& s : d.splashes) printButton(menus[i], s.button);
        for (const MenuSliderRecord& s : d.sliders) {
            if (s.state.visible == 0 || s.state.enabled == 0) continue;
            const qor::MenuTouchRect r = qor::buttonTouchRect(s.bar);
            if (r.w > 0 && r.h > 0) std::printf("%s %d %d %d %d\n", menus[i], r.x, r.y, r.w, r.h);
        }
    }
    closeArchive();
    return unread ? 1 : 0;
}

int writeAdventure(const char* campaign, const char* level, const char* entry) {
    const int c = std::atoi(campaign);
    if (c < 0 || c >= AdventureSaveDataC::kCampaignSlots) return 2;
    AdventureSaveDataC* save = AdventureSaveDataC::getInstance();
    save->slot_ = 1;
    save->setNewProfileValues();
    save->savedTransitionId[static_cast<size_t>(c)] = std::atoi(level);
    if (entry) save->levelEntrancePoint = entry;
    save->save();
    AdventureSaveDataC::destroyInstance();
    return 0;
}

int writeHighscores(int count, char** scores) {
    SurvivalSaveDataC* table = SurvivalSaveDataC::getInstance();
    table->scores.assign(SurvivalSaveDataC::kScoreCount, 0);
    for (int i = 0; i < count && i < SurvivalSaveDataC::kScoreCount; ++i)
        table->scores[static_cast<size_t>(i)] = std::atoi(scores[i]);
    table->save();
    SurvivalSaveDataC::destroyInstance();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "close" && argc == 3) return closeWindow(argv[2]);
    if (command == "unfocus" && argc == 2) return unfocus();
    if (command == "settings" && argc == 3) return readSettings(argv[2]);
    if (command == "buttons" && argc >= 3) return printButtons(argv[2], argc - 3, argv + 3);
    if (command == "adventure" && (argc == 4 || argc == 5))
        return writeAdventure(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    if (command == "highscores" && argc >= 3) return writeHighscores(argc - 2, argv + 2);
    std::fprintf(stderr, "usage: dvsoak close WINDOW | unfocus | settings FILE | buttons ARCHIVE MENU... |\n"
                         "       adventure CAMPAIGN LEVEL [ENTRY] | highscores SCORE...\n");
    return 2;
}

// Feeds damaged compiled menu files to the menu reader. A damaged file may only throw the
// reader's texts; a crash, a read past the end or an allocation the file could not back is
// a fault. The input is the file itself or patches to a valid file that holds every record
// kind (fuzz_input.h), so the counts and lengths deep inside it are reached at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/reader.h"
#include "flow/menu/menu_description.h"
#include "fuzz/fuzz_input.h"
#include "tools/formats/menu_writer.h"

namespace {

MenuButtonRecord button(const char* action) {
    MenuButtonRecord b;
    b.picture.image = "game/data/images/menus/button";
    b.caption.textKey = "menu_play";
    b.caption.fontName = "font_main_white";
    b.actions.allocate(1);
    b.actions[0].action = action;
    b.clickSound = "click";
    return b;
}

std::vector<u8> validFile() {
    MenuDescription m;
    m.backgroundImage = "game/data/images/menus/back";
    m.onShow.allocate(1);
    m.onShow[0].action = "MainMenu";
    m.buttons.allocate(1);
    m.buttons[0] = button("LoadMenu");
    m.sliders.allocate(1);
    m.sliders[0].actions.allocate(1);
    m.sprites.allocate(1);
    m.sprites[0].image = "pic";
    m.texts.allocate(1);
    m.texts[0].textKey = "game_title";
    m.upgradeCosts.allocate(1);
    m.achievements.allocate(1);
    m.dialogs.allocate(1);
    m.dialogs[0].pages.allocate(2);
    m.credits.allocate(1);
    m.credits[0].lines.allocate(2);
    m.credits[0].fonts.allocate(1);
    m.maps.allocate(1);
    m.timers.allocate(1);
    m.timers[0].button = button("Credits");
    m.expansions.allocate(1);
    m.keyBinds.allocate(1);
    m.checkBoxes.allocate(1);
    m.profiles.allocate(1);
    m.splashes.allocate(1);
    m.splashes[0].actions.allocate(1);
    m.highscores.allocate(1);
    return writeMenu(m);
}

void readOnce(const u8* data, size_t size) {
    FS::ReaderBuffer reader(data, static_cast<u32>(size), false);
    MenuDescription menu;
    try {
        menu.read(reader);
    } catch (const char*) {
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    static const std::vector<u8> valid = validFile();
    const fuzz::FuzzInput file(data, size, valid);
    if (file) readOnce(file.data(), file.size());
    return 0;
}

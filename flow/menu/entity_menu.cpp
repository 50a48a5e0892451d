/*
 * Builds a menu's elements from a description, updates and draws them, and runs the actions its
 * lists name. Actions are looked up by name at the moment they run, so registerAction has to come
 * before setVisible(true) or another call that runs a list; an unknown name is passed over. The
 * menu owns its elements, background and functors, and deleteElements frees them.
 */
#include "flow/menu/entity_menu.h"

#include <cstdio>
#include <memory>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture_decode_ahead.h"
#include "flow/menu/menu_background_element.h"
#include "flow/menu/menu_element.h"
#include "flow/menu/menu_element_kinds.h"
#include "flow/menu/menu_key_bind_element.h"
#include "save/settings.h"

namespace qor {

namespace {

void flushBatch() {
    if (spriteBatch && spriteBatch->vertexCount() > 0) spriteBatch->flush();
}

} // namespace

EntityMenu::EntityMenu(const std::string& file, bool ignoreFirstRelease) : fileName(file) {
    // The console names every menu shown: a report or a log says where the player was.
    std::printf("EntityMenu: %s\n", fileName.c_str());
    MenuDescription description;
    bool read = false;
    {
        FS::ReaderFile reader(fileName.c_str());
        try {
            description.read(reader);
            read = true;
        } catch (const char* error) {
            // A damaged or missing menu shows nothing rather than ending the game.
            std::printf("menu '%s' could not be read (%s): shown empty\n", fileName.c_str(), error);
        }
    }
    // A description that failed halfway is not built, so no partly read elements appear.
    if (read) build(description, ignoreFirstRelease);
}

EntityMenu::EntityMenu(const std::string& file, const MenuDescription& description, bool ignoreFirstRelease)
    : fileName(file) {
    build(description, ignoreFirstRelease);
}

void EntityMenu::decodePicturesAhead(const std::string& file) {
    u32 size = 0;
    std::unique_ptr<u8[]> bytes(readArchiveFile(file, size));
    if (!bytes) return;
    MenuDescription description;
    try {
        FS::ReaderBuffer reader(bytes.get(), size, false);
        description.read(reader);
    } catch (const char*) {
        return;
    }
    decodeTexturesAhead(menuPictureNames(description));
}

EntityMenu::~EntityMenu() {
    // Comes first because the actions need the functors, which deleteElements frees. A menu
    // already hidden through setVisible(false) runs its hide actions a second time here.
    runHideActions();
    deleteElements();
}

void EntityMenu::build(const MenuDescription& d, bool ignoreFirstRelease) {
    if (!d.backgroundImage.empty()) background = new MenuBackgroundElement(this, d);
    // The order of the kinds becomes the order of the elements, which draw and getElementById
    // follow.
    for (const MenuElementKind& kind : menuElementKinds()) {
        const u32 n = kind.count(d);
        if (n == 0) continue;
        const bool flag = firstReleaseFlag(kind.firstRelease, ignoreFirstRelease);
        for (u32 i = 0; i < n; ++i)
            if (MenuElement* e = kind.make(*this, d, i, flag)) addElement(e);
    }
    onShow = d.onShow;
    onHide = d.onHide;
}

void EntityMenu::addElement(MenuElement* element) { elements.push_back(element); }

void EntityMenu::update() {
    for (MenuElement* e : elements) e->update();
}

void EntityMenu::draw() {
    // Counted in drawn frames: a menu that is not drawn keeps its cooldown.
    if (actionCooldown > 0) --actionCooldown;
    if (background) background->draw();
    // The batch draws its textures in the order of their first use, but menu elements
    // overlap in their list order (a caption over its button, a small button after a large
    // one whose caption used the font first): each element's quads go out before the next.
    flushBatch();
    for (MenuElement* e : elements) {
        e->draw();
        flushBatch();
    }
}

void EntityMenu::setVisible(bool visible) {
    // The elements change first, so the actions run with the new visibility already passed on.
    for (MenuElement* e : elements) e->setVisible(visible);
    if (visible) runShowActions();
    else runHideActions();
}

void EntityMenu::runList(const MenuActionList& list) {
    for (const MenuActionRecord& record : list)
        if (MenuFunctor* f = findAction(record.action)) (*f)(nullptr, 0, 0);
}

void EntityMenu::runShowActions() { runList(onShow); }

void EntityMenu::runHideActions() { runList(onHide); }

MenuFunctor* EntityMenu::findAction(const std::string& name) {
    for (size_t i = 0; i < actionNames.size(); ++i)
        if (actionNames[i] == name) return actionFunctors[i];
    return nullptr;
}

MenuElement* EntityMenu::getElementById(int wanted) {
    for (MenuElement* e : elements)
        if (e->id == wanted) return e;
    return nullptr;
}

bool EntityMenu::tryStartActions() {
    for (MenuElement* e : elements)
        if (!e->isIdle()) return false;
    if (actionCooldown > 0) return false;
    // A true result uses up the turn: further calls return false until draw has counted this down,
    // so ask only when the actions will really be run.
    actionCooldown = kActionCooldownFrames;
    return true;
}

int EntityMenu::runElementList(MenuElement* sender, const MenuActionList& list, const int* value) {
    // Starting at 1 lets a leading conditional record run. If the first action returns 0, a
    // conditional second is skipped and the 0 stays; an unconditional third still runs, and its
    // result decides for a conditional fourth. An empty list returns 1.
    int result = 1;
    for (u32 i = 0; i < list.count(); ++i) {
        MenuFunctor* f = findAction(list[i].action);
        if (!f) continue;
        if (result < 1 && list[i].conditional) continue;
        // Without a given value the action receives its record's position in the list, skipped
        // records included.
        result = (*f)(sender, value ? *value : static_cast<int>(i), 0);
    }
    return result;
}

int EntityMenu::runActionList(MenuElement* sender, const MenuActionList& list) {
    return runElementList(sender, list, nullptr);
}

int EntityMenu::runActionList(MenuElement* sender, const MenuActionList& list, int value) {
    return runElementList(sender, list, &value);
}

void EntityMenu::rebindKey(int oldKey, int newKey) {
    for (MenuElement* e : elements) {
        auto* binding = dynamic_cast<MenuKeyBindElement*>(e);
        // Each binding that holds oldKey moves, not just the first, and its setting is written
        // with it so that the two agree.
        if (!binding || binding->key != oldKey) continue;
        binding->key = newKey;
        settingValue(binding->actionKey) = newKey;
    }
}

void EntityMenu::cancelKeyCapture() {
    for (MenuElement* e : elements)
        if (auto* binding = dynamic_cast<MenuKeyBindElement*>(e)) binding->waiting = 0;
}

void EntityMenu::registerAction(const std::string& name, MenuFunctor* functor) {
    actionNames.push_back(name);
    // The menu deletes the functor later, once per registration, so the same pointer must not be
    // registered under two names.
    actionFunctors.push_back(functor);
}

void EntityMenu::deleteElements() {
    for (MenuFunctor* f : actionFunctors) delete f;
    actionFunctors.clear();
    actionNames.clear();
    for (MenuElement* e : elements) delete e;
    elements.clear();
    delete background;
    background = nullptr;
    // Reset because it could otherwise point to an element just deleted.
    activeElement = nullptr;
}

} // namespace qor

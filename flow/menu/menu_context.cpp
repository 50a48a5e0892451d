/*
 * Drives a menu through the context states, one step per update. Loading builds the menu or the
 * start screen, running turns an exit, a pending menu name or a tap into the next context or menu,
 * and leaving deletes what is shown. requestMenu only records a name, so a menu is not deleted
 * while one of its own actions is still running; the next running update does the switch.
 */
#include "flow/menu/menu_context.h"

#include <cstdio>

#include "engine/core/screen.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_temp.h"
#include "save/save_data.h"

namespace qor {

std::string menuFilePath(const std::string& name) {
    return name.empty() ? std::string() : "game/data/compress/xml_bin/" + name + ".bin";
}

MenuContext::MenuContext(const std::string& menuName) : Context(0) {
    profileId = AdventureSaveDataC::getInstance()->slot_;
    // Nothing is on show yet, so this only records the name and path; openMenuOrStartScreen builds
    // from menuPath later.
    loadMenu(menuName, false);
    changeState(kContextNew);
    stepFrame = 0;
    kind = kContextKindMenu;
}

MenuContext::~MenuContext() { deleteMenuAndStartScreen(); }

int MenuContext::getContextType() { return kContextTypeMenu; }

void MenuContext::draw() {}

void MenuContext::deleteMenuAndStartScreen() {
    // The hide actions run inside the delete, while the menu and its elements still stand.
    delete xmlMenu_;
    xmlMenu_ = nullptr;
    delete startScreen;
    startScreen = nullptr;
}

void MenuContext::loadMenu(const std::string& requested, bool ignoreRelease) {
    // A copy: the name may be nextMenuName itself, which the old menu's hide actions can
    // overwrite while it is deleted.
    const std::string name = requested;
    lastMenuName = currentMenuName;
    currentMenuName = name;
    // Read before the delete, which sets both pointers to null.
    const bool somethingShown = xmlMenu_ || startScreen;
    deleteMenuAndStartScreen();
    menuPath = menuFilePath(name);
    if (!somethingShown) return;
    xmlMenu_ = new EntityMenu(menuPath, ignoreRelease);
    // The handlers go in before the show actions run, because actions are looked up by name in
    // this menu's table.
    registerActions();
    xmlMenu_->runShowActions();
}

void MenuContext::registerActions() {
    if (!xmlMenu_) return;
    for (const ActionBinding& b : actionBindings())
        xmlMenu_->registerAction(b.name, new ClassMenuFunctor<MenuContext>(this, b.handler));
}

void MenuContext::requestMenu(const std::string& name) {
    nextMenuName = name;
    menuChangePending = 1;
}

void MenuContext::update() {
    switch (state) {
    case kContextLoading: loadingStep(); break;
    case kContextLeaving: leavingStep(); break;
    case kContextRunning:
        if (xmlMenu_) {
            // An exit wins over a menu change pending in the same update.
            if (xmlMenu_->exit) {
                setNextIndex(xmlMenu_->nextContext);
                changeState(kContextFinished);
            } else if (menuChangePending) {
                // A change to no name would build a menu from an empty path: the menu
                // on show stays.
                if (nextMenuName.empty()) std::printf("menu change to an empty menu name ignored\n");
                else loadMenu(nextMenuName, ignoreFirstRelease != 0);
                menuChangePending = 0;
            }
        } else if (startScreen && startScreen->tapped) {
            setNextIndex(kContextIndexAfterStart);
            changeState(kContextFinished);
        }
        break;
    default: break;
    }
    // Runs after the state step, so a menu built in this call also gets its first update in it.
    if (xmlMenu_) xmlMenu_->update();
}

void MenuContext::loadingStep() { runStep(&MenuContext::openMenuOrStartScreen, kContextPaused); }

void MenuContext::leavingStep() { runStep(&MenuContext::closeMenu, kContextLeft); }

void MenuContext::runStep(bool (MenuContext::*work)(), int endState) {
    if (loadStep == 0) {
        // The work takes two updates: the first finds stepFrame 0, does the job and returns false,
        // which makes stepFrame 1; the second returns true and the end state is set. loadStep 4
        // then blocks further runs until it is set back to 0.
        if (!(this->*work)()) {
            stepFrame += 1;
            return;
        }
    } else if (loadStep < 1 || loadStep > 3) {
        return;
    }
    changeState(endState);
    stepFrame = 0;
    loadStep = 4;
}

bool MenuContext::openMenuOrStartScreen() {
    if (state != kContextLoading) return false;
    if (stepFrame == 0) {
        deleteMenuAndStartScreen();
        // An empty menu name gave an empty path, which selects the tap layer.
        if (!menuPath.empty()) {
            xmlMenu_ = new EntityMenu(menuPath, false);
            registerActions();
            xmlMenu_->runShowActions();
        } else {
            startScreen = new Menu_Temp();
            startScreen->setRect(0, 0, logicalScreenSize.width, logicalScreenSize.height);
            startScreen->setTouchEnabled(true);
        }
        return false;
    }
    return stepFrame == 1;
}

bool MenuContext::closeMenu() {
    if (state != kContextLeaving) return false;
    if (stepFrame == 0) {
        deleteMenuAndStartScreen();
        return false;
    }
    return stepFrame == 1;
}

void MenuContext::drawInterface() {
    // Nothing is drawn while loading, paused or leaving, even when the menu already exists.
    if (state != kContextFinished && state != kContextRunning) return;
    if (xmlMenu_) xmlMenu_->draw();
    else if (startScreen) startScreen->draw();
}

} // namespace qor

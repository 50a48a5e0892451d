// One loaded menu screen: the elements built from one compiled menu file, the table that
// binds action names to functors, and the show and hide action lists. Its menu context
// registers the handlers, updates and draws it, reads its exit request and deletes it.
// Elements run named actions through it: they look actions up by name and ask
// tryStartActions first, so an action list starts only while every element is idle and at
// most once per five drawn frames. A file that cannot be read gives an empty menu.
#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"
#include "flow/menu/menu_description.h"
#include "flow/menu/menu_functor.h"
#include "world/entity/entity.h"

namespace qor {

class MenuElement;

class EntityMenu : public Entity {
public:
    /// Drawn frames after an action list starts during which no other may start.
    static constexpr int kActionCooldownFrames = 5;

    /// Reads `fileName` from the archive and builds its elements; no action runs here. A
    /// missing or damaged file prints one line and leaves the menu empty.
    EntityMenu(const std::string& fileName, bool ignoreFirstRelease);
    /// Builds from a description already read (tests, and menus made in code).
    EntityMenu(const std::string& fileName, const MenuDescription& description, bool ignoreFirstRelease);
    /// Starts decoding the pictures that the menu `fileName` will load when it is built
    /// (decodeTexturesAhead); a file that does not read starts nothing, and says nothing: its
    /// build reports it.
    static void decodePicturesAhead(const std::string& fileName);
    /// Runs the hide actions while the handlers are still bound, then deletes everything.
    ~EntityMenu() override;

    /// Updates every element in order (the background has no update).
    void update() override;
    /// Counts the action cooldown down (not below 0), then draws the background and every
    /// element in order, each over the ones before it (the sprite batch is flushed after each).
    void draw() override;

    /// Every element's setVisible, then the show actions (visible) or the hide actions.
    void setVisible(bool visible);
    /// Calls each show action with no sender; results and conditional flags are ignored.
    void runShowActions();
    /// Calls each hide action with no sender; results and conditional flags are ignored.
    void runHideActions();

    /// The functor of the first registration of `name` (exact, case-sensitive), or null.
    MenuFunctor* findAction(const std::string& name);
    /// The first element whose id is `id`, or null.
    MenuElement* getElementById(int id);
    /// False while an element is busy or the cooldown runs; otherwise starts the cooldown
    /// and returns true.
    bool tryStartActions();

    /// Runs an element's action list (after tryStartActions said yes): each action gets its
    /// position as argument; unregistered names are skipped; while the last result is below
    /// 1, conditional actions are skipped. Returns the last result (1 when none ran).
    int runActionList(MenuElement* sender, const MenuActionList& list);
    /// The same with `value` as every action's argument (sliders pass their value).
    int runActionList(MenuElement* sender, const MenuActionList& list, int value);

    /// Every key-binding element holding `oldKey` takes `newKey`, stored under its action's
    /// setting at once.
    void rebindKey(int oldKey, int newKey);
    /// Every key-binding element stops waiting for a key.
    void cancelKeyCapture();

    /// Appends `functor` (owned from now on) under `name`.
    void registerAction(const std::string& name, MenuFunctor* functor);
    /// Deletes every functor, element and the background, and empties the tables.
    void deleteElements();
    /// Takes ownership of an element and appends it (the element builders use this).
    void addElement(MenuElement* element);

    std::string fileName;
    /// The context index asked for when the menu exits.
    int nextContext = 0;
    /// 1: the menu context finishes and switches to nextContext.
    u8 exit = 0;
    MenuElement* background = nullptr;
    /// Creation order, which is also the update and draw order.
    std::vector<MenuElement*> elements;
    /// Parallel tables: entry i of actionNames names entry i of actionFunctors.
    std::vector<std::string> actionNames;
    std::vector<MenuFunctor*> actionFunctors;
    /// The element under a press (set and cleared by the elements).
    MenuElement* activeElement = nullptr;
    MenuActionList onShow;
    MenuActionList onHide;
    /// Drawn frames until an action list may start again.
    int actionCooldown = 0;

private:
    void build(const MenuDescription& description, bool ignoreFirstRelease);
    void runList(const MenuActionList& list);
    int runElementList(MenuElement* sender, const MenuActionList& list, const int* value);
};

} // namespace qor

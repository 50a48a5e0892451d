// Menu and action running: the action table, conditional chains, the start rule (every
// element idle, cooldown), show and hide lists, and menus built from bad files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_element.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/menu_writer.h"

namespace {

using qor::EntityMenu;
using qor::MenuElement;

// A functor that logs its calls and answers a fixed result.
struct LoggingFunctor : MenuFunctor {
    LoggingFunctor(std::vector<std::string>& log, std::string name, int result)
        : log(log), name(std::move(name)), result(result) {}
    int operator()(MenuElement* sender, int arg, int reserved) override {
        log.push_back(name + "(" + (sender ? "element" : "null") + "," + std::to_string(arg) + "," +
                      std::to_string(reserved) + ")");
        return result;
    }
    std::vector<std::string>& log;
    std::string name;
    int result;
};

// An element whose idleness the test sets.
struct BusyElement : MenuElement {
    using MenuElement::MenuElement;
    bool isIdle() override { return idle; }
    bool idle = true;
};

MenuActionList actions(std::initializer_list<std::pair<const char*, int>> records) {
    MenuActionList list;
    list.allocate(static_cast<u32>(records.size()));
    u32 i = 0;
    for (const auto& [name, conditional] : records) {
        list[i].action = name;
        list[i].conditional = conditional;
        ++i;
    }
    return list;
}

class EntityMenuTest : public ::testing::Test {
protected:
    // A menu with no elements (nothing needs GL) and the actions A..E answering the results.
    std::unique_ptr<EntityMenu> makeMenu(const MenuDescription& d = MenuDescription{}) {
        auto menu = std::make_unique<EntityMenu>("test.bin", d, false);
        menu->registerAction("Pass", new LoggingFunctor(log, "Pass", 1));
        menu->registerAction("Fail", new LoggingFunctor(log, "Fail", 0));
        menu->registerAction("Negative", new LoggingFunctor(log, "Negative", -3));
        menu->registerAction("Two", new LoggingFunctor(log, "Two", 2));
        return menu;
    }
    std::vector<std::string> log;
};

} // namespace

TEST_F(EntityMenuTest, ConditionalActionsSkipAfterAResultBelowOne) {
    struct Case {
        std::vector<std::pair<const char*, int>> list;
        std::vector<std::string> ran;
        int result;
    };
    const Case cases[] = {
        // Unconditional actions always run; positions are the arguments.
        {{{"Fail", 0}, {"Pass", 0}}, {"Fail(element,0,0)", "Pass(element,1,0)"}, 1},
        // A failure skips the conditional action after it.
        {{{"Fail", 0}, {"Pass", 1}}, {"Fail(element,0,0)"}, 0},
        // Skipped actions leave the result alone, so every following conditional one skips too.
        {{{"Negative", 0}, {"Pass", 1}, {"Two", 1}}, {"Negative(element,0,0)"}, -3},
        // An unconditional action in between resets the chain.
        {{{"Fail", 0}, {"Pass", 1}, {"Two", 0}, {"Pass", 1}},
         {"Fail(element,0,0)", "Two(element,2,0)", "Pass(element,3,0)"},
         1},
        // An unregistered name is skipped and keeps the result.
        {{{"Fail", 0}, {"Nobody", 0}, {"Pass", 1}}, {"Fail(element,0,0)"}, 0},
        {{{"Pass", 0}, {"Nobody", 1}, {"Two", 1}}, {"Pass(element,0,0)", "Two(element,2,0)"}, 2},
        // Names are exact and case-sensitive.
        {{{"pass", 0}}, {}, 1},
        // An empty list answers 1.
        {{}, {}, 1},
    };
    auto menu = makeMenu();
    MenuElement sender(menu.get());
    for (const Case& c : cases) {
        log.clear();
        MenuActionList list;
        list.allocate(static_cast<u32>(c.list.size()));
        for (u32 i = 0; i < list.count(); ++i) {
            list[i].action = c.list[i].first;
            list[i].conditional = c.list[i].second;
        }
        EXPECT_EQ(menu->runActionList(&sender, list), c.result);
        EXPECT_EQ(log, c.ran);
    }
    // A slider passes its value to every action instead of the position.
    log.clear();
    menu->runActionList(&sender, actions({{"Pass", 0}, {"Two", 0}}), 40);
    EXPECT_EQ(log, (std::vector<std::string>{"Pass(element,40,0)", "Two(element,40,0)"}));
}

TEST_F(EntityMenuTest, StartIsRefusedWhileAnElementIsBusyOrTheCooldownRuns) {
    auto menu = makeMenu();
    auto* busy = new BusyElement(menu.get());
    menu->addElement(busy);
    busy->idle = false;
    EXPECT_FALSE(menu->tryStartActions());
    EXPECT_EQ(menu->actionCooldown, 0);
    busy->idle = true;
    EXPECT_TRUE(menu->tryStartActions());
    EXPECT_EQ(menu->actionCooldown, EntityMenu::kActionCooldownFrames);
    // A second element within five drawn frames is refused; the sixth try is not.
    for (int frame = 0; frame < 4; ++frame) {
        menu->draw();
        EXPECT_FALSE(menu->tryStartActions()) << frame;
    }
    menu->draw();
    EXPECT_TRUE(menu->tryStartActions());
}

TEST_F(EntityMenuTest, CooldownStopsAtZero) {
    auto menu = makeMenu();
    ASSERT_TRUE(menu->tryStartActions());
    for (int frame = 0; frame < 100; ++frame) menu->draw();
    EXPECT_EQ(menu->actionCooldown, 0);
    // So the next start needs no extra frames to catch up.
    EXPECT_TRUE(menu->tryStartActions());
}

TEST_F(EntityMenuTest, FirstOfTwoSameNamedActionsWins) {
    auto menu = makeMenu();
    menu->registerAction("Pass", new LoggingFunctor(log, "SecondPass", 7));
    MenuFunctor* f = menu->findAction("Pass");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ((*f)(nullptr, 0, 0), 1);
    EXPECT_EQ(log, std::vector<std::string>{"Pass(null,0,0)"});
    EXPECT_EQ(menu->findAction("Missing"), nullptr);
}

TEST_F(EntityMenuTest, HideThenShowRunEachListOnceAndDestructorRunsHideAgain) {
    MenuDescription d;
    d.onShow = actions({{"Pass", 0}, {"Fail", 0}, {"Two", 1}, {"Nobody", 0}});
    d.onHide = actions({{"Negative", 0}});
    auto menu = makeMenu(d);
    auto* element = new MenuElement(menu.get());
    menu->addElement(element);

    menu->setVisible(false);
    EXPECT_EQ(element->visible, 0);
    EXPECT_EQ(log, std::vector<std::string>{"Negative(null,0,0)"});
    log.clear();
    menu->setVisible(true);
    EXPECT_EQ(element->visible, 1);
    // Show and hide lists ignore results and conditional flags.
    EXPECT_EQ(log, (std::vector<std::string>{"Pass(null,0,0)", "Fail(null,0,0)", "Two(null,0,0)"}));

    log.clear();
    menu->setVisible(false);
    menu.reset();
    // Deleting a hidden menu runs its hide list once more.
    EXPECT_EQ(log, (std::vector<std::string>{"Negative(null,0,0)", "Negative(null,0,0)"}));
}

TEST_F(EntityMenuTest, ElementsAreFoundByIdAndUpdatedInOrder) {
    auto menu = makeMenu();
    auto* a = new MenuElement(menu.get());
    auto* b = new MenuElement(menu.get());
    auto* c = new MenuElement(menu.get());
    a->id = 4;
    b->id = 9;
    c->id = 9;
    menu->addElement(a);
    menu->addElement(b);
    menu->addElement(c);
    EXPECT_EQ(menu->getElementById(9), b);
    EXPECT_EQ(menu->getElementById(5), nullptr);
    menu->update();
    EXPECT_EQ(a->appearCounter, 1);
    EXPECT_EQ(c->appearCounter, 1);
}

TEST_F(EntityMenuTest, MenusThatCannotBeReadAreEmpty) {
    ArchiveFixture archive;
    MenuDescription d;
    d.onShow = actions({{"Pass", 0}});
    std::vector<u8> truncated = writeMenu(d);
    truncated.resize(truncated.size() - 10);
    std::vector<u8> zeroLength = writeMenu(d);
    zeroLength[0] = 0;
    std::vector<u8> hugeCount = writeMenu(d);
    hugeCount[20] = hugeCount[21] = hugeCount[22] = hugeCount[23] = 0xFF; // onShow count
    archive.add("menus/truncated.bin", truncated);
    archive.add("menus/zero.bin", zeroLength);
    archive.add("menus/huge.bin", hugeCount);
    archive.write();
    for (const char* path : {"menus/missing.bin", "menus/truncated.bin", "menus/zero.bin", "menus/huge.bin", ""}) {
        testing::internal::CaptureStdout();
        EntityMenu menu(path, false);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("could not be read"), std::string::npos) << path << ": " << out;
        EXPECT_TRUE(menu.elements.empty());
        EXPECT_EQ(menu.background, nullptr);
        EXPECT_TRUE(menu.onShow.empty()) << path;
        EXPECT_TRUE(menu.tryStartActions());
    }
}

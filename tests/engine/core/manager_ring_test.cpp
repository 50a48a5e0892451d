/*
 * Exercises the ring that links the live managers and the walk that ticks them. ManagerList points
 * to the newest manager, whose next is the oldest, so a walk starts just after the head and ends
 * with it. Constructing a Named links it and deleting it unlinks it. The ring is global, so each
 * test has to delete what it creates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/manager_ring.h"

namespace {

std::vector<std::string> ticks;

class Named : public qor_Sing::TManagerSingleton<Named> {
public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    void tick() override { ticks.push_back(name_); }

private:
    std::string name_;
};

std::vector<std::string> walk() {
    // Named::tick appends to this shared list, so it is emptied to hold the names of one walk.
    ticks.clear();
    tickManagers();
    return ticks;
}

class ManagerRing : public ::testing::Test {
protected:
    // A manager left over from elsewhere would show up in the walks and upset the expected order.
    void SetUp() override { ASSERT_EQ(ManagerList, nullptr); }
    void TearDown() override { EXPECT_EQ(ManagerList, nullptr); }
};

} // namespace

TEST_F(ManagerRing, EmptyRingWalkDoesNothing) { EXPECT_TRUE(walk().empty()); }

TEST_F(ManagerRing, OneManagerPointsToItself) {
    auto* m = new Named("only");
    EXPECT_EQ(ManagerList, m);
    EXPECT_EQ(m->next, m);
    EXPECT_EQ(walk(), std::vector<std::string>{"only"});
    delete m;
    EXPECT_EQ(ManagerList, nullptr);
    EXPECT_TRUE(walk().empty());
}

TEST_F(ManagerRing, WalksOldestToNewestAndUnlinks) {
    auto* first = new Named("first");
    auto* second = new Named("second");
    auto* third = new Named("third");
    EXPECT_EQ(ManagerList, third);
    EXPECT_EQ(third->next, first);
    EXPECT_EQ(walk(), (std::vector<std::string>{"first", "second", "third"}));

    // Removing one from the middle keeps the head and joins the two neighbours.
    delete second;
    EXPECT_EQ(ManagerList, third);
    EXPECT_EQ(first->next, third);
    EXPECT_EQ(third->next, first);
    EXPECT_EQ(walk(), (std::vector<std::string>{"first", "third"}));

    // Removing the head has to move ManagerList to a manager that is still alive.
    delete third;
    EXPECT_EQ(ManagerList, first);
    EXPECT_EQ(first->next, first);
    EXPECT_EQ(walk(), std::vector<std::string>{"first"});

    // A manager made after the head was removed still joins right after the head.
    auto* fourth = new Named("fourth");
    EXPECT_EQ(walk(), (std::vector<std::string>{"first", "fourth"}));
    // The head's next pointed to the deleted one, so fourth must now point to itself.
    delete first;
    EXPECT_EQ(ManagerList, fourth);
    EXPECT_EQ(walk(), std::vector<std::string>{"fourth"});
    delete fourth;
}

TEST_F(ManagerRing, DeletingTheOldestKeepsTheHead) {
    auto* a = new Named("a");
    auto* b = new Named("b");
    auto* c = new Named("c");
    // The head's next is a, so it has to move on to b.
    delete a;
    EXPECT_EQ(ManagerList, c);
    EXPECT_EQ(c->next, b);
    EXPECT_EQ(walk(), (std::vector<std::string>{"b", "c"}));
    delete c;
    delete b;
}

TEST_F(ManagerRing, UnlinkedBaseDestroysQuietly) {
    // A bare base was never linked: destroying it must leave a ring of others untouched.
    auto* m = new Named("m");
    { qor_Sing::ManagerBase loose; }
    EXPECT_EQ(walk(), std::vector<std::string>{"m"});
    delete m;
}

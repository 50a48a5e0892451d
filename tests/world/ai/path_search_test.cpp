// The path grid, its search and the schedule: the turn passed on at 1499 ms, ties to the
// first opened node, the corner of an L, the widened blocked test, the node limit,
// positions off the grid, and a chase by the grid's path over open floor, past another
// enemy and up to a wall, which the ghost passes through.
#include <gtest/gtest.h>

#include "engine/core/timing.h"
#include "tests/world/combat/enemy_fixture.h"
#include "world/ai/path_search.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace enemy_test;
using combat_test::TestCharacter;

namespace {

class PathGrid : public ::testing::Test {
protected:
    void SetUp() override { resetPathGrid(); }
    void TearDown() override { resetPathGrid(); }
    static void block(int col, int row) { pathNodeAt(col, row)->blocked = 1; }
    // Every node is as a search leaves it: open, parentless, not closed.
    static bool gridAtRest() {
        for (const PathNode& n : pathGrid)
            if (n.closed || n.parent) return false;
        return true;
    }
};

} // namespace

TEST_F(PathGrid, ANeighbourGivesOneWaypointAtItsCentre) {
    PathSearch s;
    ASSERT_TRUE(s.findPath({25, 0, 25}, {75, 0, 30}, 40, 40));
    ASSERT_EQ(s.cellPath.size(), 2u);
    EXPECT_EQ(s.cellPath[0], (PathCell{1, 0}));
    EXPECT_EQ(s.cellPath[1], (PathCell{0, 0}));
    ASSERT_EQ(s.waypoints.size(), 1u);
    EXPECT_EQ(s.waypoints[0].x, 75.0f);
    EXPECT_EQ(s.waypoints[0].z, 25.0f);
    EXPECT_TRUE(gridAtRest());
}

TEST_F(PathGrid, TiesGoToTheFirstOpened) {
    PathSearch s;
    s.goal = {525, 0, 525};
    s.goalCell = pathCellOf(s.goal);
    PathNode* first = pathNodeAt(10, 9);
    PathNode* second = pathNodeAt(9, 10);
    // Both one cell from the goal's cell (10, 10), both fresh: equal scores.
    s.openNeighbour(10, 9, 3.0f, nullptr);
    s.openNeighbour(9, 10, 3.0f, nullptr);
    ASSERT_EQ(first->cost, second->cost);
    EXPECT_EQ(s.popBestOpen(), first);
    EXPECT_EQ(s.popBestOpen(), second);
    EXPECT_EQ(s.popBestOpen(), nullptr);
    // A blocked, closed or zero-weight cell is not opened.
    block(3, 3);
    pathNodeAt(4, 4)->cost = 0.0f;
    s.openNeighbour(3, 3, 1.0f, nullptr);
    s.openNeighbour(4, 4, 1.0f, nullptr);
    s.openNeighbour(10, 9, 1.0f, nullptr);
    EXPECT_TRUE(s.openList.empty());
    s.resetPathNodes();
}

TEST_F(PathGrid, TheCornerOfAnLLiesInsideTheTurn) {
    PathSearch s;
    s.boxWidth = s.boxDepth = 30;
    // (0, 0) east to (1, 0), then south to (1, 1): listed target first.
    s.cellPath = {{1, 1}, {1, 0}, {0, 0}};
    const std::vector<vec3> w = s.buildWaypoints();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].x, 75.0f - 10.0f);
    EXPECT_EQ(w[0].z, 25.0f + 10.0f);
    EXPECT_EQ(w[1].x, 75.0f);
    EXPECT_EQ(w[1].z, 75.0f);
    // A straight run keeps the centres; an owner 50 wide turns at the centre.
    s.cellPath = {{3, 0}, {2, 0}, {1, 0}, {0, 0}};
    for (const vec3& p : s.buildWaypoints()) EXPECT_EQ(p.z, 25.0f);
    s.boxWidth = s.boxDepth = 50;
    s.cellPath = {{1, 1}, {1, 0}, {0, 0}};
    EXPECT_EQ(s.buildWaypoints()[0].x, 75.0f);
}

TEST_F(PathGrid, AWideOwnerIsBlockedByADiagonalNotASide) {
    block(5, 5);
    const struct {
        float w, d;
        int col, row;
        bool blocked;
    } cases[] = {
        {60, 60, 4, 4, true},
        {60, 60, 6, 6, true},
        {60, 60, 4, 5, false},
        {60, 60, 5, 4, false},
        {60, 40, 4, 5, true},
        {60, 40, 5, 4, false},
        {40, 60, 5, 4, true},
        {40, 60, 4, 5, false},
        {40, 40, 4, 4, false},
        {40, 40, 5, 5, true},
        // The border: cells beyond the table are blocked, so nothing reads past it.
        {60, 60, 0, 0, true},
        {40, 40, -1, 0, true},
        {40, 40, 48, 0, true},
        {40, 40, 0, 68, true},
    };
    PathSearch s;
    for (const auto& c : cases) {
        s.boxWidth = c.w;
        s.boxDepth = c.d;
        EXPECT_EQ(s.isCellBlocked(c.col, c.row), c.blocked) << c.w << "x" << c.d << " at " << c.col << "," << c.row;
    }
}

TEST_F(PathGrid, TwoHundredNodesFailAndOffTheGridFails) {
    PathSearch s;
    // A blocked target is never reached: the search takes its 200 nodes and gives up.
    block(40, 60);
    EXPECT_FALSE(s.findPath({25, 0, 25}, {2025, 0, 3025}, 40, 40));
    EXPECT_TRUE(s.cellPath.empty());
    EXPECT_TRUE(s.waypoints.empty());
    EXPECT_TRUE(gridAtRest());
    // A start off the grid has no node; a target off it is unreachable.
    EXPECT_FALSE(s.findPath({-20, 0, 25}, {125, 0, 25}, 40, 40));
    EXPECT_FALSE(s.findPath({25, 0, 5000}, {125, 0, 25}, 40, 40));
    EXPECT_FALSE(s.findPath({25, 0, 25}, {125, 0, -80}, 40, 40));
    EXPECT_TRUE(gridAtRest());
    // A reachable target around a wall is found.
    for (int row = 0; row < 5; ++row) block(2, row);
    ASSERT_TRUE(s.findPath({25, 0, 25}, {225, 0, 25}, 40, 40));
    for (const PathCell& c : s.cellPath) EXPECT_FALSE(c.col == 2 && c.row < 5) << c.row;
    EXPECT_EQ(s.cellPath.front(), (PathCell{4, 0}));
    EXPECT_EQ(s.cellPath.back(), (PathCell{0, 0}));
}

TEST_F(EnemyTest, At1499MsTheTurnPassesToTheNextController) {
    AICombatCharacterEntity* a = enemy(" ", 100, 100);
    AICombatCharacterEntity* b = enemy(" ", 300, 100);
    ASSERT_EQ(aiCharacters.size(), 2u);
    const u32 now = getSystemTimeMs();
    a->ai()->path.lastSearchMs = now - 1499;
    b->ai()->path.lastSearchMs = now - 1500;
    pathSchedule = {0, 0};
    // a has the turn but searched 1499 ms ago: it steers straight and passes the turn on...
    const vec3 far{1000, 30, 100};
    const vec3 steer = a->ai()->pathStep(far);
    EXPECT_EQ(steer.x, far.x);
    EXPECT_EQ(pathSchedule.searchTurn, 1);
    EXPECT_EQ(a->ai()->path.lastSearchMs, now - 1499);
    // ...so b, next in the same pass, searches now.
    pathSchedule.advance(2);
    b->ai()->pathStep(far);
    EXPECT_EQ(b->ai()->path.lastSearchMs, now);
    EXPECT_FALSE(b->ai()->path.waypoints.empty());
}

TEST_F(EnemyTest, AFollowerDropsAWaypointWithinTheRootOfTwo) {
    AICombatCharacterEntity* e = enemy(" ", 76, 30);
    AICharacterController* c = e->ai();
    c->path.cellPath = {{2, 0}, {1, 0}};
    c->path.waypoints = {{75, 0, 25}, {125, 0, 25}};
    pathSchedule = {0, 1};     // not its turn
    aiCharacters.push_back(e); // a second entry, so the turn is someone else's
    const vec3 steer = c->pathStep({1000, 30, 25});
    aiCharacters.pop_back();
    // (76, 30, 30) is 5 from (75, 30, 25): too far, kept.
    EXPECT_EQ(steer.x, 75.0f);
    EXPECT_EQ(c->path.waypoints.size(), 2u);
    EntityRegistery::moveEntity(e, {76, 30, 25.5f});
    aiCharacters.push_back(e);
    const vec3 again = c->pathStep({1000, 30, 25});
    aiCharacters.pop_back();
    // Within sqrt(2): dropped, with the last cell-path entry, and still steered at.
    EXPECT_EQ(again.x, 75.0f);
    EXPECT_EQ(again.y, 30.0f);
    EXPECT_EQ(c->path.waypoints.size(), 1u);
    EXPECT_EQ(c->path.cellPath.size(), 1u);
}

TEST_F(EnemyTest, AChaserWalksTheGridsPathVeersPastEnemiesStopsAtWallsAndTheGhostPassesThem) {
    // The player stands south-east of the enemy, within its sight. The grid has no blocked
    // cells: its path is the same whatever stands in the way, and the enemy's own movement
    // deals with what it meets.
    enum Obstacle { kNothing, kEnemyInTheWay, kWallAcross };
    const struct {
        const char* what;
        const char* type;
        Obstacle obstacle;
        bool reaches;
    } cases[] = {
        {"open floor", "zombie", kNothing, true},
        {"another enemy in the way: veers past it", "zombie", kEnemyInTheWay, true},
        {"a wall across the way: stays against it", "zombie", kWallAcross, false},
        {"the ghost through the wall", "ghost", kWallAcross, true},
    };
    const vec3 start{1025, 30, 1025};
    const vec3 player{1225, 30, 1375};
    // The wall spans x 1000 to 1300 at z 1240 to 1260, across every way to the player.
    const float wallNear = 1240, wallFar = 1260;
    std::vector<vec3> openWalk;
    for (const auto& c : cases) {
        hero.placeAt(player);
        if (c.obstacle == kEnemyInTheWay) {
            TestCharacter* other = body(1100, 1150, kTeamEnemy, 100, kMaskEnemyBody);
            EntityRegistery::setEntityBox(other, 40, 40);
        }
        if (c.obstacle == kWallAcross) wall(1150, 1250, 300, 20);
        AICombatCharacterEntity* e = enemy(c.type, start.x, start.z);
        e->headingOffset = 30;
        const float halfDepth = e->boxDepth / 2;

        run(1);
        ASSERT_FALSE(e->ai()->path.waypoints.empty()) << c.what;
        const vec3 firstWaypoint = e->ai()->path.waypoints.front();
        float nearestToFirst = 1e9f, farthestZ = e->position.z;
        std::vector<vec3> walk;
        for (int i = 0; i < 900; ++i) {
            run(1);
            walk.push_back(e->position);
            vec3 w = firstWaypoint;
            w.y = e->position.y;
            nearestToFirst = std::min(nearestToFirst, vec3LengthSq(vec3Sub(w, e->position)));
            farthestZ = std::max(farthestZ, e->position.z);
        }
        const float left = std::sqrt(vec3LengthSq(vec3Sub(player, e->position)));
        if (c.obstacle == kNothing) {
            // By the grid's path, not straight: the first waypoint (a cell's centre moved by
            // the turn's corner rule) lies north of the start though the player is south,
            // and the enemy walked up to it.
            EXPECT_LT(firstWaypoint.z, start.z) << c.what;
            EXPECT_LT(nearestToFirst, 2.0f) << c.what;
            openWalk = walk;
        }
        if (c.reaches) {
            EXPECT_LT(left, e->stopDistance) << c.what;
        } else {
            // It stops short of the wall's near face, never passes it, and stays there.
            EXPECT_GT(left, 100.0f) << c.what;
            EXPECT_LT(farthestZ + halfDepth, wallNear) << c.what;
            const vec3 settled = walk[walk.size() - 100];
            EXPECT_LT(vec3LengthSq(vec3Sub(e->position, settled)), 4.0f) << c.what;
        }
        if (c.obstacle == kEnemyInTheWay) {
            // It met the other enemy: its walk left the open floor's.
            float apart = 0;
            for (size_t i = 0; i < walk.size() && i < openWalk.size(); ++i)
                apart = std::max(apart, vec3LengthSq(vec3Sub(walk[i], openWalk[i])));
            EXPECT_GT(apart, 1.0f) << c.what;
        }
        if (std::string(c.type) == "ghost") {
            EXPECT_GT(e->position.z - halfDepth, wallFar) << c.what;
        }

        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        kept.clear();
        characters.clear();
        resetPathGrid();
        pathSchedule = PathSchedule{};
    }
}

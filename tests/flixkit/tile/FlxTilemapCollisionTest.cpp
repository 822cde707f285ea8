/*
 * Exercises the collision side of FlxTilemap on small maps built by the fixture's level helper.
 * Each column spans 32 pixels, as the 96 x 64 bounds of a 3 x 2 map show. Covered cases include
 * object and group overlaps, per-value tile callbacks and filters, separation directly and through
 * FlxG::collide, point and cell queries, rays and path finding. Every test builds its own map, and
 * each expectation is derived from cell edges; for example, row 1 of a 4 x 2 map spans y 32 to 64.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flixkit/FlxSprite.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/tile/FlxTilemap.h"
#include "flixkit/util/FlxRect.h"
#include "flixkit/tile/TilemapTestSupport.h"

using namespace flixkit;
using namespace tilemaptest;

namespace flxtilemapcollisiontest {

class FlxTilemapCollisionTest : public TilemapFixture {};

struct Point2 {
    double x, y;
};

// Copies the point list into plain pairs so that paths compare by value, not by point references.
std::vector<Point2> coords(const FlxTilemap::PointList& points) {
    std::vector<Point2> out;
    for (const auto& p : points) out.push_back({p->x, p->y});
    return out;
}

// Fails at once when there is no path, then checks the length before each coordinate. The index
// streamed with each check names the waypoint that differs.
void expectPath(const std::optional<FlxTilemap::PointList>& path, const std::vector<Point2>& want) {
    ASSERT_TRUE(path.has_value());
    const auto got = coords(*path);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << i;
        EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << i;
    }
}

} // namespace flxtilemapcollisiontest

using namespace flxtilemapcollisiontest;

TEST_F(FlxTilemapCollisionTest, OverlapVisitsTheCellsUnderTheObjectStrictly) {
    // Row 1 is solid.
    auto map = level({0, 0, 0, 0, 1, 1, 1, 1}, 4, 2);
    // Standing exactly on the solid row: touching edges do not overlap.
    auto standing = std::make_shared<FlxObject>(0, 0, 32, 32);
    // The object spans y 0 to 32 and the solid row starts at 32, so the edges only touch. Moving
    // it down by 1 makes it overlap.
    EXPECT_FALSE(map->overlaps(standing));
    standing->y = 1;
    EXPECT_TRUE(map->overlaps(standing));
    // Left of the map is clamped to column 0; wholly right of it visits nothing.
    EXPECT_TRUE(map->overlaps(std::make_shared<FlxObject>(-20, 40, 32, 10)));
    EXPECT_FALSE(map->overlaps(std::make_shared<FlxObject>(200, 40, 32, 10)));
    // overlapsAt moves the map instead.
    EXPECT_FALSE(map->overlapsAt(0, 100, standing));

    // Groups are tested member by member.
    auto group = std::make_shared<FlxGroup>();
    group->add(std::make_shared<FlxObject>(200, 0, 4, 4));
    EXPECT_FALSE(map->overlaps(group));
    group->add(std::make_shared<FlxObject>(10, 40, 4, 4));
    EXPECT_TRUE(map->overlaps(group));
}

TEST_F(FlxTilemapCollisionTest, TileCallbacksFiltersAndSeparationOrder) {
    auto map = level({0, 2, 0, 1}, 4, 1);
    std::vector<std::int32_t> hits;
    // Value 2 collides with nothing but still reports overlaps; only for sprites.
    map->setTileProperties(2, FlxObject::NONE,
                           [&](const Ref<FlxObject>& tile, const Ref<FlxObject>&) {
                               hits.push_back(std::static_pointer_cast<FlxTile>(tile)->mapIndex);
                           },
                           FlxTile::filterOf<FlxSprite>());
    // Value 2 has no collision directions, so overlaps stays false. The FlxSprite filter keeps a
    // plain FlxObject from triggering the callback.
    EXPECT_FALSE(map->overlaps(std::make_shared<FlxObject>(40, 0, 8, 8)));
    EXPECT_TRUE(hits.empty());
    auto sprite = std::make_shared<FlxSprite>(40, 0);
    sprite->setSize(8, 8);
    // The sprite at x 40 lies over cell 1, so only mapIndex 1 is recorded, and the result is still
    // false.
    EXPECT_FALSE(map->overlaps(sprite));
    EXPECT_EQ(hits, std::vector<std::int32_t>{1});

    // The separation receives the pair in the order it was given.
    std::vector<bool> tileFirst;
    auto object = std::make_shared<FlxObject>(100, 0, 8, 8);
    auto record = [&](const Ref<FlxObject>& a, const Ref<FlxObject>&) {
        tileFirst.push_back(std::dynamic_pointer_cast<FlxTile>(a) != nullptr);
        return true;
    };
    // At x 100 the object lies over cell 3 (x 96 to 128), which holds solid 1. With the flag true
    // the callback gets the object first; with false it gets the tile first.
    EXPECT_TRUE(map->overlapsWithCallback(object, record, true));
    EXPECT_TRUE(map->overlapsWithCallback(object, record, false));
    EXPECT_EQ(tileFirst, (std::vector<bool>{false, true}));
}

TEST_F(FlxTilemapCollisionTest, SeparationPushesObjectsOutOfSolidCells) {
    auto map = level({0, 0, 0, 0, 1, 1, 1, 1}, 4, 2);
    map->last->set(map->x, map->y);
    auto faller = std::make_shared<FlxObject>(10, 10, 16, 30);
    faller->last->set(10, 0);
    faller->velocity->set(0, 300);
    // The faller's bottom is at 40, 8 pixels into solid row 1. Since it came down from y 0, it is
    // pushed up until its bottom is at 32, giving y 2 with height 30, and DOWN is marked as
    // touching.
    EXPECT_TRUE(FlxObject::separate(faller, map));
    EXPECT_DOUBLE_EQ(faller->y, 2);
    EXPECT_TRUE(faller->isTouching(FlxObject::DOWN));
}

TEST_F(FlxTilemapCollisionTest, CollideThroughTheQuadTreeFromEitherSide) {
    // The world bounds must hold both objects for the quad tree to pair them. -10 to 190 by -10 to
    // 90 covers the 128 x 64 map.
    FlxG::worldBounds->set(-10, -10, 200, 100);
    for (bool mapFirst : {true, false}) {
        auto map = level({0, 0, 0, 0, 1, 1, 1, 1}, 4, 2);
        map->last->set(map->x, map->y);
        auto faller = std::make_shared<FlxObject>(40, 10, 16, 30);
        faller->last->set(40, 0);
        faller->velocity->set(0, 300);
        // Either argument order must separate the faller the same way and stop its downward
        // velocity.
        EXPECT_TRUE(mapFirst ? FlxG::collide(map, faller) : FlxG::collide(faller, map));
        EXPECT_DOUBLE_EQ(faller->y, 2);
        EXPECT_DOUBLE_EQ(faller->velocity->y, 0);
    }
}

TEST_F(FlxTilemapCollisionTest, PointAndCellQueries) {
    auto map = level({0, 1, 0, 1, 1, 0}, 3, 2);
    // (10, 10) lies in cell 0, which is empty; (40, 10) lies in cell 1, which is solid; y -100 is
    // above the map.
    EXPECT_FALSE(map->overlapsPoint(FlxPoint::get(10, 10)));
    EXPECT_TRUE(map->overlapsPoint(FlxPoint::get(40, 10)));
    EXPECT_FALSE(map->overlapsPoint(FlxPoint::get(40, -100)));
    // In screen space the point is moved by the scroll and compared with the map's screen place.
    FlxG::camera->scroll->set(32, 0);
    EXPECT_FALSE(map->overlapsPoint(FlxPoint::get(10, 10), true));
    EXPECT_TRUE(map->overlapsPoint(FlxPoint::get(42, 10), true));

    // Cells holding 1 are indexes 1, 3 and 4 in row-major order. A value the map never uses gives
    // nullopt, not an empty list.
    EXPECT_EQ(map->getTileInstances(1), (std::vector<std::int32_t>{1, 3, 4}));
    EXPECT_EQ(map->getTileInstances(3), std::nullopt);
    auto mids = map->getTileCoords(1);
    ASSERT_TRUE(mids);
    // The second instance, index 3, is column 0 of row 1, so its middle is (16, 48). With false
    // the first instance gives its top-left corner, x 32.
    EXPECT_DOUBLE_EQ((*mids)[1]->x, 16);
    EXPECT_DOUBLE_EQ((*mids)[1]->y, 48);
    auto corners = map->getTileCoords(1, false);
    EXPECT_DOUBLE_EQ((*corners)[0]->x, 32);

    auto bounds = map->getBounds();
    // 3 x 2 cells of 32 pixels give 96 x 64.
    EXPECT_DOUBLE_EQ(bounds->width, 96);
    EXPECT_DOUBLE_EQ(bounds->height, 64);
}

TEST_F(FlxTilemapCollisionTest, RaysStopAtTheFirstSolidEdge) {
    auto map = level({0, 0, 1, 0, 0, 0, 0, 0, 0}, 3, 3);
    auto result = FlxPoint::get(-1, -1);
    // y 50 runs through row 1, which is all empty, so the ray is clear and result keeps its -1.
    EXPECT_TRUE(map->ray(FlxPoint::get(5, 50), FlxPoint::get(90, 50), result));
    EXPECT_DOUBLE_EQ(result->x, -1);
    // Samples stop one step short of the end: this end lies beyond the solid cell.
    EXPECT_FALSE(map->ray(FlxPoint::get(5, 16), FlxPoint::get(120, 16), result));
    // Along y 16 the ray meets solid cell 2, whose left edge at x 64 is written into result.
    EXPECT_DOUBLE_EQ(result->x, 64);
    EXPECT_DOUBLE_EQ(result->y, 16);
    // A ray of zero length counts as clear.
    EXPECT_TRUE(map->ray(FlxPoint::get(5, 16), FlxPoint::get(5, 16)));
}

TEST_F(FlxTilemapCollisionTest, PathFindingCases) {
    auto open = level(std::vector<std::int32_t>(9, 0), 3, 3);
    // One cell: a single point at the end.
    expectPath(open->findPath(FlxPoint::get(5, 5), FlxPoint::get(20, 20)), {{20, 20}});
    // From cell 0 to cell 8 of an open map the path holds only the start and the end.
    expectPath(open->findPath(FlxPoint::get(16, 16), FlxPoint::get(80, 80)), {{16, 16}, {80, 80}});
    // With diagonals counted, the corner cell 8 is two steps from cell 0.
    auto distances = open->computePathDistance(0, 8, true);
    ASSERT_TRUE(distances);
    EXPECT_EQ((*distances)[8], 2);

    auto walled = level({0, 0, 0, 0, 1, 0, 0, 0, 0}, 3, 3);
    // The centre wall sends the route from the left middle up through the top row and down to the
    // right middle. The listed points are the start, the two top corners and the end.
    expectPath(walled->findPath(FlxPoint::get(16, 48), FlxPoint::get(80, 48)),
               {{16, 48}, {16, 16}, {80, 16}, {80, 48}});
    // Starting in a wall, or outside the map, gives none.
    EXPECT_EQ(walled->findPath(FlxPoint::get(48, 48), FlxPoint::get(80, 48)), std::nullopt);
    EXPECT_EQ(walled->findPath(FlxPoint::get(-500, 48), FlxPoint::get(80, 48)), std::nullopt);

    // Walls touching at a corner block a diagonal step only with wide diagonals.
    auto corner = level({0, 1, 1, 0}, 2, 2);
    EXPECT_EQ(corner->findPath(FlxPoint::get(16, 16), FlxPoint::get(48, 48)), std::nullopt);
    // With the extra flags true, false, false, the diagonal step between walls that touch at a
    // corner is allowed.
    expectPath(corner->findPath(FlxPoint::get(16, 16), FlxPoint::get(48, 48), true, false, false),
               {{16, 16}, {48, 48}});

    auto enclosed = level({0, 0, 0, 1, 1, 1, 0, 0, 0}, 3, 3);
    // Row 1 is all wall, so the bottom row cannot be reached.
    EXPECT_EQ(enclosed->findPath(FlxPoint::get(16, 16), FlxPoint::get(16, 80)), std::nullopt);
}

TEST_F(FlxTilemapCollisionTest, RaySimplifiedPathsAndLongRoutes) {
    auto walled = level({0, 0, 0, 0, 1, 0, 0, 0, 0}, 3, 3);
    // With both flags true, the route around the centre wall still has four points.
    auto path = walled->findPath(FlxPoint::get(16, 48), FlxPoint::get(80, 48), true, true);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->size(), 4u);

    // A serpentine through a large map walks back without recursion.
    const int w = 200, h = 201;
    std::vector<std::int32_t> cells(w * h, 0);
    // Each odd row is a wall with one gap. The gap alternates between the last column and column
    // 0, leaving a single winding route down 201 rows.
    for (int r = 1; r < h; r += 2)
        for (int c = 0; c < w; ++c)
            if ((r / 2) % 2 ? c != 0 : c != w - 1) cells[r * w + c] = 1;
    auto maze = level(cells, w, h);
    auto route = maze->findPath(FlxPoint::get(16, 16), FlxPoint::get(16, (h - 1) * 32 + 16));
    ASSERT_TRUE(route);
    // The route turns at each of the 100 gaps, so more than 100 points remain.
    EXPECT_GT(route->size(), 100u);
}

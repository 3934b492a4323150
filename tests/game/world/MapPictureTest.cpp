// The map picture: it covers the island's square with north at the top, as the map's
// projection expects, and its colours say what the ground is.
#include <gtest/gtest.h>

#include "IslandFixtures.h"
#include "game/world/MapPicture.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Reads the pixel under a world point, four bytes to a pixel, by cutting PixelOf's fractions down
// to a column and a row. The point must lie inside the picture: on the east or south edge PixelOf
// gives the full width, one past the last pixel.
Rgb PixelAt(const MapPicture& map, float x, float z) {
    const talon::Vector2 p = map.PixelOf(x, z);
    const size_t i = (static_cast<size_t>(p.y) * map.width + static_cast<size_t>(p.x)) * 4;
    return {map.rgba[i], map.rgba[i + 1], map.rgba[i + 2]};
}

TEST(MapPicture, CoversTheWorldSquareNorthUp) {
    const Island island = islandtest::SmallIsland();
    const MapPicture map = RenderMapPicture(island, 200);
    ASSERT_EQ(map.width, 200);
    ASSERT_EQ(map.rgba.size(), 200u * 200u * 4u);
    struct Case {
        float x, z, px, py;
    } cases[] = {{-400, 400, 0, 0}, {400, -400, 200, 200}, {0, 0, 100, 100}, {-400, -400, 0, 200}};
    // The square is 800 m wide, so a pixel is 4 m: px is (x + 400) / 4 and py is (400 - z) / 4,
    // which puts north at row 0.
    for (const Case& c : cases) {
        const talon::Vector2 p = map.PixelOf(c.x, c.z);
        EXPECT_FLOAT_EQ(p.x, c.px) << c.x << ", " << c.z;
        EXPECT_FLOAT_EQ(p.y, c.py) << c.x << ", " << c.z;
    }
    const talon::Vector2 w = map.WorldOf(0, 0);
    // WorldOf answers with the pixel's centre. Pixel 0 spans x from -400 to -396, hence -398, and
    // the result's y holds the world z.
    EXPECT_FLOAT_EQ(w.x, -398.0f);
    EXPECT_FLOAT_EQ(w.y, 398.0f);
    for (size_t i = 3; i < map.rgba.size(); i += 4) ASSERT_EQ(map.rgba[i], 255) << "opaque everywhere";
    EXPECT_EQ(RenderMapPicture(island, 1).width, 16) << "clamped to a usable size";
}

TEST(MapPicture, ColoursTellSeaGrassRoadAndForestApart) {
    const Island island = islandtest::SmallIsland();
    const MapPicture map = RenderMapPicture(island, 400);
    const Rgb sea = PixelAt(map, -390, 390), grass = PixelAt(map, -100, -100), road = PixelAt(map, 120, 0), wood = PixelAt(map, 120, 130);
    EXPECT_GT(sea.b, sea.r + 40);
    EXPECT_GT(sea.b, sea.g);
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);
    EXPECT_LT(std::abs(road.r - road.g), 12) << "roads are grey";
    EXPECT_LT(std::abs(road.g - road.b), 12);
    EXPECT_LT(wood.g, grass.g) << "forest is darker than open grass";
}

TEST(MapPicture, WindowZoomsOnAPlace) {
    const Island island = islandtest::SmallIsland();
    const MapPicture map = RenderMapWindow(island, 100, -180, 170, 50);
    // The window reaches 50 m each way from its centre, so 100 pixels cover 100 m and the centre
    // falls on pixel 50.
    EXPECT_FLOAT_EQ(map.PixelOf(-180, 170).x, 50.0f);
    EXPECT_FLOAT_EQ(map.PixelOf(-230, 220).y, 0.0f);
    const Rgb yard = PixelAt(map, -180, 170);
    EXPECT_GT(yard.r, yard.b + 30) << "the dirt yard fills the middle";
}

}  // namespace

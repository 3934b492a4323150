// The marker picture for the map's artists: a red cross per mission pad at the map
// projection's pixel (origin at the centre, z up), clipped at the picture's edges, on a
// transparent picture written as PNG.
#include <filesystem>

#include "game/vehicle/GenerateMap.h"
#include "tests/game/vehicle/panel/PanelTestSupport.h"

namespace {

using panel_test::FakeStartMission;

class GenerateMapTest : public panel_test::PanelWorld {
protected:
    void Pad(float x, float z) {
        talon::GameObject* go = talon::GameObject::Create("Pad", missionsObject->transform());
        go->transform()->setPosition({x, 3.0f, z});
        go->AddComponent<FakeStartMission>();
    }
    static bool Red(const talon::Image& image, int column, int row) {
        const talon::Color32 c = image.at(column, row);
        return c.r == 255 && c.g == 0 && c.b == 0 && c.a == 255;
    }
    static int RedCount(const talon::Image& image) {
        int n = 0;
        for (int r = 0; r < image.height; ++r)
            for (int c = 0; c < image.width; ++c) n += Red(image, c, r);
        return n;
    }
};

struct PixelCase {
    float x, z;
    int column, row;  // row counted from the top of the picture
};

class MapMarkerPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(MapMarkerPixels, FollowTheMapProjection) {
    int column = -1, row = -1;
    GenerateMap::PixelOf(GetParam().x, GetParam().z, 300, column, row);
    EXPECT_EQ(column, GetParam().column);
    EXPECT_EQ(row, GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapMarkerPixels,
                         ::testing::Values(PixelCase{0, 0, 150, 149}, PixelCase{-1500, -1500, 0, 299},
                                           PixelCase{1490, 1490, 299, 0}, PixelCase{500, -1000, 200, 249}));

TEST_F(GenerateMapTest, MarksEveryPadWithAClippedCrossAndWritesThePicture) {
    Pad(0.0f, 0.0f);
    Pad(-1500.0f, -1500.0f);  // its cross loses the pixels past the corner
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "Minimap-test.png";
    std::filesystem::remove(file);
    auto* generator = talon::GameObject::Create("Generator")->AddComponent<GenerateMap>();
    generator->sizePNG = 300;
    generator->outputPath = file.string();
    ASSERT_TRUE(generator->Generate());

    talon::Image written;
    ASSERT_TRUE(talon::LoadPng(file.string(), written));
    ASSERT_EQ(written.width, 300);
    ASSERT_EQ(written.height, 300);
    EXPECT_EQ(RedCount(written), 5 + 3);
    for (auto [c, r] : {std::pair{150, 149}, {151, 149}, {149, 149}, {150, 148}, {150, 150}})
        EXPECT_TRUE(Red(written, c, r)) << c << "," << r;
    for (auto [c, r] : {std::pair{0, 299}, {1, 299}, {0, 298}}) EXPECT_TRUE(Red(written, c, r)) << c << "," << r;
    EXPECT_EQ(written.at(10, 10).a, 0) << "everything else stays transparent";
}

TEST_F(GenerateMapTest, AnUnwritablePlaceIsReportedNotIgnored) {
    Pad(0.0f, 0.0f);
    auto* generator = talon::GameObject::Create("Generator")->AddComponent<GenerateMap>();
    generator->sizePNG = 64;
    generator->outputPath = (std::filesystem::path(::testing::TempDir()) / "no-such-folder" / "x" / "Minimap.png").string();
    EXPECT_FALSE(generator->Generate());
}

}  // namespace

// The marker picture for the map's artists: a red cross per mission pad at the map
// projection's pixel (origin at the centre, z up), clipped at the picture's edges, on a
// transparent picture written as PNG.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/DataPath.h"

#include "game/vehicle/GenerateMap.h"
#include "tests/game/vehicle/panel/PanelTestSupport.h"

namespace {

using panel_test::FakeStartMission;

// Places fake pads under the missions object, runs GenerateMap and reads the PNG back from disk.
// Each test gets a data folder of its own as the persistent data path, and pictures are expected
// in its dev subfolder, which Generate has to create. The projection from world to pixel is
// checked apart from this, through PixelOf alone.
class GenerateMapTest : public panel_test::PanelWorld {
protected:
    void SetUp() override {
        panel_test::PanelWorld::SetUp();
        // The process id keeps test programs running side by side out of each other's folder. The
        // folder is emptied first, as an id can come round again.
        dataDir = std::filesystem::path(::testing::TempDir()) / ("generate-map-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        talon::SetPersistentDataPath(dataDir);
    }
    void TearDown() override {
        talon::SetPersistentDataPath({});
        std::filesystem::remove_all(dataDir);
        panel_test::PanelWorld::TearDown();
    }
    void Pad(float x, float z) {
        talon::GameObject* go = talon::GameObject::Create("Pad", missionsObject->transform());
        go->transform()->setPosition({x, 3.0f, z});
        go->AddComponent<FakeStartMission>();
    }
    // An exact match is possible because PNG keeps colours without loss.
    static bool Red(const talon::Image& image, int column, int row) {
        const talon::Color32 c = image.at(column, row);
        return c.r == 255 && c.g == 0 && c.b == 0 && c.a == 255;
    }
    std::filesystem::path dataDir;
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
    // No case expects -1, so an output that is left unset fails.
    int column = -1, row = -1;
    GenerateMap::PixelOf(GetParam().x, GetParam().z, 300, column, row);
    EXPECT_EQ(column, GetParam().column);
    EXPECT_EQ(row, GetParam().row);
}

// 3000 world units over 300 pixels make 10 units a pixel. The column is 150 + x / 10, and the row
// is 299 - (150 + z / 10) because rows count downwards: z = -1000 gives 299 - 50 = 249.
INSTANTIATE_TEST_SUITE_P(Cases, MapMarkerPixels,
                         ::testing::Values(PixelCase{0, 0, 150, 149}, PixelCase{-1500, -1500, 0, 299},
                                           PixelCase{1490, 1490, 299, 0}, PixelCase{500, -1000, 200, 249}));

TEST_F(GenerateMapTest, MarksEveryPadWithAClippedCrossAndWritesThePicture) {
    Pad(0.0f, 0.0f);
    Pad(-1500.0f, -1500.0f);  // its cross loses the pixels past the corner
    const std::filesystem::path file = dataDir / "dev" / "Minimap-test.png";
    auto* generator = talon::GameObject::Create("Generator")->AddComponent<GenerateMap>();
    generator->sizePNG = 300;
    generator->outputPath = "Minimap-test.png";
    ASSERT_TRUE(generator->Generate());

    talon::Image written;
    ASSERT_TRUE(talon::LoadPng(file.string(), written));
    ASSERT_EQ(written.width, 300);
    ASSERT_EQ(written.height, 300);
    // The corner cross keeps its middle, the pixel to the right and the one above. Counting the
    // red pixels of the whole picture also catches clipped ones that reappear at another edge.
    EXPECT_EQ(RedCount(written), 5 + 3);
    for (auto [c, r] : {std::pair{150, 149}, {151, 149}, {149, 149}, {150, 148}, {150, 150}})
        EXPECT_TRUE(Red(written, c, r)) << c << "," << r;
    for (auto [c, r] : {std::pair{0, 299}, {1, 299}, {0, 298}}) EXPECT_TRUE(Red(written, c, r)) << c << "," << r;
    EXPECT_EQ(written.at(10, 10).a, 0) << "everything else stays transparent";
}

// The name comes from content: it may name a file in the developer folder and nothing else.
TEST_F(GenerateMapTest, OnlyAPlainFileNameInTheDeveloperFolderIsWritten) {
    Pad(0.0f, 0.0f);
    auto* generator = talon::GameObject::Create("Generator")->AddComponent<GenerateMap>();
    generator->sizePNG = 64;
    const std::filesystem::path outside = std::filesystem::path(::testing::TempDir()) / "outside.png";
    // A file left by an earlier run would make the check below fail.
    std::filesystem::remove(outside);
    // In turn: an absolute path, two ways of climbing out of the folder, a hidden file, a name
    // with a space and one that is too long. From dev, "../outside.png" would land in dataDir,
    // which is why both places are checked afterwards.
    for (const std::string& name : {outside.string(), std::string("../outside.png"), std::string("dev/../../x.png"),
                                    std::string(".hidden.png"), std::string("a b.png"), std::string(200, 'm')}) {
        generator->outputPath = name;
        EXPECT_FALSE(generator->Generate()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "outside.png"));
    generator->outputPath = "";
    EXPECT_TRUE(generator->Generate());
    EXPECT_TRUE(std::filesystem::exists(dataDir / "dev" / "Minimap.png"));

    // A place that cannot be written is reported, not ignored.
    std::filesystem::remove_all(dataDir / "dev");
    { std::ofstream blocker(dataDir / "dev"); }
    // A plain file now has the name dev, so the folder cannot be made. Unlike removed write
    // permission, this also stops a test run as root.
    EXPECT_FALSE(generator->Generate());
}

}  // namespace

// The driving screen as the program draws it under the offscreen driver, on a phone
// (800x480) and a large screen (1920x1080): the truck, the island under a sky, the
// touch controls, the instrument panel and the minimap, each found where it belongs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Texture.h"
#include "tests/support/DrawnProgram.h"
#include "tests/support/TestPaths.h"

namespace {

using talon::Image;
using PixelTest = std::function<bool(int r, int g, int b)>;

// The share of pixels passing `test` in a box given as fractions of the picture.
double Share(const Image& image, double x0, double x1, double y0, double y1, const PixelTest& test) {
    int total = 0, passing = 0;
    for (int y = int(y0 * image.height); y < int(y1 * image.height); ++y)
        for (int x = int(x0 * image.width); x < int(x1 * image.width); ++x) {
            const auto c = image.at(x, y);
            ++total;
            passing += test(c.r, c.g, c.b) ? 1 : 0;
        }
    return total ? double(passing) / total : 0.0;
}

const PixelTest kPaint = [](int r, int g, int b) { return r > 60 && r > 2 * g && r > 2 * b; };
const PixelTest kSky = [](int r, int, int b) { return b > 170 && b > r + 20; };
// Blue sky or its white clouds (they drift, so how much of a strip they cover varies).
const PixelTest kSkyOrCloud = [](int r, int g, int b) { return kSky(r, g, b) || (r > 200 && g > 200 && b > 200); };
const PixelTest kSea = [](int r, int, int b) { return b > 100 && b > r + 50 && r < 110; };
const PixelTest kLight = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
const PixelTest kFuelGreen = [](int r, int g, int b) { return g > 140 && g > r + 50 && g > b + 50; };

// Runs the program; on a failure `output` holds its exit status and everything it printed.
bool Shoot(const std::string& size, const std::filesystem::path& png, std::string& output) {
    const auto dir = std::filesystem::path(kestrel_test::BinaryDir()) / "driving-screen-data" / size;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(png.parent_path());
    output = kestrel_test::RunDrawnProgram("--scene FreeFlight --seconds 3 --seed 1 --window " + size + " --data-dir " +
                                               (dir / "data").string() + " --screenshot " + png.string(),
                                           dir / "output.txt");
    return output.empty();
}

class DrivingScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(DrivingScreen, ShowsTruckIslandControlsPanelAndMinimap) {
    const std::string size = GetParam();
    const auto png = std::filesystem::path(kestrel_test::BinaryDir()) / "screenshots" / ("driving-" + size + ".png");
    std::string output;
    ASSERT_TRUE(Shoot(size, png, output)) << "the program failed to draw " << size << ": " << output;
    Image shot;
    ASSERT_TRUE(talon::LoadPng(png.string(), shot)) << png;

    EXPECT_GT(Share(shot, 0.35, 0.65, 0.50, 1.00, kPaint), 0.04) << "the red truck in front of the camera";
    EXPECT_LT(Share(shot, 0.00, 0.30, 0.45, 0.55, kPaint), 0.005) << "no such red beside it";
    EXPECT_GT(Share(shot, 0.30, 0.60, 0.00, 0.05, kSkyOrCloud), 0.8) << "sky above the horizon";
    EXPECT_LT(Share(shot, 0.20, 0.80, 0.35, 0.55, kSky), 0.05) << "ground below it";
    EXPECT_GT(Share(shot, 0.85, 1.00, 0.00, 0.15, kSea), 0.03) << "the minimap (coast and sea) at the top right";
    EXPECT_GT(Share(shot, 0.00, 0.16, 0.10, 0.25, kFuelGreen), 0.04) << "the full fuel gauge of the panel";
    // The sliders' bright rims and arrows; open ground between them has none.
    EXPECT_LT(Share(shot, 0.22, 0.40, 0.55, 0.95, kLight), 0.001) << "open ground beside the truck";
    EXPECT_GT(Share(shot, 0.02, 0.20, 0.40, 0.95, kLight), 0.003) << "the throttle slider at the bottom left";
    EXPECT_GT(Share(shot, 0.75, 0.98, 0.60, 0.95, kLight), 0.003) << "the steering slider at the bottom right";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndLargeScreen, DrivingScreen, ::testing::Values("800x480", "1920x1080"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name[name.find('x')] = '_';
                             return name;
                         });

// A frame time asked for holds in a window too: a drawn run steps the same frames every time
// (a benchmark compares the same views), however long each frame takes to draw.
TEST(DrawnDrivingScreen, AFrameTimeAskedForHoldsInAWindow) {
    const auto dir = std::filesystem::path(kestrel_test::BinaryDir()) / "driving-screen-data" / "fixed-frame-time";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto timings = dir / "timings.json";
    const std::string output = kestrel_test::RunDrawnProgram("--scene FreeFlight --frames 30 --frame-time 0.05 --seed 1 --window 320x240 --data-dir " +
                                                                 (dir / "data").string() + " --timings " + timings.string(),
                                                             dir / "output.txt");
    ASSERT_TRUE(output.empty()) << output;
    std::ifstream in(timings);
    const nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(t.is_object()) << timings;
    EXPECT_EQ(t.value("frames", 0), 30);
    EXPECT_NEAR(t.value("game_seconds", 0.0), 30 * 0.05, 1e-3) << "every frame one fixed step";
}

}  // namespace

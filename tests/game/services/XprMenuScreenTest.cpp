// End to end with the program: the menu drawn offscreen while a loopback HTTPS server serves
// the feed and its banner pictures; the banner shows at the bottom left. A second start with
// the server gone shows the cached banner again. The PNGs are kept for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Texture.h"
#include "tests/game/services/XprWorld.h"
#include "tests/support/DrawnProgram.h"
#include "tests/support/TestPaths.h"

namespace {

// A portrait banner: a warm field with a dark band and light stripes, easy to find and to see.
std::string BannerPng(talon::Color32 field) {
    talon::Image image(175, 280, field);
    for (int y = 0; y < 280; ++y)
        for (int x = 0; x < 175; ++x) {
            if (y > 200 && y < 250) image.set(x, y, {30, 30, 40, 255});
            else if ((x + y) % 40 < 6) image.set(x, y, {250, 240, 210, 255});
        }
    auto path = std::filesystem::temp_directory_path() / ("kestrel-banner-" + std::to_string(field.g) + ".png");
    talon::SavePng(image, path.string());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// The share of a box (top-left pixels) that has the banner's hue: the menu's backdrop is laid
// over screen pictures, so the colours come out dimmer than served.
double BannerShare(const talon::Image& image, int x0, int x1, int y0, int y1) {
    int total = 0, hits = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            auto c = image.at(x, y);
            ++total;
            bool warm = c.r > 90 && c.r > c.g + 30 && c.g > c.b + 20;
            bool teal = c.g > c.r + 50 && c.b > c.r + 40;
            hits += warm || teal;
        }
    return total ? double(hits) / total : 0.0;
}

class XprMenuScreen : public xpr_test::XprWorld {
protected:
    // Empty when the program drew the picture, else its exit status and output.
    std::string Shoot(const std::filesystem::path& png) {
        std::filesystem::create_directories(png.parent_path());
        return kestrel_test::RunDrawnProgram("--scene Menu --seconds 8 --seed 1 --window 800x480 --data-dir " + dataDir.string() +
                                                 " --xpr-host " + server.Url("") + " --https-ca " + server.caFile() +
                                                 " --screenshot " + png.string(),
                                             scratch / "run.log");
    }
};

const talon::Color32 kOrange{240, 140, 20, 255}, kTeal{20, 170, 160, 255};

}  // namespace

TEST_F(XprMenuScreen, TheMenuShowsTheDownloadedBannerAndAfterARestartTheCachedOne) {
    talon::PlayerPrefs::CloseWithoutSaving();  // the program opens the store itself
    ServeFeed(xpr_test::Advert("1a", "com.brindle.truck", "truck.png") + "," + xpr_test::Advert("1b", "com.brindle.boat", "boat.png") +
              "," + xpr_test::Advert("2a", "com.brindle.truck", "wide.png"));
    server.Serve("/uploads/adverts/truck.png", BannerPng(kOrange));
    server.Serve("/uploads/adverts/boat.png", BannerPng(kTeal));
    server.Serve("/uploads/adverts/wide.png", BannerPng(kTeal));
    const auto dir = std::filesystem::path(kestrel_test::BinaryDir()) / "screenshots";

    ASSERT_EQ(Shoot(dir / "menu-banner.png"), "");
    talon::Image shot;
    ASSERT_TRUE(talon::LoadPng((dir / "menu-banner.png").string(), shot));
    // The banner's field fills most of its rectangle (bottom-left 175 x 280; the picture's top rows).
    EXPECT_GT(BannerShare(shot, 10, 165, 480 - 270, 480 - 100), 0.5) << "a downloaded banner at the bottom left";
    EXPECT_LT(BannerShare(shot, 180, 330, 210, 380), 0.2) << "and not beside it";
    EXPECT_EQ(server.Hits("/ad/1.json"), 1);

    server.Stop();
    ASSERT_EQ(Shoot(dir / "menu-banner-cached.png"), "");
    ASSERT_TRUE(talon::LoadPng((dir / "menu-banner-cached.png").string(), shot));
    EXPECT_GT(BannerShare(shot, 10, 165, 480 - 270, 480 - 100), 0.5) << "the cached banner with the server down";
}

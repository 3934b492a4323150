// The panel's and the map's shipped pictures: each one reads, and the fuel gauge's window
// lies exactly where the panel draws its fill, so the fill shows through it and nowhere else.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture.h"
#include "game/vehicle/ToolBoard.h"
#include "engine/core/SourceTree.h"

namespace {

struct PictureCase {
    const char* name;
    int width, height;
};

class PanelPictureFiles : public ::testing::TestWithParam<PictureCase> {};

talon::Image Load(const std::string& name) {
    talon::Image image;
    EXPECT_TRUE(talon::LoadPng(std::string(talon::SourceAssetsDir()) + "/resources/panel/" + name + ".png", image)) << name;
    return image;
}

TEST_P(PanelPictureFiles, ReadAtTheirDrawnSize) {
    const talon::Image image = Load(GetParam().name);
    EXPECT_EQ(image.width, GetParam().width);
    EXPECT_EQ(image.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Panel, PanelPictureFiles,
                         ::testing::Values(PictureCase{"SpeedTxt", 256, 50}, PictureCase{"DistTxt", 256, 50},
                                           PictureCase{"JaugeWater", 256, 50}, PictureCase{"JaugeFill", 64, 32},
                                           PictureCase{"MapFrame", 256, 256}, PictureCase{"MapPlayer", 64, 64},
                                           PictureCase{"MapLevel", 64, 64}, PictureCase{"StarOn", 32, 32},
                                           PictureCase{"StarOff", 32, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelPictures, TheGaugeWindowMatchesTheFillEnds) {
    const talon::Image frame = Load("JaugeWater");
    ASSERT_EQ(frame.width, 256);
    // Measured on the panel's own layout at a width ratio of 1: the fill's ends in picture pixels.
    ToolBoard board;
    board.LayOut();
    const float scale = 256.0f / board.rectTexture.width;
    const int start = static_cast<int>(board.fillwaterMin * scale), end = static_cast<int>(board.fillwaterMax * scale);
    const int middle = frame.height / 2;
    for (int x = start + 2; x < end - 2; ++x) EXPECT_EQ(frame.at(x, middle).a, 0) << "window at " << x;
    EXPECT_GT(frame.at(start - 3, middle).a, 200) << "frame before the window";
    EXPECT_GT(frame.at(end + 3, middle).a, 200) << "frame after the window";
    // The fill is as tall as the frame: nothing of it may show above or below the window.
    for (int x = start; x < end; ++x)
        for (int y : {0, 1, 2, frame.height - 3, frame.height - 2, frame.height - 1})
            ASSERT_EQ(frame.at(x, y).a, 255) << "fill would show at " << x << "," << y;
}

TEST(PanelPictures, TheMapFrameLeavesTheMapVisible) {
    const talon::Image frame = Load("MapFrame");
    EXPECT_EQ(frame.at(128, 128).a, 0);
    EXPECT_EQ(frame.at(40, 128).a, 0);
    EXPECT_GT(frame.at(3, 128).a, 200);
}

}  // namespace

// Screen classification and the fictitious screen, on the screens the layouts care about.
#include <gtest/gtest.h>

#include "game/core/Config.h"
#include "game/core/ScreenClass.h"

namespace {

// Checks how a screen's pixel size and density become the layout flags, the fictitious screen and
// its ratios. Each table row goes through ClassifyScreen, which returns a plain result, and the
// test compares every part of it with the row. Two further tests cover sizes without an area and
// the separate ApplyScreenClass step, which copies a result into the shared static Config. Config
// therefore has to be reset around that last test.
struct ScreenCase {
    const char* name;
    int width, height;
    // Pixels per inch; 0 is a screen that reports no density. The rows' sizes in inches are the
    // longer side over this value: 1600 / 400 = 4, still a small tablet, and 1280 / 330 = 3.9, no
    // tablet.
    float dpi;
    bool editorOnWindows;
    // No row sets more than one of the three flags, and a row may set none, as 1024x600 at 160 dpi
    // does.
    bool tablette, miniTablette, mini;
    // Up to an aspect of 1.82 in these rows the width stays 800 and the height follows: 800 / 1.82
    // = 439.56. At 2.0 the height stays 480 instead and the width becomes 480 * 2 = 960. The ratio
    // is real pixels over fictitious ones, 2160 / 960 = 2.25.
    float fictifWidth, fictifHeight, ratio;
};

// clang-format off
const ScreenCase kScreens[] = {
//   name                      W     H     dpi   editor  Tab    MiniTab Mini   FictifW FictifH ratio
    {"full_hd_4_4in",          1920, 1080, 440,  false,  false, true,   false, 800,    450,    2.4f},
    {"full_hd_3_8in",          1920, 1080, 500,  false,  false, false,  false, 800,    450,    2.4f},
    {"aspect_1_82_keeps_width",1820, 1000, 500,  false,  false, false,  false, 800,    439.56044f, 2.275f},
    {"wide_phone_small_tablet",2160, 1080, 400,  false,  false, true,   false, 960,    480,    2.25f},
    {"portrait_is_landscaped", 1080, 2160, 400,  false,  false, true,   false, 960,    480,    2.25f},
    {"no_density_no_tablet",   1280, 800,  0,    false,  false, false,  false, 800,    500,    1.6f},
    {"big_tablet",             2048, 1536, 264,  false,  true,  false,  false, 800,    600,    2.56f},
    {"tablet_at_exactly_4in",  1600, 1000, 400,  false,  false, true,   false, 800,    500,    2.0f},
    {"just_over_5_5in",        1280, 720,  232,  false,  true,  false,  false, 800,    450,    1.6f},
    {"too_dense_for_a_tablet", 1280, 720,  330,  false,  false, false,  false, 800,    450,    1.6f},
    {"just_below_700_is_mini", 699,  393,  200,  false,  false, false,  true,  800,    449.78543f, 0.87375f},
    {"700_is_not_mini",        700,  420,  200,  false,  false, false,  false, 800,    480,    0.875f},
    {"mid_size_gets_no_flag",  1024, 600,  160,  false,  false, false,  false, 800,    468.75f,1.28f},
    {"windows_editor_149dpi",  1920, 1080, 0,    true,   true,  false,  false, 800,    450,    2.4f},
    {"reference_screen",       800,  480,  160,  false,  false, false,  false, 800,    480,    1.0f},
};
// clang-format on

class ScreenClassTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenClassTest, ClassifiesAndSizesTheFictitiousScreen) {
    const ScreenCase& c = GetParam();
    const ScreenClass s = ClassifyScreen(c.width, c.height, c.dpi, c.editorOnWindows);

    EXPECT_EQ(s.Tablette, c.tablette);
    EXPECT_EQ(s.MiniTablette, c.miniTablette);
    EXPECT_EQ(s.Mini, c.mini);
    EXPECT_FLOAT_EQ(s.FictifWidth, c.fictifWidth);
    EXPECT_FLOAT_EQ(s.FictifHeight, c.fictifHeight);
    // The fictitious screen keeps the real aspect, so one ratio serves both axes.
    EXPECT_FLOAT_EQ(s.WidthRatio, c.ratio);
    EXPECT_FLOAT_EQ(s.HeightRatio, c.ratio);
    // Measured against a fixed 480 rather than the fictitious height, so it can differ from
    // HeightRatio: 1920x1080 gives 1080 / 480 = 2.25 here and 1080 / 450 = 2.4 there. The shorter
    // side is used because a portrait size is turned to landscape.
    EXPECT_FLOAT_EQ(s.HeightRealRatio, std::min(c.width, c.height) / 480.0f);
    // In the Windows editor 149 replaces the density passed in, which is why the editor row can
    // pass 0 and still be a tablet.
    EXPECT_FLOAT_EQ(s.screenDPI, c.editorOnWindows ? 149.0f : c.dpi);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenClassTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenClass, ScreenWithoutAreaKeepsTheReferenceScreen) {
    // One side of zero or below is enough to have no area. Dividing by such a side would give
    // useless ratios, so the 800x480 reference and ratios of 1 are expected.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{1920, 0}, std::pair{-5, 1080}}) {
        const ScreenClass s = ClassifyScreen(w, h, 400);
        EXPECT_EQ(s.FictifWidth, 800.0f) << w << "x" << h;
        EXPECT_EQ(s.FictifHeight, 480.0f) << w << "x" << h;
        EXPECT_EQ(s.WidthRatio, 1.0f) << w << "x" << h;
        EXPECT_EQ(s.HeightRatio, 1.0f) << w << "x" << h;
    }
}

TEST(ScreenClass, ApplyWritesEveryFieldIntoConfig) {
    // Config is static and shared by the tests in this program, so the fields start from known
    // defaults here and are put back at the end.
    Config::ResetToDefaults();
    // These values differ from the reference screen's 800 and 1, so a field that was not copied
    // would show.
    ApplyScreenClass(ClassifyScreen(2160, 1080, 400));

    EXPECT_FALSE(Config::Tablette);
    EXPECT_TRUE(Config::MiniTablette);
    EXPECT_FALSE(Config::Mini);
    EXPECT_EQ(Config::screenDPI, 400.0f);
    EXPECT_FLOAT_EQ(Config::FictifWidth, 960.0f);
    EXPECT_FLOAT_EQ(Config::FictifHeight, 480.0f);
    EXPECT_FLOAT_EQ(Config::WidthRatio, 2.25f);
    EXPECT_FLOAT_EQ(Config::HeightRatio, 2.25f);
    EXPECT_FLOAT_EQ(Config::HeightRealRatio, 2.25f);
    Config::ResetToDefaults();
}

}  // namespace

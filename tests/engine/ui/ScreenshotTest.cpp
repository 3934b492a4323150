// The UI showcase (every MainGui style, a turned picture, a dialog panel with a filled bar,
// a slider and a toggle) drawn through the software rasteriser, written as PNGs under the
// build folder for people to look at, and checked by simple image statistics.
#include <cmath>
#include <filesystem>

#include "SoftRaster.h"
#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkinPreview.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TestPaths.h"

namespace uitest {
namespace {

using talon::Color32;
using talon::Rect;
using talon::Vector2;

constexpr Color32 kSky{92, 140, 196, 255};
constexpr Color32 kGreen{30, 200, 80, 255};
constexpr uint64_t kPictureId = 900;

struct ScreenSize {
    int width, height;
};

class ShowcaseScreen : public UiTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        talon::Screen::width = GetParam().width;
        talon::Screen::height = GetParam().height;
    }
};

Rect Inset(const Rect& r, float by) { return Rect(r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by); }

TEST_P(ShowcaseScreen, ReadsAsDesigned) {
    const int W = GetParam().width, H = GetParam().height;
    talon::GameObject* showcase = talon::Resources::Instantiate("ui/Showcase");
    ASSERT_TRUE(showcase);
    auto* preview = showcase->GetComponent<talon::ui::SkinPreview>();
    preview->picture = talon::TextureRef{kPictureId, 64, 32, "test/picture"};
    Frame();

    SoftRaster raster(W, H, kSky);
    raster.AddTexture(kPictureId, SolidPicture(64, 32, kGreen));
    raster.Draw(*ui->drawData());
    const auto dir = std::filesystem::path(kestrel_test::BinaryDir()) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(raster.SavePng((dir / ("ui_showcase_" + std::to_string(W) + "x" + std::to_string(H) + ".png")).string()));

    EXPECT_GT(raster.Coverage(0, 0, W, H), 0.12f) << "not blank";
    // The style column: bright text on dark outlines.
    const int column = static_cast<int>(W * 0.3f);
    EXPECT_GT(raster.Fraction(0, 0, column, H, {255, 255, 255, 255}, 40), 0.01f);
    EXPECT_GT(raster.Fraction(0, 0, column, H, {0, 0, 0, 255}, 60), 0.01f);

    // The filled bar: orange over its first 60 %, none past it.
    const Rect fill = talon::GameObject::Find("UiShowcase/Panel/FuelTrack/Fill")->GetComponent<talon::ui::Image>()->ScreenRect();
    const Color32 orange{255, 140, 26, 255};
    EXPECT_GT(raster.Fraction(fill.x + 2, fill.y + 2, fill.x + fill.width * 0.55f, fill.yMax() - 2, orange, 12), 0.95f);
    EXPECT_LT(raster.Fraction(fill.x + fill.width * 0.65f, fill.y, fill.xMax(), fill.yMax(), orange, 40), 0.01f);

    // The slider at one half: the handle (white) in the middle, blue fill on its left only.
    auto* slider = talon::GameObject::Find("UiShowcase/Panel/Quality")->GetComponent<talon::ui::Slider>();
    const Rect s = slider->ScreenRect();
    const Color32 handle = raster.at(static_cast<int>(s.center().x), static_cast<int>(s.center().y));
    EXPECT_GT(handle.r, 240);
    EXPECT_GT(handle.b, 240);
    const Color32 blue = slider->fillColor.ToBytes();
    EXPECT_GT(raster.Fraction(s.x + s.width * 0.15f, s.center().y - 1, s.x + s.width * 0.35f, s.center().y + 1, blue, 12), 0.9f);
    EXPECT_LT(raster.Fraction(s.x + s.width * 0.65f, s.y, s.xMax(), s.yMax(), blue, 30), 0.01f);

    // The toggle is on: its tick shows inside the box.
    auto* toggle = talon::GameObject::Find("UiShowcase/Panel/Sound")->GetComponent<talon::ui::Toggle>();
    const Rect t = toggle->ScreenRect();
    EXPECT_GT(raster.Fraction(t.x, t.y, t.xMax(), t.yMax(), toggle->checkColor.ToBytes(), 30), 0.04f);

    // The picture turned 30° about its centre: green at the centre and at a point only the
    // turned picture covers; not at the unturned picture's corner.
    const float k = W / 800.0f;
    const Rect picture(560 * k, 360 * k, 120 * k, 60 * k);
    const Vector2 c = picture.center();
    auto greenAt = [&](Vector2 local) {
        const float a = 30.0f * 3.14159265f / 180.0f;
        const Vector2 p{c.x + local.x * std::cos(a) - local.y * std::sin(a), c.y + local.x * std::sin(a) + local.y * std::cos(a)};
        const Color32 px = raster.at(static_cast<int>(p.x), static_cast<int>(p.y));
        return std::abs(px.r - kGreen.r) < 8 && std::abs(px.g - kGreen.g) < 8 && std::abs(px.b - kGreen.b) < 8;
    };
    EXPECT_TRUE(greenAt({0, 0}));
    EXPECT_TRUE(greenAt({55 * k, 25 * k}));
    const Rect corner = Inset(Rect(picture.x, picture.y, 6 * k, 6 * k), 1);
    EXPECT_LT(raster.Fraction(corner.x, corner.y, corner.xMax(), corner.yMax(), kGreen, 8), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ui, ShowcaseScreen, ::testing::Values(ScreenSize{800, 480}, ScreenSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace uitest

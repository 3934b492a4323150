/*
 * Renders test scenes offscreen through the GL backend and turns the pixels into numbers that
 * tests can compare. SetUp starts from a clean engine and installs the render system, Frame
 * advances the engine one step and reads the picture back, and Measure and ShareNear summarise a
 * region of it. Regions are fractions of the picture, so they don't depend on its size.
 */
#include "RenderFixture.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/SourceTree.h"
#include "tests/support/TestPaths.h"

namespace rendertest {

Stats Measure(const talon::Image& image, Region region) {
    // The end column and row are left out, so touching regions share no pixels: 0.25 to 0.5 of a
    // width of 200 covers columns 50 to 99.
    int x0 = static_cast<int>(region.x0 * image.width), x1 = static_cast<int>(region.x1 * image.width);
    int y0 = static_cast<int>(region.y0 * image.height), y1 = static_cast<int>(region.y1 * image.height);
    double r = 0, g = 0, b = 0;
    int n = 0;
    std::set<int> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            talon::Color32 c = image.at(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
            // Keeps the top four bits of each channel, so slight noise rarely adds a tone: (200,
            // 100, 50) becomes 12, 6, 3.
            colours.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
        }
    Stats s;
    // An empty region leaves the mean at its default instead of dividing by zero.
    if (n) s.mean = talon::Color(static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255), 1);
    s.distinctColors = static_cast<int>(colours.size());
    return s;
}

float ShareNear(const talon::Image& image, Region region, const talon::Color& color, float tolerance) {
    return ShareWhere(image, region, [&](float r, float g, float b) {
        return std::fabs(r - color.r) <= tolerance && std::fabs(g - color.g) <= tolerance && std::fabs(b - color.b) <= tolerance;
    });
}

std::string ScreenshotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(kestrel_test::BinaryDir()) / "screenshots" / "render";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

void OffscreenRender::SetUp() {
    talon::Engine::Get().Reset();
    talon::RenderSettings::Reset();
    talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
    // Skipping here also skips the test body, so system_ is never used without a backend.
    if (!talon::OffscreenContext::Shared()) {
        GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    auto backend = talon::CreateGlBackend();
    ASSERT_NE(backend, nullptr) << "the GL backend did not start";
    system_ = talon::RenderSystem::Install(std::move(backend));
    system_->SetTargetSize(kWidth, kHeight);
}

void OffscreenRender::TearDown() {
    talon::Engine::Get().Reset();  // drops the render system while the context is current
    talon::RenderSettings::Reset();
}

talon::Image OffscreenRender::Frame(const std::string& name) {
    // Each call moves game time on by a sixtieth of a second, so two frames of a moving scene
    // differ.
    talon::Engine::Get().Frame(1.0f / 60.0f);
    talon::Image image;
    EXPECT_TRUE(system_->ReadPixels(image));
    if (!name.empty()) {
        EXPECT_TRUE(talon::SavePng(image, ScreenshotPath(name)));
    }
    return image;
}

}  // namespace rendertest

// Mesa's software driver keeps allocations it never frees (compiled shader variants among
// them); they are the driver's, not the renderer's, so the leak check leaves them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }

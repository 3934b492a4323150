// Shared set-up of the render tests: an offscreen GL context with the render system at a
// small size, image statistics to check screenshots by, and where the PNGs go.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace rendertest {

struct Region {
    float x0, y0, x1, y1;  // fractions of the picture, origin top-left
};

struct Stats {
    talon::Color mean;
    int distinctColors = 0;  // coarse (4 bits a channel)
};

Stats Measure(const talon::Image& image, Region region = {0, 0, 1, 1});
// Share of the pixels in the region within `tolerance` (0..1 per channel) of `color`.
float ShareNear(const talon::Image& image, Region region, const talon::Color& color, float tolerance);
// Share of the pixels where `test(r, g, b)` holds (channels 0..1).
template <class Test>
float ShareWhere(const talon::Image& image, Region region, Test test);
std::string ScreenshotPath(const std::string& name);

// Frames through the engine with a GL render system on an offscreen context.
class OffscreenRender : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    void SetUp() override;
    void TearDown() override;
    // Runs one engine frame and reads it back; also writes <name>.png under the build folder.
    talon::Image Frame(const std::string& name = "");

    talon::RenderSystem* system_ = nullptr;
};

template <class Test>
float ShareWhere(const talon::Image& image, Region region, Test test) {
    int x0 = static_cast<int>(region.x0 * image.width), x1 = static_cast<int>(region.x1 * image.width);
    int y0 = static_cast<int>(region.y0 * image.height), y1 = static_cast<int>(region.y1 * image.height);
    int hits = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            talon::Color32 c = image.at(x, y);
            hits += test(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f) ? 1 : 0;
            ++total;
        }
    return total ? static_cast<float>(hits) / total : 0.0f;
}

}  // namespace rendertest

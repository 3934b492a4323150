#include "game/core/ScreenClass.h"

#include <algorithm>

#include "game/core/Config.h"

namespace {

constexpr float kReferenceWidth = 800.0f;
constexpr float kReferenceHeight = 480.0f;
// Wider than this and the reference height is kept, so very long phones get extra width
// instead of a squashed height.
constexpr float kWideAspect = 1.82f;
constexpr float kEditorDpi = 149.0f;
constexpr int kTabletMinPixels = 1280;
constexpr int kMiniMaxPixels = 700;  // exclusive
constexpr float kTabletMinInches = 5.5f;      // exclusive
constexpr float kMiniTabletMinInches = 4.0f;  // inclusive

}  // namespace

ScreenClass ClassifyScreen(int widthPx, int heightPx, float dpi, bool editorOnWindows) {
    const int longSide = std::max(widthPx, heightPx);
    const int shortSide = std::min(widthPx, heightPx);

    ScreenClass screen;
    screen.screenDPI = editorOnWindows ? kEditorDpi : dpi;

    if (longSide >= kTabletMinPixels && screen.screenDPI != 0.0f) {
        const float inches = static_cast<float>(longSide) / screen.screenDPI;
        if (inches > kTabletMinInches) {
            screen.Tablette = true;
        } else if (inches >= kMiniTabletMinInches) {
            screen.MiniTablette = true;
        }
    }
    if (longSide < kMiniMaxPixels) screen.Mini = true;

    // A window with no area (minimised at start, a headless run without a size) would divide
    // by zero below and poison every layout with infinities; keep the reference screen.
    if (shortSide <= 0) return screen;

    const float w = static_cast<float>(longSide);
    const float h = static_cast<float>(shortSide);
    if (w / h > kWideAspect) {
        screen.FictifHeight = kReferenceHeight;
        screen.FictifWidth = kReferenceHeight * w / h;
    } else {
        screen.FictifWidth = kReferenceWidth;
        screen.FictifHeight = kReferenceWidth * h / w;
    }
    screen.WidthRatio = w / screen.FictifWidth;
    screen.HeightRatio = h / screen.FictifHeight;
    screen.HeightRealRatio = h / kReferenceHeight;
    return screen;
}

void ApplyScreenClass(const ScreenClass& screen) {
    Config::Tablette = screen.Tablette;
    Config::MiniTablette = screen.MiniTablette;
    Config::Mini = screen.Mini;
    Config::screenDPI = screen.screenDPI;
    Config::FictifWidth = screen.FictifWidth;
    Config::FictifHeight = screen.FictifHeight;
    Config::WidthRatio = screen.WidthRatio;
    Config::HeightRatio = screen.HeightRatio;
    Config::HeightRealRatio = screen.HeightRealRatio;
}

// A picture straight on the screen in pixels from the bottom-left (the touches' space): an
// anchor from the object's position in screen fractions plus `pixelInset`; tinted, drawn
// under the canvases, reporting released taps. Left/bottom edges are in, right/top are not.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiTypes.h"

namespace talon::ui {
class Painter;
}

namespace talon {

class ScreenTexture : public Component {
public:
    TextureRef texture;
    Color color = Color::white;
    Rect pixelInset;            // pixels, origin bottom-left, from the anchor
    ui::UiEvent<> onTapReleased;  // a press that began on it ended on it

    // The rectangle on the current screen (pixels, origin bottom-left).
    Rect GetScreenRect() const;
    bool HitTest(const Vector2& screenBottomLeft) const { return GetScreenRect().Contains(screenBottomLeft); }

    void Paint(ui::Painter& painter) const;

    // Every active screen texture in drawing order: by the object's z (higher on top), then
    // the order they were created.
    static std::vector<ScreenTexture*> InDrawingOrder();
};

namespace ui {

// Taps on screen textures: the topmost one under a pointer when it goes down is tapped when
// that pointer is released over it.
class ScreenTextureInput {
public:
    void Process(const PointerFrame& frame);
    void Reset() { presses_.clear(); }

private:
    std::unordered_map<int, Ref<ScreenTexture>> presses_;
};

}  // namespace ui
}  // namespace talon

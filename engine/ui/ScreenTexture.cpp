/*
 * Places pictures on the screen from their object's position, draws them, and turns pointer events
 * into taps on them. Drawing order and hit order come from the same sorted list, which the input
 * walks backwards so that the picture on top wins.
 */
#include "engine/ui/ScreenTexture.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/Painter.h"

namespace talon {

TALON_REGISTER(ScreenTexture, TypeBuilder<ScreenTexture>("ScreenTexture")
                                  .field("texture", &ScreenTexture::texture)
                                  .field("color", &ScreenTexture::color)
                                  .field("pixelInset", &ScreenTexture::pixelInset)
                                  .field("onTapReleased", &ScreenTexture::onTapReleased));

Rect ScreenTexture::GetScreenRect() const {
    // On a screen 800 wide, a position x of 0.5 with an inset x of -50 puts the left edge at 350.
    const Vector3 anchor = transform()->position();
    return Rect(anchor.x * static_cast<float>(Screen::width) + pixelInset.x,
                anchor.y * static_cast<float>(Screen::height) + pixelInset.y, pixelInset.width, pixelInset.height);
}

void ScreenTexture::Paint(ui::Painter& painter) const {
    const Rect r = GetScreenRect();
    // The rectangle is already in screen pixels, so any transform left on the painter must be
    // cleared; it is not restored afterwards.
    painter.transform = ui::Affine2{};
    // Bottom-left rectangle to the top-left space the draw lists use.
    painter.Image(Rect(r.x, static_cast<float>(Screen::height) - r.yMax(), r.width, r.height), texture,
                  Rect(0.0f, 0.0f, 1.0f, 1.0f), color);
}

std::vector<ScreenTexture*> ScreenTexture::InDrawingOrder() {
    std::vector<ScreenTexture*> out;
    for (ScreenTexture* t : Engine::Get().scene().FindObjectsOfType<ScreenTexture>())
        if (t->isActiveAndEnabled()) out.push_back(t);
    // The sort must be stable, since textures with equal z keep the order in which they were
    // found.
    std::stable_sort(out.begin(), out.end(), [](ScreenTexture* a, ScreenTexture* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    return out;
}

namespace ui {

void ScreenTextureInput::Process(const PointerFrame& frame) {
    auto topmostAt = [](const Vector2& p) -> ScreenTexture* {
        auto all = ScreenTexture::InDrawingOrder();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->HitTest(p)) return *it;
        return nullptr;
    };
    for (const PointerEvent& ev : frame) {
        if (ev.phase == PointerPhase::Began) {
            // A new press drops whatever an earlier one with this id left behind, even when it
            // hits no texture.
            presses_.erase(ev.id);
            if (ScreenTexture* t = topmostAt(ev.position)) presses_[ev.id] = t;
        } else if (ev.phase == PointerPhase::Ended || ev.phase == PointerPhase::Canceled) {
            auto it = presses_.find(ev.id);
            if (it == presses_.end()) continue;
            Ref<ScreenTexture> pressed = it->second;
            // The entry goes before the handler runs, so a handler that calls Reset cannot disturb
            // an iterator still in use.
            presses_.erase(it);
            ScreenTexture* t = pressed.get();
            // The release searches again, so a texture that has since been covered, disabled or
            // moved away gets no tap. A cancelled pointer only forgets its press.
            if (t && ev.phase == PointerPhase::Ended && t->isActiveAndEnabled() && topmostAt(ev.position) == t)
                t->onTapReleased.Invoke(t->gameObject());
        }
    }
}

}  // namespace ui
}  // namespace talon

/*
 * Runs immediate-mode controls against one shared pass state, one current event and the GUI
 * statics for colour, matrix and enabled. Drawing calls go through drawingPainter, which yields a
 * painter only during a repaint, so the same OnGUI code can run for pointer events without
 * painting. Buttons also take an id from the pass and keep the press in GUIUtility::hotControl
 * between events. The text and picture overloads build a GUIContent, pick a style and end in the
 * one full version of Label, Box or Button.
 */
#include "engine/ui/GUI.h"

#include "engine/ui/Affine2.h"
#include "engine/ui/GuiPassState.h"
#include "engine/ui/Painter.h"

namespace talon {
namespace {

using ui::Affine2;

// Copies GUI::matrix into the painter on every call, so a matrix changed between two controls
// applies to the second. Ask for the painter again for each control instead of keeping it.
ui::Painter* drawingPainter() {
    ui::Painter* painter = ui::CurrentGuiPass().painter;
    if (!painter || Event::current().type != EventType::Repaint) return nullptr;
    painter->transform = Affine2::FromMatrix(GUI::matrix);
    return painter;
}

// Disabled controls keep their layout but fade.
Color faded(const Color& c) { return GUI::enabled ? c : Color(c.r, c.g, c.b, c.a * 0.5f); }
// The tints multiply, then fade: with white colours a disabled control draws at alpha 0.5.
Color backgroundTint() { return faded(GUI::color * GUI::backgroundColor); }
Color contentTint() { return faded(GUI::color * GUI::contentColor); }

GUIContent textContent(std::string_view text) { return GUIContent(std::string(text)); }

}  // namespace

bool GUI::IsDrawing() { return ui::CurrentGuiPass().painter != nullptr && Event::current().type == EventType::Repaint; }

ui::GuiPassState& ui::CurrentGuiPass() {
    static GuiPassState state;
    return state;
}

Event& Event::current() {
    static Event event;
    return event;
}

// Worked out on each call, so the answer follows changes to GUI::matrix within one OnGUI.
Vector2 Event::mousePosition() const { return GUIUtility::ScreenToGUIPoint(screenPosition); }

// ---- passive controls ------------------------------------------------------------------

void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    // Labels take no control id, so showing or hiding one leaves the ids of later buttons
    // unchanged.
    if (ui::Painter* painter = drawingPainter())
        style.Draw(*painter, position, content, false, false, backgroundTint(), contentTint());
}
void GUI::Label(const Rect& position, std::string_view text) { Label(position, textContent(text), currentSkin().label()); }
void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    Label(position, textContent(text), style);
}
void GUI::Label(const Rect& position, std::string_view text, std::string_view styleName) {
    Label(position, textContent(text), currentSkin().GetStyle(styleName));
}
void GUI::Label(const Rect& position, const TextureRef& image) { Label(position, GUIContent(image), currentSkin().label()); }

void GUI::Box(const Rect& position, const GUIContent& content, const GUIStyle& style) { Label(position, content, style); }
void GUI::Box(const Rect& position, std::string_view text) { Box(position, textContent(text), currentSkin().box()); }
void GUI::Box(const Rect& position, std::string_view text, const GUIStyle& style) {
    Box(position, textContent(text), style);
}
void GUI::Box(const Rect& position, std::string_view text, std::string_view styleName) {
    Box(position, textContent(text), currentSkin().GetStyle(styleName));
}

// ---- buttons -----------------------------------------------------------------------------

bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    // Taken before the event type is looked at, because every call must count: skipping it for
    // some events would shift the ids of later buttons between press and release.
    const int id = GUIUtility::GetControlID();
    Event& event = Event::current();
    const bool inside = event.hasPointer && position.Contains(event.mousePosition());
    switch (event.type) {
        case EventType::MouseDown:
            // A disabled button leaves the press unused, so controls called after it can still
            // take it.
            if (enabled && inside) {
                GUIUtility::hotControl = id;
                event.Use();
            }
            return false;
        case EventType::MouseUp:
            // Only the button that took the press may end it. It lets go even when the pointer is
            // outside or the button has been disabled since, but then reports no click.
            if (GUIUtility::hotControl != id) return false;
            GUIUtility::hotControl = 0;
            event.Use();
            return enabled && inside;
        case EventType::MouseDrag:
            // The holder uses up drags even after the pointer has left its rectangle.
            if (GUIUtility::hotControl == id) event.Use();
            return false;
        case EventType::Repaint:
            if (ui::Painter* painter = drawingPainter()) {
                const int hot = GUIUtility::hotControl;
                // While another control holds the pointer, this one shows no hover.
                const bool hover = enabled && inside && (hot == 0 || hot == id);
                style.Draw(*painter, position, content, hover, hot == id && inside, backgroundTint(), contentTint());
            }
            return false;
        default:
            return false;
    }
}
bool GUI::Button(const Rect& position, std::string_view text) { return Button(position, textContent(text), currentSkin().button()); }
bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    return Button(position, textContent(text), style);
}
bool GUI::Button(const Rect& position, std::string_view text, std::string_view styleName) {
    return Button(position, textContent(text), currentSkin().GetStyle(styleName));
}
bool GUI::Button(const Rect& position, const TextureRef& image) { return Button(position, GUIContent(image), currentSkin().button()); }
bool GUI::Button(const Rect& position, const TextureRef& image, const GUIStyle& style) {
    return Button(position, GUIContent(image), style);
}

// ---- pictures ----------------------------------------------------------------------------

void GUI::DrawTexture(const Rect& position, const TextureRef& image, ScaleMode mode, bool, float imageAspect) {
    ui::Painter* painter = drawingPainter();
    if (!painter || !image.valid()) return;
    float aspect = imageAspect > 0.0f ? imageAspect
                   : image.height > 0 ? static_cast<float>(image.width) / static_cast<float>(image.height)
                                      : 1.0f;
    Rect area = position;
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    // A zero height would divide by zero, so the picture's own ratio stands in.
    const float rectAspect = position.height != 0.0f ? position.width / position.height : aspect;
    if (mode == ScaleMode::ScaleToFit) {
        // A square picture in a 200 × 100 area: 2 > 1, so it is drawn 100 wide and moved right by
        // 50.
        if (rectAspect > aspect) {
            area.width = position.height * aspect;
            area.x += (position.width - area.width) * 0.5f;
        } else {
            area.height = position.width / aspect;
            area.y += (position.height - area.height) * 0.5f;
        }
    } else if (mode == ScaleMode::ScaleAndCrop) {
        // The area stays whole and the picture is trimmed: a square one in 200 × 100 shows the
        // middle half of its height, from 0.25 to 0.75.
        if (rectAspect > aspect) {
            uv.height = aspect / rectAspect;
            uv.y = (1.0f - uv.height) * 0.5f;
        } else {
            uv.width = rectAspect / aspect;
            uv.x = (1.0f - uv.width) * 0.5f;
        }
    }
    painter->Image(area, image, uv, faded(color));
}

void GUI::DrawTextureWithTexCoords(const Rect& position, const TextureRef& image, const Rect& texCoords, bool) {
    ui::Painter* painter = drawingPainter();
    if (!painter || !image.valid()) return;
    // Bottom-left picture coordinates to the draw lists' top-left ones.
    Rect uv(texCoords.x, 1.0f - texCoords.yMax(), texCoords.width, texCoords.height);
    painter->Image(position, image, uv, faded(color));
}

// ---- utility -----------------------------------------------------------------------------

int GUIUtility::GetControlID() {
    auto& pass = ui::CurrentGuiPass();
    // Counting starts at 1, so with a base of 0 no control gets id 0, which hotControl uses for
    // none.
    return pass.controlIdBase + (++pass.controlCount);
}

void GUIUtility::RotateAroundPivot(float angle, const Vector2& pivot) {
    // Applied right to left: the pivot moves to the origin, the turn happens there, then it moves
    // back.
    Affine2 around = Affine2::Translation(pivot) * Affine2::Rotation(angle) * Affine2::Translation(-pivot);
    // Multiplied on the left, so it acts after the present matrix and the pivot is in screen
    // pixels. Under a matrix that doubles sizes, turning about GUI point (10, 10) takes the pivot
    // (20, 20).
    GUI::matrix = around.ToMatrix() * GUI::matrix;
}

void GUIUtility::ScaleAroundPivot(const Vector2& scale, const Vector2& pivot) {
    Affine2 around = Affine2::Translation(pivot) * Affine2::Scaling(scale) * Affine2::Translation(-pivot);
    GUI::matrix = around.ToMatrix() * GUI::matrix;
}

Vector2 GUIUtility::GUIToScreenPoint(const Vector2& guiPoint) { return Affine2::FromMatrix(GUI::matrix).Apply(guiPoint); }
Vector2 GUIUtility::ScreenToGUIPoint(const Vector2& screenPoint) {
    return Affine2::FromMatrix(GUI::matrix).Inverse().Apply(screenPoint);
}

}  // namespace talon

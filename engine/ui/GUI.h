// The immediate-mode GUI as components use it inside OnGUI: labels, buttons, boxes and
// pictures in pixels from the top-left, drawn with the current skin, colour and matrix. A
// button fires once, on a release over it of a press that began on it.
#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/UiTypes.h"

namespace talon {

enum class EventType { MouseDown, MouseUp, MouseDrag, Repaint, Layout, Used, Ignore };

// The event the current OnGUI call is handling. Each frame runs the GUI components once per
// pointer event and then once to draw (Repaint); a Layout run comes first when new GUI
// components appeared, so their depth is known before anything is drawn.
class Event {
public:
    static Event& current();

    EventType type = EventType::Ignore;
    int pointerId = -1;
    bool hasPointer = false;          // a pointer is over the screen (held, or a hovering mouse)
    Vector2 screenPosition{0.0f, 0.0f};  // pixels, top-left origin

    // The pointer in the current GUI space: GUI::matrix undone.
    Vector2 mousePosition() const;
    // Marks the event as handled: components at higher depths will not see it.
    void Use() { type = EventType::Used; }
};

class GUI {
public:
    // Per-call state: every OnGUI call starts with the default skin, white colours, the
    // identity matrix and its own depth as last set.
    static inline std::shared_ptr<GUISkin> skin;  // null: GUISkin::Default()
    static inline Color color = Color::white;     // tints everything drawn
    static inline Color backgroundColor = Color::white;
    static inline Color contentColor = Color::white;
    static inline Matrix4 matrix{1.0f};  // GUI space -> screen pixels
    // Lower depths draw on top of higher ones and see pointer events first.
    static inline int depth = 0;
    static inline bool enabled = true;  // false: controls are drawn faded and ignore the pointer

    // Whether this call draws: a repaint that someone will see (false in a headless run,
    // where work done only for the picture can be skipped).
    static bool IsDrawing();

    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    static void Label(const Rect& position, std::string_view text, std::string_view styleName);
    static void Label(const Rect& position, const TextureRef& image);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);

    static void Box(const Rect& position, std::string_view text);
    static void Box(const Rect& position, std::string_view text, const GUIStyle& style);
    static void Box(const Rect& position, std::string_view text, std::string_view styleName);
    static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);

    static bool Button(const Rect& position, std::string_view text);
    static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
    static bool Button(const Rect& position, std::string_view text, std::string_view styleName);
    static bool Button(const Rect& position, const TextureRef& image);
    static bool Button(const Rect& position, const TextureRef& image, const GUIStyle& style);
    static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);

    // Pictures are always alpha-blended; alphaBlend is accepted for familiarity only.
    static void DrawTexture(const Rect& position, const TextureRef& image, ScaleMode mode = ScaleMode::StretchToFill,
                            bool alphaBlend = true, float imageAspect = 0.0f);
    // texCoords: the part of the picture to show, normalised, origin at its bottom-left;
    // coordinates past 0..1 repeat or clamp as the renderer's sampler does.
    static void DrawTextureWithTexCoords(const Rect& position, const TextureRef& image, const Rect& texCoords,
                                         bool alphaBlend = true);

    static GUISkin& currentSkin() { return skin ? *skin : *GUISkin::Default(); }
};

class GUIUtility {
public:
    static inline int hotControl = 0;  // the control holding the pointer, 0 when none

    // Ids number the controls of one OnGUI call in order, so a control keeps its id from the
    // press to the release as long as the same controls are drawn.
    static int GetControlID();
    // GUI::matrix = rotate by `angle` degrees (clockwise on screen) about `pivot` · GUI::matrix.
    static void RotateAroundPivot(float angle, const Vector2& pivot);
    static void ScaleAroundPivot(const Vector2& scale, const Vector2& pivot);
    static Vector2 GUIToScreenPoint(const Vector2& guiPoint);
    static Vector2 ScreenToGUIPoint(const Vector2& screenPoint);
};

}  // namespace talon

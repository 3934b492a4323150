/*
 * Draws a sample of every style in a skin down one column, then one rotated picture or plate,
 * through the immediate GUI calls. All positions and sizes are multiplied by one scale, and the
 * shared matrix and colour are set back to neutral at the end because later GUI code reads the
 * same state.
 */
#include "engine/ui/SkinPreview.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/GUI.h"

namespace talon::ui {

TALON_REGISTER(SkinPreview, TypeBuilder<SkinPreview>("SkinPreview")
                                .field("skinName", &SkinPreview::skinName)
                                .field("origin", &SkinPreview::origin)
                                .field("scale", &SkinPreview::scale)
                                .field("picture", &SkinPreview::picture)
                                .field("pictureRect", &SkinPreview::pictureRect)
                                .field("pictureAngle", &SkinPreview::pictureAngle));

// A scale of zero or less selects the automatic one: a screen 1200 wide gives 1.5.
float SkinPreview::effectiveScale() const {
    return scale > 0.0f ? scale : static_cast<float>(Screen::width) / 800.0f;
}

void SkinPreview::OnGUI() {
    auto skin = skinName.empty() ? GUISkin::Default() : Resources::Load<GUISkin>(skinName);
    if (!skin) return;
    GUI::skin = skin;
    const float s = effectiveScale();
    float y = origin.y * s;
    float x = origin.x * s;
    for (const GUIStyle* shared : skin->styles()) {
        // A copy: the preview must not change the sizes the game set on the shared styles.
        GUIStyle style = *shared;
        // The font size is a whole number, so the scaled size is rounded; in the default rounding
        // mode halves go to the even side, and 15 × 1.5 = 22.5 becomes 22.
        style.fontSize = static_cast<int>(std::nearbyint(style.effectiveFontSize() * s));
        // Styles with a symbol are shown as a square button without text and skip the measuring
        // below.
        if (!style.symbol.empty()) {
            const float side = 60.0f * s;
            GUI::Button(Rect(x, y, side, side), "", style);
            y += side + 6.0f * s;
            continue;
        }
        const GUIContent content(style.name);
        const Vector2 size = style.CalcSize(content);
        GUI::Label(Rect(x, y, size.x + 10.0f * s, size.y + 4.0f * s), content, style);
        y += size.y + 8.0f * s;
    }

    const Rect r(pictureRect.x * s, pictureRect.y * s, pictureRect.width * s, pictureRect.height * s);
    // The pivot is the centre of the already scaled rectangle, so the picture turns in place.
    GUIUtility::RotateAroundPivot(pictureAngle, r.center());
    if (picture.valid()) {
        GUI::DrawTexture(r, picture);
    } else {
        GUI::color = Color(1.0f, 0.55f, 0.1f, 1.0f);
        GUIStyle plate("plate");
        plate.normal.backgroundColor = Color::white;
        GUI::Box(r, "", plate);
    }
    GUI::matrix = Matrix4(1.0f);
    GUI::color = Color::white;
}

}  // namespace talon::ui

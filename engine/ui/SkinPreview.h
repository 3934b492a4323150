// A developer's view of a skin: every style drawn with its own name, stacked from the
// top-left, at font sizes scaled like the game's (n × scale), plus a picture turned about
// its centre. Used by the UI showcase resource and the screenshot checks.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiTypes.h"

namespace talon::ui {

class SkinPreview : public Component {
public:
    std::string skinName;  // a skin resource; empty: the built-in skin
    Vector2 origin{10.0f, 10.0f};  // GUI pixels at scale 1
    float scale = 0.0f;            // pixels per reference unit; 0: the width ratio of the 800-wide screen
    TextureRef picture;            // none: a tinted plate stands in
    Rect pictureRect{600.0f, 300.0f, 120.0f, 60.0f};  // reference units
    float pictureAngle = 30.0f;

    void OnGUI() override;

private:
    float effectiveScale() const;
};

}  // namespace talon::ui

/*
 * Moves, stretches and colours a gauge bar from a single value, which is refreshed from speed at
 * the end of Update.
 */
#include "game/mission_types/checkpoint/valueProgress.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/mission_types/checkpoint/CourseRules.h"

void valueProgress::Update() {
    if (talon::Transform* b = bar.get()) {
        talon::Vector3 p = b->localPosition();
        // Shifting the bar along with the stretch keeps its left end in place. With coeficientPos
        // -0.5, maxo 0.5 and value 0.4, x becomes -0.3 and the x scale 0.4, so a centred bar one
        // unit wide spans -0.5 to -0.1.
        p.x = coeficientPos + maxo * value;
        b->setLocalPosition(p);
        talon::Vector3 s = b->localScale();
        s.x = value;
        b->setLocalScale(s);
    }
    if (talon::MeshRenderer* r = mesho.get())
        if (auto m = r->material()) m->color = CourseRules::GaugeColour(value, Green, Yellow, Red);
    // The bar shows last frame's request: the referee writes after this runs.
    value = std::clamp(speed, 0.0f, 1.0f);
}

// A value set from outside lasts for one Update before speed replaces it; set speed to move the
// gauge.
TALON_REGISTER(valueProgress, talon::TypeBuilder<valueProgress>("valueProgress")
                                  .field("bar", &valueProgress::bar)
                                  .field("value", &valueProgress::value)
                                  .field("coeficientPos", &valueProgress::coeficientPos)
                                  .field("maxo", &valueProgress::maxo)
                                  .field("Green", &valueProgress::Green)
                                  .field("Yellow", &valueProgress::Yellow)
                                  .field("Red", &valueProgress::Red)
                                  .field("mesho", &valueProgress::mesho)
                                  .field("speed", &valueProgress::speed));

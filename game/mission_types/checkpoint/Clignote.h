// A blinking warning light: alternates between its warning colour (1 s) and white
// (0.6 s) while warning. On a course's end gate it also tells the gate whether it may
// accept the player yet.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace talon {
class MeshRenderer;
}

class Clignote : public talon::Component {
public:
    bool isWarning = true;
    talon::Color colorWarn = talon::Color::red;
    talon::Ref<talon::MeshRenderer> allRenderer;
    bool trigger = false;  // blink phase: true while showing the warning colour

    void Warn1();
    void setWarning(bool iswarn);
    void changeColor(talon::Color color);

protected:
    void Start() override;
};

/*
 * Blinks a material between two colours through a method that schedules its own next call. Start
 * or setWarning sets it going, and each Warn1 flips the phase, paints it and books the next flip.
 * Clearing isWarning ends the chain.
 */
#include "game/mission_types/checkpoint/Clignote.h"

#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr float kWarnColourSeconds = 1.0f;
constexpr float kWhiteSeconds = 0.6f;
}  // namespace

void Clignote::Start() {
    trigger = false;
    allRenderer = GetComponent<talon::MeshRenderer>();
    if (isWarning) Warn1();
}

void Clignote::Warn1() {
    // A call booked before the warning was switched off ends here without booking another.
    if (!isWarning) return;
    trigger = !trigger;
    if (trigger) {
        changeColor(colorWarn);
        Invoke("Warn1", kWarnColourSeconds);
    } else {
        changeColor(talon::Color::white);
        Invoke("Warn1", kWhiteSeconds);
    }
}

void Clignote::setWarning(bool iswarn) {
    isWarning = iswarn;
    if (iswarn) {
        // Drops the flip already booked, so that switching on twice does not leave two chains
        // blinking at once.
        CancelInvoke();
        Warn1();
    } else {
        // No cancel is needed: the booked flip stops at the check in Warn1 and the light stays
        // white.
        changeColor(talon::Color::white);
    }
}

void Clignote::changeColor(talon::Color color) {
    // Setting up before the first frame (a referee arming the gate) may come first.
    if (!allRenderer) allRenderer = GetComponent<talon::MeshRenderer>();
    if (talon::MeshRenderer* r = allRenderer.get())
        if (auto m = r->material()) m->color = color;
}

TALON_REGISTER(Clignote, talon::TypeBuilder<Clignote>("Clignote")
                             .field("isWarning", &Clignote::isWarning)
                             .field("colorWarn", &Clignote::colorWarn)
                             .field("trigger", &Clignote::trigger)
                             .method("Warn1", &Clignote::Warn1)
                             .method("setWarning", &Clignote::setWarning)
                             .method("changeColor", &Clignote::changeColor));

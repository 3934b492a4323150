/*
 * Keeps the requested display mode in one function-local static and passes each new mode, once
 * limited, to the applier if one is set.
 */
#include "engine/core/Display.h"

#include <algorithm>

namespace talon {
namespace {
struct DisplayState {
    DisplayMode current;
    Display::Applier applier;
};
DisplayState& state() {
    static DisplayState s;
    return s;
}
}  // namespace

void Display::Apply(const DisplayMode& mode) {
    DisplayMode m = mode;
    m.width = std::clamp(m.width, 320, 16384);
    m.height = std::clamp(m.height, 240, 16384);
    m.frameCap = std::clamp(m.frameCap, 0, 1000);
    // Written so that NaN fails too; 0.1 becomes full scale, not 0.25.
    m.renderScale = m.renderScale >= 0.25f && m.renderScale <= 1.0f ? m.renderScale : 1.0f;
    state().current = m;
    if (state().applier) state().applier(m);
}

const DisplayMode& Display::Current() { return state().current; }
void Display::SetApplier(Applier applier) { state().applier = std::move(applier); }

}  // namespace talon

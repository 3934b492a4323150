// What the immediate GUI's calls need to know about the pass they run in: where to draw,
// whether the pointer is over the screen, and the control numbering of the current call.
// Shared by GUI.cpp and the pass runner only.
#pragma once

namespace talon::ui {

class Painter;

struct GuiPassState {
    Painter* painter = nullptr;  // set only while drawing (Repaint)
    int controlIdBase = 0;       // per component, so ids never collide between components
    int controlCount = 0;
};

GuiPassState& CurrentGuiPass();

}  // namespace talon::ui

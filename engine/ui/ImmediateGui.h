// Runs the components' OnGUI for a frame: once per pointer event, lowest depth first until a
// control uses it, then once to draw, highest depth first, so what is on top is reached
// first. The GUI follows a single pointer (the mouse or the first finger down).
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Pointer.h"

namespace talon {
class Component;
}

namespace talon::ui {

class Painter;

struct GuiPointerEvent {
    EventType type = EventType::MouseDown;
    int pointerId = PointerEvent::kMouse;
    Vector2 screenPosition{0.0f, 0.0f};  // top-left origin
};

class ImmediateGui {
public:
    // The frame's pointer events as the GUI sees them: downs, drags and ups of the followed
    // pointer. A cancelled touch releases without reaching any control.
    std::vector<GuiPointerEvent> Translate(const PointerFrame& frame);

    // `painter` null: the repaint pass runs with nothing drawn (no one sees the frame).
    void Run(const std::vector<Component*>& components, const std::vector<GuiPointerEvent>& events, Painter* painter);

    // Forgets pressed controls and followed pointers (scene changes).
    void Reset();

private:
    struct Record {
        std::shared_ptr<ObjectLife> life;  // tells a reused address from the same component
        int idBase = 0;
        int depth = 0;
        bool seen = false;
    };
    struct Entry {
        Component* component;
        Record* record;
    };

    std::vector<Entry> collect(const std::vector<Component*>& components, bool& anyNew);
    static void sortForDrawing(std::vector<Entry>& entries);
    void call(const Entry& entry);
    void dispatch(const std::vector<Entry>& entries, const GuiPointerEvent& event);

    std::unordered_map<const Component*, Record> records_;
    int nextIdBase_ = 0;
    std::optional<int> followed_;
    Vector2 followedPosition_{0.0f, 0.0f};
    std::optional<Vector2> hoverPosition_;  // a mouse over the screen with no button held
};

}  // namespace talon::ui

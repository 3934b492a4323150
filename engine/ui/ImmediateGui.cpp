/*
 * Runs the immediate GUI for a set of components. `Translate` reduces raw pointer input to the
 * events of one followed pointer; `Run` then delivers those events front to back and repaints back
 * to front, calling `OnGUI` each time. `Run` also reads the pointer position `Translate` left
 * behind, so a frame must be translated first. Depth and control ids persist per component in
 * `records_`, while the `GUI` settings and the current event are globals set anew for every call.
 */
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/ui/GuiPassState.h"

namespace talon::ui {
namespace {

// Where a cancelled touch is released: outside every control, so nothing fires.
constexpr Vector2 kNowhere{-1.0e9f, -1.0e9f};
// Ids of one component's controls stay below this; ids of different components never meet.
constexpr int kIdsPerComponent = 4096;
// Bases run from 1 to 500000, so the highest id is below 500001 * 4096 = 2,048,004,096 and fits an
// `int`. No id block starts at 0, the value `hotControl` uses for "none".
constexpr int kIdBases = 500000;

// `GUI::depth` is left out because `call` sets it from the component's record.
void resetPerCallState() {
    GUI::skin = nullptr;
    GUI::color = GUI::backgroundColor = GUI::contentColor = Color::white;
    GUI::matrix = Matrix4(1.0f);
    GUI::enabled = true;
}

}  // namespace

// Follows one pointer from press to release, across frames. Other pointers are ignored meanwhile,
// and a finger that went down during that time is not taken up later without a new press. The
// hover position is forgotten on each call and must be reported again.
std::vector<GuiPointerEvent> ImmediateGui::Translate(const PointerFrame& frame) {
    std::vector<GuiPointerEvent> out;
    hoverPosition_.reset();
    for (const PointerEvent& ev : frame) {
        const Vector2 p = ev.topLeft();
        if (!followed_) {
            if (ev.phase == PointerPhase::Began) {
                followed_ = ev.id;
                followedPosition_ = p;
                out.push_back({EventType::MouseDown, ev.id, p});
            } else if (ev.phase == PointerPhase::Hover && ev.id == PointerEvent::kMouse) {
                hoverPosition_ = p;
            }
            continue;
        }
        if (ev.id != *followed_) continue;
        switch (ev.phase) {
            case PointerPhase::Began:  // pressed again without a release we saw: release first
                // Released at the last known position, so the old press ends where it was and not
                // at the new one.
                out.push_back({EventType::MouseUp, ev.id, followedPosition_});
                out.push_back({EventType::MouseDown, ev.id, p});
                followedPosition_ = p;
                break;
            case PointerPhase::Moved:
            case PointerPhase::Stationary:
                // Drags are sent only when the position really changes.
                if (p != followedPosition_) out.push_back({EventType::MouseDrag, ev.id, p});
                followedPosition_ = p;
                break;
            case PointerPhase::Ended:
            case PointerPhase::Hover:  // a mouse seen hovering was released while we did not look
                out.push_back({EventType::MouseUp, ev.id, p});
                followed_.reset();
                if (ev.phase == PointerPhase::Hover) hoverPosition_ = p;
                break;
            case PointerPhase::Canceled:
                out.push_back({EventType::MouseUp, ev.id, kNowhere});
                followed_.reset();
                break;
        }
    }
    return out;
}

std::vector<ImmediateGui::Entry> ImmediateGui::collect(const std::vector<Component*>& components, bool& anyNew) {
    std::vector<Entry> entries;
    entries.reserve(components.size());
    for (Component* c : components) {
        auto [it, inserted] = records_.try_emplace(c);
        Record& record = it->second;
        // Records are keyed by address, which a new component may reuse. A different `life`
        // reveals that, and the record starts over with fresh ids and depth 0.
        if (inserted || record.life != c->life()) {
            nextIdBase_ = nextIdBase_ % kIdBases + 1;
            record = Record{c->life(), nextIdBase_ * kIdsPerComponent, 0, false};
            anyNew = true;
        }
        record.seen = true;
        entries.push_back(Entry{c, &record});
    }
    return entries;
}

// Greater depth comes first and is drawn underneath. The stable sort keeps the given order for
// equal depths, so later components end up on top.
void ImmediateGui::sortForDrawing(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.record->depth > b.record->depth; });
}

// Depth goes in from the record and comes back out, so a value set in `OnGUI` lasts. Control
// numbering restarts at 0: a component that issues the same controls in the same order is numbered
// alike in every pass.
void ImmediateGui::call(const Entry& entry) {
    resetPerCallState();
    GUI::depth = entry.record->depth;
    GuiPassState& pass = CurrentGuiPass();
    pass.controlIdBase = entry.record->idBase;
    pass.controlCount = 0;
    entry.component->OnGUI();
    entry.record->depth = GUI::depth;
}

void ImmediateGui::dispatch(const std::vector<Entry>& entries, const GuiPointerEvent& event) {
    // Without a held control nobody is waiting for the drag.
    if (event.type == EventType::MouseDrag && GUIUtility::hotControl == 0) return;
    Event& current = Event::current();
    // Reverse drawing order, so the topmost component gets the event first and can use it up. The
    // event is rebuilt for each component, so changes made by one don't reach the next.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->component->isActiveAndEnabled()) continue;
        current = Event{event.type, event.pointerId, true, event.screenPosition};
        call(*it);
        if (current.type == EventType::Used) break;
    }
    // A release ends every press, also one whose control is no longer drawn.
    if (event.type == EventType::MouseUp) GUIUtility::hotControl = 0;
}

void ImmediateGui::Run(const std::vector<Component*>& components, const std::vector<GuiPointerEvent>& events,
                       Painter* painter) {
    bool anyNew = false;
    std::vector<Entry> entries = collect(components, anyNew);
    GuiPassState& pass = CurrentGuiPass();
    Event& current = Event::current();
    pass.painter = nullptr;

    // New components haven't set their depth yet. A Layout call lets them do so before the first
    // sort; it goes to all active components, not just the new ones.
    if (anyNew) {
        for (const Entry& entry : entries) {
            if (!entry.component->isActiveAndEnabled()) continue;
            current = Event{EventType::Layout, PointerEvent::kMouse, false, {}};
            call(entry);
        }
    }
    sortForDrawing(entries);
    for (const GuiPointerEvent& event : events) {
        dispatch(entries, event);
        // `OnGUI` may have changed depths, and the next event must follow the new order.
        sortForDrawing(entries);
    }

    const bool held = followed_.has_value();
    // A held pointer wins over hovering; with neither, the position lies outside every control.
    const Vector2 pointer = held ? followedPosition_ : hoverPosition_.value_or(kNowhere);
    pass.painter = painter;
    for (const Entry& entry : entries) {
        if (!entry.component->isActiveAndEnabled()) continue;
        current = Event{EventType::Repaint, held ? *followed_ : PointerEvent::kMouse, held || hoverPosition_.has_value(),
                        pointer};
        call(entry);
    }
    // Cleared so that the painter is not used outside Repaint; the globals below return to their
    // defaults for the same reason.
    pass.painter = nullptr;
    current = Event{};
    resetPerCallState();
    GUI::depth = 0;

    // Forgets components not passed in this time and clears the mark on the rest. One that is left
    // out for a single run gets new ids and depth 0 on its return. Entries point into these
    // records, so erasing has to wait until the end.
    for (auto it = records_.begin(); it != records_.end();) {
        if (!it->second.seen) it = records_.erase(it);
        else (it++)->second.seen = false;
    }
}

// Drops a press without sending a release. Records stay, so components keep their ids and depths.
void ImmediateGui::Reset() {
    GUIUtility::hotControl = 0;
    followed_.reset();
    hoverPosition_.reset();
}

}  // namespace talon::ui

// The UI in the frame: in the GUI pass it routes the frame's pointer events and draws screen
// textures, canvases and the immediate GUI, in that order, into one ImGui draw list handed
// to the renderer as ImDrawData. No window or GL needed: headless runs build the same.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScreenTexture.h"

struct ImDrawData;
struct ImDrawList;

namespace talon::ui {

class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    // The UI system of the running engine, added on first use.
    static UiSystem& Install();
    static UiSystem* Find();

    // Where the frame's pointer events come from: called once at the start of every frame.
    using PointerSource = std::function<PointerFrame()>;
    void SetPointerSource(PointerSource source) { source_ = std::move(source); }
    // Adds events to this frame's (tests, the scenario runner); used up by the next GUI pass.
    void Feed(const PointerEvent& event) { pending_.push_back(event); }
    void Feed(const PointerFrame& events) { pending_.insert(pending_.end(), events.begin(), events.end()); }

    void BeginFrame() override;
    bool RunGUI(const std::vector<Component*>& components) override;
    void BeforeSceneUnload() override;

    // Routes the pending pointer events and draws the frame's UI; the result stays valid
    // until the next call. RunGUI does this during the frame.
    const ImDrawData* BuildFrame(const std::vector<Component*>& guiComponents);
    // The last built frame (empty before the first), for the renderer to present.
    const ImDrawData* drawData() const { return drawData_.get(); }

    ImmediateGui& immediate() { return immediate_; }
    // Off in a headless run: pointers are still routed and every hook runs, but no text is
    // laid out and nothing is drawn (the draw data stays empty); canvases are placed only
    // for frames in which a pointer presses, moves or lets go.
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    // Whether a pointer is holding a retained control (drags of the scene should wait).
    bool IsPointerPressingControl(int pointerId) const { return canvasInput_.IsPressing(pointerId); }

private:
    // The frame's draw data: this frame's list when drawn, else none.
    const ImDrawData* finishDrawData(bool drawn);

    PointerSource source_;
    bool drawing_ = true;
    PointerFrame pending_;
    ImmediateGui immediate_;
    CanvasInput canvasInput_;
    ScreenTextureInput screenTextureInput_;
    std::unique_ptr<ImDrawList> list_;
    const void* listFonts_ = nullptr;  // the font set the list was made for
    ImDrawList* lists_[1] = {nullptr};
    std::unique_ptr<ImDrawData> drawData_;
};

}  // namespace talon::ui

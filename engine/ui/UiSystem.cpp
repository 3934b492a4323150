/*
 * Queues pointer events and, in the GUI pass, turns them and the UI into one frame of ImGui draw
 * data. BeginFrame fills the queue from the source; RunGUI calls BuildFrame, which takes the queue
 * and passes it through screen textures, canvases and the immediate GUI. Painting follows the same
 * order, so the immediate GUI ends up on top. With drawing off the events take the same route, but
 * the draw data stays empty.
 */
#include "engine/ui/UiSystem.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Painter.h"

namespace talon::ui {

// Allocated once and refilled for each frame, so drawData() is not null even before the first
// frame.
UiSystem::UiSystem() : drawData_(std::make_unique<ImDrawData>()) {}

// Defined here because the header only declares ImDrawList and ImDrawData, and unique_ptr needs
// their full types to delete them.
UiSystem::~UiSystem() { immediate_.Reset(); }

UiSystem& UiSystem::Install() {
    if (UiSystem* existing = Find()) return *existing;
    auto system = std::make_shared<UiSystem>();
    Engine::Get().AddSystem(system);
    return *system;
}

UiSystem* UiSystem::Find() { return Engine::Get().GetSystem<UiSystem>(); }

void UiSystem::BeginFrame() {
    if (source_) Feed(source_());
}

bool UiSystem::RunGUI(const std::vector<Component*>& components) {
    BuildFrame(components);
    return true;
}

// Pending events are left alone: those fed but not yet used go to the next GUI pass.
void UiSystem::BeforeSceneUnload() {
    immediate_.Reset();
    canvasInput_.Reset();
    screenTextureInput_.Reset();
}

const ImDrawData* UiSystem::BuildFrame(const std::vector<Component*>& guiComponents) {
    PointerFrame frame;
    // Swapping empties the queue before any handler runs, so events fed during this pass wait for
    // the next one.
    frame.swap(pending_);
    if (!drawing_) {
        // Nothing is drawn, so nothing is placed by painting: place the canvases for the
        // pointer, and only in a frame where a pointer does something. No draw list either:
        // the fonts are baked only when some text is laid out.
        if (std::any_of(frame.begin(), frame.end(), [](const PointerEvent& e) { return e.phase != PointerPhase::Hover; }))
            for (Canvas* canvas : Canvas::RootCanvases()) canvas->Place();
        screenTextureInput_.Process(frame);
        canvasInput_.Process(frame);
        immediate_.Run(guiComponents, immediate_.Translate(frame), nullptr);
        return finishDrawData(false);
    }

    FontLibrary& fonts = FontLibrary::Get();
    // The list is kept between frames and made again only when the fonts' shared data changes.
    // lists_[0] must change with it, because the draw data points to that array.
    if (!list_ || listFonts_ != fonts.drawListSharedData()) {
        list_ = std::make_unique<ImDrawList>(fonts.drawListSharedData());
        listFonts_ = fonts.drawListSharedData();
        lists_[0] = list_.get();
    }
    const float width = static_cast<float>(Screen::width), height = static_cast<float>(Screen::height);
    // The reset clears the clip and texture stacks, so both are pushed again before anything
    // paints.
    list_->_ResetForNewFrame();
    list_->PushClipRect(ImVec2(0.0f, 0.0f), ImVec2(width, height));
    list_->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(fonts.atlasTextureId())));

    // Pointers are handled before painting, so state they change shows in this same frame.
    screenTextureInput_.Process(frame);
    canvasInput_.Process(frame);
    const std::vector<GuiPointerEvent> guiEvents = immediate_.Translate(frame);

    Painter painter(*list_);
    for (ScreenTexture* texture : ScreenTexture::InDrawingOrder()) texture->Paint(painter);
    for (Canvas* canvas : Canvas::RootCanvases()) canvas->Paint(painter);
    immediate_.Run(guiComponents, guiEvents, &painter);

    list_->PopTextureID();
    list_->PopClipRect();
    // Drops an empty draw command left at the end; it must run before the list is handed over.
    list_->_PopUnusedDrawCmd();
    return finishDrawData(true);
}

const ImDrawData* UiSystem::finishDrawData(bool drawn) {
    const float width = static_cast<float>(Screen::width), height = static_cast<float>(Screen::height);
    ImDrawData& data = *drawData_;
    data.Valid = true;
    data.CmdLists = lists_;
    // With drawing off, list_ may be null or still hold an earlier frame, so the counts are zero
    // and the list is not read.
    data.CmdListsCount = drawn ? 1 : 0;
    data.TotalVtxCount = drawn ? list_->VtxBuffer.Size : 0;
    data.TotalIdxCount = drawn ? list_->IdxBuffer.Size : 0;
    data.DisplayPos = ImVec2(0.0f, 0.0f);
    data.DisplaySize = ImVec2(width, height);
    data.FramebufferScale = ImVec2(1.0f, 1.0f);
    return drawData_.get();
}

}  // namespace talon::ui

#include "engine/ui/UiSystem.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Painter.h"

namespace talon::ui {

UiSystem::UiSystem() : drawData_(std::make_unique<ImDrawData>()) {}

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

void UiSystem::BeforeSceneUnload() {
    immediate_.Reset();
    canvasInput_.Reset();
    screenTextureInput_.Reset();
}

const ImDrawData* UiSystem::BuildFrame(const std::vector<Component*>& guiComponents) {
    FontLibrary& fonts = FontLibrary::Get();
    if (!list_ || listFonts_ != fonts.drawListSharedData()) {
        list_ = std::make_unique<ImDrawList>(fonts.drawListSharedData());
        listFonts_ = fonts.drawListSharedData();
        lists_[0] = list_.get();
    }
    const float width = static_cast<float>(Screen::width), height = static_cast<float>(Screen::height);
    list_->_ResetForNewFrame();
    list_->PushClipRect(ImVec2(0.0f, 0.0f), ImVec2(width, height));
    list_->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(fonts.atlasTextureId())));

    PointerFrame frame;
    frame.swap(pending_);
    // Not drawn, nothing is placed by painting: place the canvases for the pointer, and only
    // in a frame where a pointer does something.
    if (!drawing_ && std::any_of(frame.begin(), frame.end(), [](const PointerEvent& e) { return e.phase != PointerPhase::Hover; }))
        for (Canvas* canvas : Canvas::RootCanvases()) canvas->Place();
    screenTextureInput_.Process(frame);
    canvasInput_.Process(frame);
    const std::vector<GuiPointerEvent> guiEvents = immediate_.Translate(frame);

    Painter painter(*list_);
    if (drawing_) {
        for (ScreenTexture* texture : ScreenTexture::InDrawingOrder()) texture->Paint(painter);
        for (Canvas* canvas : Canvas::RootCanvases()) canvas->Paint(painter);
    }
    immediate_.Run(guiComponents, guiEvents, drawing_ ? &painter : nullptr);

    list_->PopTextureID();
    list_->PopClipRect();
    list_->_PopUnusedDrawCmd();

    ImDrawData& data = *drawData_;
    data.Valid = true;
    data.CmdLists = lists_;
    data.CmdListsCount = 1;
    data.TotalVtxCount = list_->VtxBuffer.Size;
    data.TotalIdxCount = list_->IdxBuffer.Size;
    data.DisplayPos = ImVec2(0.0f, 0.0f);
    data.DisplaySize = ImVec2(width, height);
    data.FramebufferScale = ImVec2(1.0f, 1.0f);
    return drawData_.get();
}

}  // namespace talon::ui

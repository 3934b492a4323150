/*
 * Draws developer panels over the game in an ImGui context of their own: frame statistics, the
 * tree of scene objects and an inspector for the selected one. Draw records every frame's time,
 * and when the overlay is visible it builds the panels and hands the result to the render backend.
 * The hierarchy sets selected_ and the inspector reads it. Edits act on the live objects, with
 * component fields read and written as JSON through the type registry, as SetField and GetField do
 * by name. Input needs a successful Attach; without one the panels are still drawn, sized to the
 * render target.
 */
#include "engine/app/DevOverlay.h"

#include <imgui.h>
#include <imgui_stdlib.h>
#include <backends/imgui_impl_sdl.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace talon {
namespace {

// Restores whatever ImGui context was current (the game's UI keeps its own).
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* ctx) : previous_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(ctx); }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};

// Unregistered components fall back to the compiler's name for their dynamic type, which may be
// mangled.
std::string typeLabel(const Component& c) {
    if (const ComponentType* type = c.type()) return type->name;
    return typeid(c).name();
}

}  // namespace

DevOverlay::DevOverlay() : frameTimes_(120, 0.0f) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    // CreateContext makes the new context current only when there was none, so it is selected
    // explicitly; the previous one is put back at the end.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.BackendRendererName = "talon";
    // Tells ImGui that the backend honours the vertex offset of each draw command, which lets
    // 16-bit indices serve meshes of more than 65536 vertices. DrawUi has to keep to that.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    Image atlas(w, h);
    // The pixels belong to ImGui's font atlas, so they are copied into an image of our own. At
    // four bytes each, 512x64 pixels make 131072 bytes.
    std::copy(pixels, pixels + static_cast<size_t>(w) * h * 4, atlas.pixels.begin());
    fontTexture_ = std::make_shared<Texture>(std::move(atlas), "overlay-font");
    fontTexture_->wrapMode = TextureWrap::Clamp;
    fontTexture_->filterMode = TextureFilter::Bilinear;
    // ImGui carries the id in its draw commands as an opaque value and does not own the texture;
    // fontTexture_ has to live as long as the context.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(fontTexture_->id())));
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.92f;
    ImGui::SetCurrentContext(previous);
}

DevOverlay::~DevOverlay() {
    ContextScope scope(context_);
    // The SDL backend keeps its state in the current context, so it is shut down before that
    // context is destroyed. The scope then restores the previous one.
    if (platformReady_) ImGui_ImplSDL2_Shutdown();
    ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
}

// Without a window platformReady_ stays false: HandleEvent ignores input and Draw supplies the
// display size and time step itself.
void DevOverlay::Attach(SDL_Window* window, void* glContext) {
    ContextScope scope(context_);
    window_ = window;
    platformReady_ = window && ImGui_ImplSDL2_InitForOpenGL(window, glContext);
}

// Returns true when the overlay wants the event, so the caller can keep it from the game. While
// hidden or unattached, ImGui does not see events at all.
bool DevOverlay::HandleEvent(const SDL_Event& event) {
    if (!visible_ || !platformReady_) return false;
    ContextScope scope(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
    // ImGui updates the capture flags in NewFrame, so the answer reflects the panels as last
    // built. Mouse and keyboard are separate: a wheel turn over a panel can be taken while a key
    // press still goes to the game.
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

void DevOverlay::Draw(RenderSystem& system) {
    float dt = Time::unscaledDeltaTime;
    // Recorded before the visibility check, so the graph already has its history when the overlay
    // is opened.
    frameTimes_[frameCursor_] = dt * 1000.0f;
    // After the write the cursor points at the oldest sample; slot 119 is followed by slot 0.
    frameCursor_ = (frameCursor_ + 1) % frameTimes_.size();
    if (!visible_) return;
    ContextScope scope(context_);
    ImGuiIO& io = ImGui::GetIO();
    if (platformReady_) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(static_cast<float>(system.targetWidth()), static_cast<float>(system.targetHeight()));
        // ImGui needs a time step above zero, so a frame without elapsed time is passed as 1/60 s.
        io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    }
    ImGui::NewFrame();
    buildFrame(system);
    ImGui::Render();
    if (ImDrawData* data = ImGui::GetDrawData()) system.backend().DrawUi(*data);
}

void DevOverlay::buildFrame(RenderSystem& system) {
    statsPanel(system);
    hierarchyPanel();
    inspectorPanel();
}

void DevOverlay::statsPanel(RenderSystem& system) {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 170), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Frame")) {
        float sum = 0, worst = 0;
        for (float t : frameTimes_) {
            sum += t;
            worst = std::max(worst, t);
        }
        float mean = sum / frameTimes_.size();
        ImGui::Text("frame %.2f ms (%.0f fps), worst %.2f ms", mean, mean > 0 ? 1000.0f / mean : 0.0f, worst);
        // Starting at the cursor draws the ring from oldest to newest. The scale reaches at least
        // 33 ms: a worst frame of 12 ms stays low in the graph, while one of 50 ms stretches it to
        // 50.
        ImGui::PlotLines("##frames", frameTimes_.data(), static_cast<int>(frameTimes_.size()), static_cast<int>(frameCursor_),
                         nullptr, 0.0f, std::max(33.0f, worst), ImVec2(-1, 40));
        const FrameStats& s = system.lastFrameStats();
        ImGui::Text("draw calls %d (+%d UI), views %d", s.drawCalls, s.uiDrawCalls, s.views);
        ImGui::Text("triangles %d, instances %d", s.triangles, s.instances);
        ImGui::Text("objects %zu, time scale %.2f", Engine::Get().scene().liveObjectCount(), Time::timeScale);
        ImGui::Text("renderer %s, %dx%d", system.backend().name(), system.targetWidth(), system.targetHeight());
    }
    // End has to be called even when Begin returns false for a collapsed window; the other panels
    // do the same.
    ImGui::End();
}

void DevOverlay::hierarchyPanel() {
    ImGui::SetNextWindowPos(ImVec2(10, 190), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 400), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Hierarchy")) {
        for (GameObject* root : Engine::Get().scene().roots())
            if (!root->destroyRequested()) hierarchyNode(root);
    }
    ImGui::End();
}

void DevOverlay::hierarchyNode(GameObject* object) {
    // All nodes share the label "node", so the object's address gives each its identity. Objects
    // with equal names do not clash, and a renamed one stays open.
    ImGui::PushID(object);
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object->transform()->childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == object) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object->activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
    bool open = ImGui::TreeNodeEx("node", flags, "%s", object->name().c_str());
    if (!object->activeInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow only opens or closes the node; a click elsewhere on the row selects it.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = object;
    if (open) {
        for (Transform* child : object->transform()->children())
            if (!child->gameObject()->destroyRequested()) hierarchyNode(child->gameObject());
        // TreePop matches only a node that was open, whereas PopID below is always due.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DevOverlay::inspectorPanel() {
    GameObject* object = selected_.get();
    if (!object) return;
    ImGui::SetNextWindowPos(ImVec2(320, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) {
        bool active = object->activeSelf();
        if (ImGui::Checkbox("active", &active)) object->SetActive(active);
        ImGui::SameLine();
        ImGui::Text("%s  layer %d  tag %s", object->name().c_str(), object->layer(), object->tag().c_str());
        Transform* t = object->transform();
        // The widgets edit copies, written back only on a change. Setting them every frame would
        // count as a write to the transform, and Animation would take the posed part for a new
        // rest pose.
        Vector3 p = t->localPosition(), e = t->localEulerAngles(), s = t->localScale();
        if (ImGui::DragFloat3("position", &p.x, 0.1f)) t->setLocalPosition(p);
        if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t->setLocalEulerAngles(e);
        if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t->setLocalScale(s);
        for (const auto& c : object->components()) {
            // The transform is among the components but has its own rows above.
            if (c.get() == t) continue;
            // Labels such as "##enabled" repeat for each component, so its address keeps the
            // widgets apart.
            ImGui::PushID(c.get());
            bool enabled = c->enabled();
            if (ImGui::Checkbox("##enabled", &enabled)) c->setEnabled(enabled);
            ImGui::SameLine();
            if (ImGui::CollapsingHeader(typeLabel(*c).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) componentFields(*c);
            ImGui::PopID();
        }
    }
    ImGui::End();
}

void DevOverlay::componentFields(Component& component) {
    const ComponentType* type = component.type();
    if (!type) {
        ImGui::TextDisabled("(not registered)");
        return;
    }
    for (const FieldInfo* field : type->fields()) fieldEditor(component, *field);
}

// The JSON type of the current value picks the widget, and an edit goes back through the field's
// setter as JSON.
void DevOverlay::fieldEditor(Component& c, const FieldInfo& f) {
    Json value = f.get(c);
    const char* label = f.name.c_str();
    if (value.is_boolean()) {
        bool v = value.get<bool>();
        if (ImGui::Checkbox(label, &v)) f.set(c, Json(v), nullptr);
    } else if (value.is_number_integer()) {
        // Integers are tested before is_number, which is true for them too and would give them a
        // fractional drag.
        int v = value.get<int>();
        if (ImGui::InputInt(label, &v)) f.set(c, Json(v), nullptr);
    } else if (value.is_number()) {
        float v = value.get<float>();
        if (ImGui::DragFloat(label, &v, 0.05f)) f.set(c, Json(v), nullptr);
    } else if (value.is_string()) {
        std::string v = value.get<std::string>();
        // The field is set only on Enter. Until then ImGui holds the typed text itself, although v
        // is read anew each frame.
        if (ImGui::InputText(label, &v, ImGuiInputTextFlags_EnterReturnsTrue)) f.set(c, Json(v), nullptr);
    } else if (value.is_array() && value.size() >= 2 && value.size() <= 4 &&
               std::all_of(value.begin(), value.end(), [](const Json& j) { return j.is_number(); })) {
        // Any array of two to four numbers is edited as a vector: [0, 3, -700] gets three boxes,
        // and only those three values are written back.
        float v[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < value.size(); ++i) v[i] = value[i].get<float>();
        bool changed = false;
        int n = static_cast<int>(value.size());
        changed = n == 2 ? ImGui::DragFloat2(label, v, 0.05f) : n == 3 ? ImGui::DragFloat3(label, v, 0.05f) : ImGui::DragFloat4(label, v, 0.01f);
        if (changed) f.set(c, Json(std::vector<float>(v, v + n)), nullptr);
    } else {
        // Anything else (lists, references, materials) is edited as JSON text.
        char key[64];
        // The component's address and the field name together form the key, so the same field on
        // two components has separate text.
        std::snprintf(key, sizeof key, "%p/", static_cast<void*>(&c));
        std::string id = key + f.name;
        auto it = editBuffers_.find(id);
        // The text is kept between frames; dumping the value anew each time would overwrite what
        // is being typed.
        if (it == editBuffers_.end()) it = editBuffers_.emplace(id, value.dump()).first;
        if (ImGui::InputText(label, &it->second, ImGuiInputTextFlags_EnterReturnsTrue)) {
            std::string error;
            Json parsed = ParseJsonText(it->second, error);
            // Text that does not parse is not applied. Either way the buffer is dropped, so the
            // next frame shows the field's actual value.
            if (!parsed.is_discarded()) f.set(c, parsed, nullptr);
            editBuffers_.erase(it);
        }
    }
}

// False means the component's type is unregistered or has no such field. True says only that the
// setter was called, not that it accepted the value.
bool DevOverlay::SetField(Component& component, const std::string& field, const Json& value) {
    const ComponentType* type = component.type();
    const FieldInfo* f = type ? type->field(field) : nullptr;
    if (!f) return false;
    f->set(component, value, nullptr);
    return true;
}

// An unknown field gives a JSON null, which looks the same as a field whose value is null.
Json DevOverlay::GetField(const Component& component, const std::string& field) {
    const ComponentType* type = component.type();
    const FieldInfo* f = type ? type->field(field) : nullptr;
    return f ? f->get(component) : Json(nullptr);
}

}  // namespace talon

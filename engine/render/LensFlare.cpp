#include "engine/render/LensFlare.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneList.h"
#include "engine/render/SceneRenderers.h"
#include "engine/render/Terrain.h"

namespace talon {

LensFlare::~LensFlare() { SceneList<LensFlare>::Remove(this); }
void LensFlare::OnEnable() { SceneList<LensFlare>::Add(this); }
void LensFlare::OnDisable() {
    SceneList<LensFlare>::Remove(this);
    sightKnown_ = false;  // seen afresh when it comes back
}

void LensFlare::FollowSight(bool inView, int frame, float deltaTime) {
    if (frame == sightFrame_) return;
    sightFrame_ = frame;
    const float target = inView ? 1.0f : 0.0f;
    if (!sightKnown_ || fadeSpeed <= 0.0f) {
        visibility_ = target;
        sightKnown_ = true;
        return;
    }
    const float step = fadeSpeed * std::max(deltaTime, 0.0f);
    visibility_ = visibility_ < target ? std::min(target, visibility_ + step) : std::max(target, visibility_ - step);
}

namespace {

struct FlareElement {
    float along;  // 0 at the source, 1 at the screen centre, 2 mirrored beyond it
    float size;   // of the screen height, at brightness 1
    float alpha;
    bool ring;
};
constexpr FlareElement kElements[] = {
    {0.0f, 0.22f, 1.0f, false}, {0.0f, 0.5f, 0.25f, false}, {0.6f, 0.05f, 0.35f, true},
    {1.3f, 0.09f, 0.25f, false}, {1.7f, 0.14f, 0.2f, true},
};

constexpr float kPointFlareMaxScale = 1.0f;
// A lamp's glow has a size in the world, so it shrinks as the lamp goes away: full size
// within this distance, never smaller than the fraction below (a far lamp still glints).
constexpr float kLampFullGlowDistance = 4.0f;
constexpr float kLampSmallestGlow = 0.12f;
constexpr float kSunSightDistance = 5000.0f;  // far enough to cross any ground from any camera

// The share of its glow a lamp this far from the camera shows.
float LampGlowByDistance(float distance) {
    return std::clamp(kLampFullGlowDistance / std::max(distance, 1e-3f), kLampSmallestGlow, 1.0f);
}

// Whether any ground stands between the camera and the flare's source.
bool HiddenByGround(const CameraView& view, const LensFlare& flare) {
    const Vector3 target = flare.directional ? view.position - flare.transform()->forward() * kSunSightDistance
                                             : flare.transform()->position();
    for (const Terrain* terrain : Terrain::activeTerrains())
        if (terrain->HidesLine(view.position, target)) return true;
    return false;
}

struct FlareAssets {
    std::shared_ptr<Mesh> quad = MakeQuad(1.0f);
    std::shared_ptr<Material> glow, ring;
    FlareAssets() {
        for (auto* m : {&glow, &ring}) {
            *m = std::make_shared<Material>("Flare", ShaderKind::Flare);
            (*m)->blend = BlendMode::Additive;
            (*m)->receiveFog = false;
        }
        glow->mainTexture = Resources::Load<Texture>("proc/glow");
        ring->mainTexture = Resources::Load<Texture>("proc/ring");
    }
};

}  // namespace

void CollectLensFlares(const CameraView& view, DrawList& list) {
    if (!view.camera || SceneList<LensFlare>::items().empty()) return;
    auto* layer = view.camera->GetComponent<FlareLayer>();
    if (!layer || !layer->enabled()) return;
    static FlareAssets assets;
    const float aspect = static_cast<float>(view.pixelWidth) / std::max(1, view.pixelHeight);
    const Matrix4 viewProjection = view.projection * view.view;
    for (LensFlare* flare : SceneList<LensFlare>::items()) {
        if (!flare->isActiveAndEnabled() || flare->brightness <= 0.0f || !view.SeesLayer(flare->gameObject()->layer())) continue;
        Vector4 clip = flare->directional ? viewProjection * Vector4(-flare->transform()->forward(), 0.0f)
                                          : viewProjection * Vector4(flare->transform()->position(), 1.0f);
        if (clip.w <= 1e-4f) continue;  // behind the camera
        Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
        if (std::fabs(ndc.x) > 1.2f || std::fabs(ndc.y) > 1.2f) continue;
        if (!flare->directional && clip.z / clip.w > 1.0f) continue;  // past the far plane
        // Flares are drawn over everything, so the ground that hides a source is asked here:
        // the sun does not shine through a hill, nor a lamp through the ridge it is behind.
        flare->FollowSight(!HiddenByGround(view, *flare), Time::frameCount, Time::unscaledDeltaTime);
        if (flare->visibility() <= 0.0f) continue;
        // A lamp is a point: however bright, its glow stays a spot on the screen, or a light
        // bar a few metres from the camera would wash out the whole picture. The sun may bloom.
        const float maxScale = flare->directional ? 8.0f : kPointFlareMaxScale;
        float strength = std::min(flare->brightness, 1.0f) * flare->visibility();
        float scale = std::min(flare->brightness, maxScale);
        if (!flare->directional) scale *= LampGlowByDistance(glm::length(flare->transform()->position() - view.position));
        for (const auto& e : kElements) {
            Vector2 at = ndc * (1.0f - e.along);
            float size = e.size * (e.along == 0.0f ? scale : std::sqrt(scale)) * 2.0f;  // NDC spans 2
            InstanceData instance;
            instance.model = glm::scale(glm::translate(Matrix4(1.0f), Vector3(at, 0.0f)), Vector3(size / aspect, size, 1.0f));
            Color c = flare->color;
            instance.color = Vector4(c.r, c.g, c.b, c.a * e.alpha * strength);
            list.Add(*assets.quad, e.ring ? *assets.ring : *assets.glow, instance, 0);
        }
    }
}

TALON_REGISTER(LensFlare, TypeBuilder<LensFlare>("LensFlare")
                              .field("brightness", &LensFlare::brightness)
                              .field("color", &LensFlare::color)
                              .field("fadeSpeed", &LensFlare::fadeSpeed)
                              .field("directional", &LensFlare::directional));
TALON_REGISTER(FlareLayer, TypeBuilder<FlareLayer>("FlareLayer"));

}  // namespace talon

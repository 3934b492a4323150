/*
 * Sets the volume of three looping sounds from what surrounds the listener. AmbienceAt probes the
 * island at points around a position and returns a target mix. Update refreshes that target on a
 * timer, moves the current levels towards it each frame and writes them to the sources that Start
 * created. The slow sampling and the per-frame easing are separate, so the costly probing can be
 * rare without steps in the sound.
 */
#include "game/world/IslandAmbience.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/world/Island.h"
#include "game/world/IslandWorld.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr int kDirections = 16;
constexpr float kSampleSeconds = 0.5f;
constexpr float kFadeSeconds = 1.5f;

// Runs from 0 at edge0 to 1 at edge1, flat at both ends; a quarter of the way gives 0.156. The
// edges must differ, since their difference is the divisor.
float smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Open sea, not a lake or river: below sea level with the sea's surface over it, or off the map.
bool IsSea(const Island& island, float x, float z) {
    if (!island.Inside(x, z)) return true;
    // The first test leaves out the wet rim less than 0.3 below sea level; the second leaves out
    // lakes and rivers whose surface stands above the sea's.
    return island.HeightAt(x, z) < island.seaLevel() - 0.3f && island.WaterSurfaceAt(x, z) <= island.seaLevel() + 0.05f;
}

// Three rings of 16 probes weigh 33.6 in total. Sea on the whole inner ring alone gives 2.5 * 16 /
// 33.6 = 1.19, capped to 1; sea on the outer ring alone gives 0.48.
float SeaAround(const Island& island, const talon::Vector3& p) {
    const struct {
        float radius, weight;
    } rings[] = {{30.0f, 1.0f}, {70.0f, 0.7f}, {130.0f, 0.4f}};
    float sea = 0.0f, total = 0.0f;
    for (const auto& ring : rings)
        for (int k = 0; k < kDirections; ++k) {
            const float a = kTwoPi * static_cast<float>(k) / kDirections;
            total += ring.weight;
            if (IsSea(island, p.x + ring.radius * std::sin(a), p.z + ring.radius * std::cos(a))) sea += ring.weight;
        }
    // Heard from the shore at full strength already; fading away up the cliffs.
    const float shore = std::min(1.0f, 2.5f * sea / total);
    // Fades by height above the sea: full up to 20, half at 50, silent from 80.
    return shore * (1.0f - smoothstep(20.0f, 80.0f, p.y - island.seaLevel()));
}

// Counts the place itself and 16 points at 25 around it. Eleven forest hits of 17 already give
// full strength, ten give 0.94.
float ForestAround(const Island& island, const talon::Vector3& p) {
    int forest = island.SurfaceAt(p.x, p.z) == SurfaceKind::Forest ? 1 : 0;
    for (int k = 0; k < kDirections; ++k) {
        const float a = kTwoPi * static_cast<float>(k) / kDirections;
        forest += island.SurfaceAt(p.x + 25.0f * std::sin(a), p.z + 25.0f * std::cos(a)) == SurfaceKind::Forest ? 1 : 0;
    }
    return std::min(1.0f, 1.6f * static_cast<float>(forest) / (kDirections + 1));
}

// Full in the village, less about the farmyard, fading over 160 m outside them.
float VillageAround(const Island& island, const talon::Vector3& p) {
    float village = 0.0f;
    for (const AreaInfo& area : island.areas()) {
        const float weight = area.desc.kind == "village" ? 1.0f : area.desc.kind == "farmyard" ? 0.6f : 0.0f;
        if (weight <= 0.0f) continue;
        // Distance outside the area's box along each axis, 0 within it. Round areas are measured
        // by their half sizes too, thus as squares.
        const float dx = std::max(std::fabs(p.x - area.desc.at.x) - area.desc.halfSize.x, 0.0f);
        const float dz = std::max(std::fabs(p.z - area.desc.at.z) - area.desc.halfSize.z, 0.0f);
        // The strongest area wins rather than the sum, so overlapping areas never exceed 1.
        village = std::max(village, weight * (1.0f - smoothstep(0.0f, 160.0f, std::hypot(dx, dz))));
    }
    return village;
}

// Covers dt / 1.5 of the remaining gap, so 0.15 s closes a tenth of it. The cap makes a long frame
// land on the target instead of overshooting.
float ease(float value, float target, float dt) { return value + (target - value) * std::min(1.0f, dt / kFadeSeconds); }

}  // namespace

AmbienceMix AmbienceAt(const Island& island, const talon::Vector3& where) {
    return {SeaAround(island, where), ForestAround(island, where), VillageAround(island, where)};
}

void IslandAmbience::Start() {
    sea_ = talon::AudioSource::CreateSilentLoop("SeaSound", transform(), seaClip);
    forest_ = talon::AudioSource::CreateSilentLoop("ForestSound", transform(), forestClip);
    village_ = talon::AudioSource::CreateSilentLoop("VillageSound", transform(), villageClip);
    if (gameObject()->scene()) island_ = gameObject()->scene()->FindObjectOfType<IslandWorld>(true);
}

void IslandAmbience::OnDisable() {
    // A source may be unset here, for instance when Start has not run.
    for (talon::AudioSource* s : {sea_.get(), forest_.get(), village_.get()})
        if (s) s->Stop();
}

bool IslandAmbience::listenerPosition(talon::Vector3& out) {
    // The found transform is kept, so the scene is searched again only while the reference is
    // empty.
    if (!listener_ && gameObject()->scene())
        if (auto* l = gameObject()->scene()->FindObjectOfType<talon::AudioListener>()) listener_ = l->transform();
    if (!listener_) return false;
    out = listener_->position();
    return true;
}

void IslandAmbience::Update() {
    // Heard only: a run whose sound goes nowhere spares the look round the island.
    if (talon::AudioSystem::NobodyListens()) return;
    const float dt = std::max(talon::Time::deltaTime, 0.0f);
    sampleTimer_ -= dt;
    talon::Vector3 at;
    // The timer is reset only on success: while the island or the listener is lacking, each frame
    // tries again. It starts at 0, so the first update samples at once.
    if (sampleTimer_ <= 0.0f && island_ && island_->island() && listenerPosition(at)) {
        sampleTimer_ = kSampleSeconds;
        target_ = AmbienceAt(*island_->island(), at);
    }
    level_ = {ease(level_.sea, target_.sea, dt), ease(level_.forest, target_.forest, dt),
              ease(level_.village, target_.village, dt)};
    auto play = [this](talon::AudioSource* s, float level) {
        if (!s) return;
        s->volume = volume * level;
        if (!s->isPlaying()) s->Play();  // also picks the loop up on a newly installed mixer
    };
    play(sea_.get(), level_.sea);
    // Forest and village are held below the surf: at full level and volume 0.5 the forest plays at
    // 0.4.
    play(forest_.get(), level_.forest * 0.8f);
    play(village_.get(), level_.village * 0.7f);
}

TALON_REGISTER(IslandAmbience, talon::TypeBuilder<IslandAmbience>("IslandAmbience")
                                   .field("seaClip", &IslandAmbience::seaClip)
                                   .field("forestClip", &IslandAmbience::forestClip)
                                   .field("villageClip", &IslandAmbience::villageClip)
                                   .field("volume", &IslandAmbience::volume));

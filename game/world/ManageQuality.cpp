/*
 * Turns one quality factor from 0 to 1 into a set of drawing values and writes them to the
 * terrains, the main camera, the engine's global settings and Config. SetQuality takes the factor
 * through ValuesFor, which reads the per-level tables, and on to apply. The tables must be filled
 * first, which Awake does before Start applies the configured level. Separately, Update runs the
 * timer behind Config::refreshObjectQuality, the flag on which the distance-switching components
 * do their work; they pick up a new Config::ObjectDistance then, not at once.
 */
#include "game/world/ManageQuality.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Terrain.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"

namespace {

// A three-entry row gives the level nearest to i; a slider between levels lands on one.
float Pick(const std::vector<float>& row, float i) {
    if (row.empty()) return 0.0f;
    // lround rounds halves away from zero, so factors from 0.25 up to just under 0.75 give level
    // 1, and 0.75 gives level 2.
    const int level = std::clamp(static_cast<int>(std::lround(i * 2.0f)), 0, 2);
    // A row too short for the level gives its last entry.
    return row[std::min<size_t>(static_cast<size_t>(level), row.size() - 1)];
}

// A two-entry row runs linearly from Low (0) to High (1).
float Blend(const std::vector<float>& row, float i) {
    if (row.empty()) return 0.0f;
    if (row.size() == 1) return row[0];
    // Entries after the second are not read. For the tree distance, 400 and 2000 at a factor of
    // 0.5 give 1200.
    return row[0] + (row[1] - row[0]) * i;
}

}  // namespace

// The number of entries has to suit the reader used in ValuesFor: three for Pick, two for Blend. A
// three-entry row given to Blend would stop at its second value even at High.
void ManageQuality::FillTables() {
    PixelError_C = {200, 150, 100};
    BaseMapDistance_C = {200, 300};
    TreeDistance_C = {400, 2000};
    TreeBillboard_C = {20, 40};
    TreeFadeBillboard_C = {10, 20};
    GrassDistance_C = {0, 0, 150};
    ObjectDistance_C = {300, 500, 600};
    CameraDistance_C = {700, 800, 1500};
    // Shadows near the camera from Normal up: one filtered look-up, soft (four) at High.
    Shadows_C = {0, 1, 2};
    ShadowMapSize_C = {0, 1024, 2048};
    ShadowDistance_C = {0, 60, 90};
    Haze_C = {0, 1, 1};
    WaterDetail_C = {0, 1, 1};
}

float ManageQuality::LevelFactor(int quality) {
    if (quality < 0) return 0.0f;
    if (quality == 0) return 0.5f;
    return 1.0f;
}

QualityValues ManageQuality::ValuesFor(float i) const {
    // A value from outside the slider's range would extrapolate the blends past High or below Low.
    i = std::isfinite(i) ? std::clamp(i, 0.0f, 1.0f) : 0.5f;
    QualityValues v;
    v.PixelError = Pick(PixelError_C, i);
    v.BaseMapDistance = Blend(BaseMapDistance_C, i);
    v.TreeDistance = Blend(TreeDistance_C, i);
    v.TreeBillboard = Blend(TreeBillboard_C, i);
    v.TreeFadeBillboard = Blend(TreeFadeBillboard_C, i);
    v.GrassDistance = Pick(GrassDistance_C, i);
    v.ObjectDistance = Pick(ObjectDistance_C, i);
    v.CameraDistance = Pick(CameraDistance_C, i);
    v.Shadows = static_cast<int>(Pick(Shadows_C, i));
    v.ShadowMapSize = Pick(ShadowMapSize_C, i);
    v.ShadowDistance = Pick(ShadowDistance_C, i);
    v.Haze = Pick(Haze_C, i) > 0.5f;
    v.WaterDetail = Pick(WaterDetail_C, i) > 0.5f;
    return v;
}

void ManageQuality::Awake() {
    // The first frame is a tick, so distance-switched objects are right from the start.
    Config::refreshObjectQualityTime = refreshObjectQualityHZ;
    FillTables();
    findTerrainsAndCamera();
}

void ManageQuality::Start() {
    // The island may have been built after this object woke.
    if (allTerrain.empty() || !mainCamera) findTerrainsAndCamera();
    SetQuality(LevelFactor(Config::Quality));
}

// Clears the list first, as both Awake and Start may call this; otherwise a terrain found by both
// would be listed twice.
void ManageQuality::findTerrainsAndCamera() {
    allTerrain.clear();
    for (talon::Terrain* t : gameObject()->scene()->FindObjectsOfType<talon::Terrain>(true)) allTerrain.emplace_back(t);
    mainCamera = talon::Camera::main();
}

void ManageQuality::SetQuality(float i) {
    if (Config::DEBUG) Utils::Log("QUALITY : " + talon::FormatShortest(i));
    apply(ValuesFor(i));
}

void ManageQuality::apply(const QualityValues& v) {
    PixelError = v.PixelError;
    BaseMapDistance = v.BaseMapDistance;
    TreeDistance = v.TreeDistance;
    TreeBillboard = v.TreeBillboard;
    TreeFadeBillboard = v.TreeFadeBillboard;
    GrassDistance = v.GrassDistance;
    ObjectDistance = v.ObjectDistance;
    CameraDistance = v.CameraDistance;
    for (const auto& ref : allTerrain) {
        talon::Terrain* t = ref.get();
        if (!t) continue;
        t->heightmapPixelError = PixelError;
        t->basemapDistance = BaseMapDistance;
        t->treeDistance = TreeDistance;
        t->treeBillboardDistance = TreeBillboard;
        t->treeCrossFadeLength = TreeFadeBillboard;
        // A grass distance of 0, as at Low and Normal, sets the density to 0 as well as the
        // distance.
        t->detailObjectDensity = GrassDistance > 0.0f ? 1.0f : 0.0f;
        t->detailObjectDistance = GrassDistance;
    }
    Config::ObjectDistance = ObjectDistance;
    // The camera may not have existed at either search, so it is looked up again here; without one
    // the remaining settings still apply.
    if (!mainCamera) mainCamera = talon::Camera::main();
    if (talon::Camera* camera = mainCamera.get()) {
        camera->farClipPlane = CameraDistance;
        camera->renderingPath = talon::RenderingPath::Forward;
    }
    Fog = false;
    talon::RenderSettings::fog = Fog;
    Anisotropic = true;
    talon::QualitySettings::anisotropicFiltering = talon::AnisotropicFiltering::Enable;
    ApplyDrawingSwitches(v);
}

void ManageQuality::ApplyDrawingSwitches(const QualityValues& v) {
    using talon::QualitySettings;
    talon::RenderSettings::haze = v.Haze;
    talon::RenderSettings::waterDetail = v.WaterDetail;
    // All three values must allow shadows; the zeros at Low fail the first test.
    const bool shadows = v.Shadows > 0 && v.ShadowMapSize >= 16 && v.ShadowDistance > 0;
    QualitySettings::shadows = !shadows           ? talon::ShadowQuality::Disable
                               : v.Shadows >= 2 ? talon::ShadowQuality::All
                                                : talon::ShadowQuality::HardOnly;
    // With shadows off, the map size and distance keep their former values, so the zeros of Low
    // are not written.
    if (!shadows) return;
    QualitySettings::shadowMapSize = static_cast<int>(v.ShadowMapSize);
    QualitySettings::shadowDistance = v.ShadowDistance;
}

// The time must pass the interval, not just reach it, and then restarts from zero. The flag stays
// up until this method next runs, so components updated after this one see it in the same frame
// and those updated before it see it in the next.
void ManageQuality::Update() {
    Config::refreshObjectQualityTime += talon::Time::deltaTime;
    if (Config::refreshObjectQualityTime > refreshObjectQualityHZ) {
        Config::refreshObjectQuality = true;
        Config::refreshObjectQualityTime = 0.0f;
    } else if (Config::refreshObjectQuality) {
        Config::refreshObjectQuality = false;
    }
}

TALON_REGISTER(ManageQuality, talon::TypeBuilder<ManageQuality>("ManageQuality")
                                  .field("refreshObjectQualityHZ", &ManageQuality::refreshObjectQualityHZ)
                                  .field("InitQuality", &ManageQuality::InitQuality)
                                  .field("PixelError", &ManageQuality::PixelError)
                                  .field("BaseMapDistance", &ManageQuality::BaseMapDistance)
                                  .field("TreeDistance", &ManageQuality::TreeDistance)
                                  .field("TreeBillboard", &ManageQuality::TreeBillboard)
                                  .field("TreeFadeBillboard", &ManageQuality::TreeFadeBillboard)
                                  .field("CameraDistance", &ManageQuality::CameraDistance)
                                  .field("ObjectDistance", &ManageQuality::ObjectDistance)
                                  .field("GrassDistance", &ManageQuality::GrassDistance)
                                  .field("Fog", &ManageQuality::Fog)
                                  .field("Anisotropic", &ManageQuality::Anisotropic)
                                  .method("SetQuality", &ManageQuality::SetQuality));

// The driving scene's quality levels: terrain detail, tree and grass distances, the object
// distance, the main camera's far plane and the sun's shadows for Low, Normal and High
// (Low draws as cheaply as the game always did); and the refresh tick,
// Config.refreshObjectQuality raised for one frame about once a second.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace talon {
class Camera;
class Terrain;
}  // namespace talon

// Every value one quality level applies.
struct QualityValues {
    float PixelError = 0, BaseMapDistance = 0, TreeDistance = 0, TreeBillboard = 0, TreeFadeBillboard = 0;
    float ObjectDistance = 0, CameraDistance = 0, GrassDistance = 0;
    // The sun's shadows: 0 none (the blob under the truck only), 1 hard, 2 soft; map size, reach.
    int Shadows = 0;
    float ShadowMapSize = 0, ShadowDistance = 0;
    bool Haze = false;         // the distance fading into the horizon colour
    bool WaterDetail = false;  // clear shallows and surf from the water's depth map
};

class ManageQuality : public talon::Component {
public:
    // Per level. Three entries are picked (Low, Normal, High); two are blended from Low to High.
    std::vector<float> PixelError_C, BaseMapDistance_C, TreeDistance_C, TreeBillboard_C, TreeFadeBillboard_C, ObjectDistance_C,
        CameraDistance_C, GrassDistance_C, Shadows_C, ShadowMapSize_C, ShadowDistance_C,
        Haze_C, WaterDetail_C;
    std::vector<talon::Ref<talon::Terrain>> allTerrain;
    talon::Ref<talon::Camera> mainCamera;
    float refreshObjectQualityHZ = 1.0f;  // seconds between refresh ticks

    // The values last applied.
    float PixelError = 0, BaseMapDistance = 0, TreeDistance = 0, TreeBillboard = 0, TreeFadeBillboard = 0, CameraDistance = 0,
          ObjectDistance = 0, GrassDistance = 0;
    bool Fog = false;
    bool Anisotropic = true;
    float InitQuality = 1.0f;

    // Applies a level: i = 0 Low, 0.5 Normal, 1 High (the pause dialog's slider).
    void SetQuality(float i);
    // The blend factor of a Config.Quality level (-1, 0, 1).
    static float LevelFactor(int quality);
    // What SetQuality(i) applies, from the tables.
    QualityValues ValuesFor(float i) const;
    // The tables as the game ships them.
    void FillTables();
    // The engine's drawing switches of a level (shadows), without a scene: also for tools.
    static void ApplyDrawingSwitches(const QualityValues& v);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void findTerrainsAndCamera();
    void apply(const QualityValues& v);
};

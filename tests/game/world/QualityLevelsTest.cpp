// Quality levels: the values each level applies to the terrain, the camera and the object
// distance, the level chosen at start, and the one-second refresh tick.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Terrain.h"
#include "game/core/Config.h"
#include "game/world/ManageQuality.h"

using namespace talon;

namespace {

// Holds the terrain and the main camera that the quality manager writes to. Both exist before any
// manager is made, and the camera carries the MainCamera tag.
class QualityLevels : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Config::ResetToDefaults();
        terrain_ = GameObject::Create("Terrain")->AddComponent<Terrain>();
        GameObject* eye = GameObject::Create("Main Camera");
        eye->setTag("MainCamera");
        camera_ = eye->AddComponent<Camera>();
    }
    // Config, RenderSettings and QualitySettings are static and do not belong to the scene, so
    // each is reset by itself. Otherwise the last level applied here would leak into the next
    // test.
    void TearDown() override {
        Engine::Get().Reset();
        Config::ResetToDefaults();
        RenderSettings::Reset();
        QualitySettings::Reset();
    }
    // Each call makes another manager on its own object. A test that needs a second one has to
    // destroy the first.
    ManageQuality* Manager() { return GameObject::Create("Quality")->AddComponent<ManageQuality>(); }

    Terrain* terrain_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(QualityLevels, EachLevelAppliesItsRowOfValues) {
    struct Case {
        const char* level;
        float i;
        float pixelError, baseMap, trees, billboard, fade, grass, objects, farPlane;
    } cases[] = {
        {"low", 0.0f, 200, 200, 400, 20, 10, 0, 300, 700},
        {"normal", 0.5f, 150, 250, 1200, 30, 15, 0, 500, 800},
        {"high", 1.0f, 100, 300, 2000, 40, 20, 150, 600, 1500},
    };
    ManageQuality* q = Manager();
    for (const Case& c : cases) {
        // These three are set to the wrong values before every level, so the checks below prove
        // that SetQuality writes them each time and that they are not left over from the level
        // before.
        RenderSettings::fog = true;
        QualitySettings::anisotropicFiltering = AnisotropicFiltering::Disable;
        camera_->renderingPath = RenderingPath::VertexLit;
        q->SetQuality(c.i);
        EXPECT_FLOAT_EQ(terrain_->heightmapPixelError, c.pixelError) << c.level;
        EXPECT_FLOAT_EQ(terrain_->basemapDistance, c.baseMap) << c.level;
        EXPECT_FLOAT_EQ(terrain_->treeDistance, c.trees) << c.level;
        EXPECT_FLOAT_EQ(terrain_->treeBillboardDistance, c.billboard) << c.level;
        EXPECT_FLOAT_EQ(terrain_->treeCrossFadeLength, c.fade) << c.level;
        EXPECT_FLOAT_EQ(terrain_->detailObjectDistance, c.grass) << c.level;
        EXPECT_FLOAT_EQ(terrain_->detailObjectDensity, c.grass > 0 ? 1.0f : 0.0f) << c.level << ": grass only when drawn";
        EXPECT_FLOAT_EQ(Config::ObjectDistance, c.objects) << c.level;
        EXPECT_FLOAT_EQ(camera_->farClipPlane, c.farPlane) << c.level;
        EXPECT_EQ(camera_->renderingPath, RenderingPath::Forward) << c.level;
        EXPECT_FALSE(RenderSettings::fog) << c.level;
        EXPECT_EQ(QualitySettings::anisotropicFiltering, AnisotropicFiltering::Enable) << c.level;
    }
}

TEST_F(QualityLevels, SliderValuesBetweenAndBeyondTheLevels) {
    ManageQuality* q = Manager();
    // 0.25 lies halfway between Low (0) and Normal (0.5), so the tree distance is halfway between
    // 400 and 1200. The object distance is picked, not blended, and this exact tie goes to the
    // upper level: 500, not 300.
    const QualityValues between = q->ValuesFor(0.25f);
    EXPECT_FLOAT_EQ(between.TreeDistance, 800.0f) << "blended rows follow the slider";
    EXPECT_FLOAT_EQ(between.ObjectDistance, 500.0f) << "picked rows take the nearest level";
    const QualityValues beyond = q->ValuesFor(3.0f);
    EXPECT_FLOAT_EQ(beyond.TreeDistance, 2000.0f) << "no extrapolation past High";
    EXPECT_FLOAT_EQ(beyond.CameraDistance, 1500.0f);
    EXPECT_FLOAT_EQ(q->ValuesFor(-1.0f).TreeDistance, 400.0f);
}

TEST_F(QualityLevels, TheStoredLevelIsAppliedBeforeTheFirstFrame) {
    struct Case {
        int quality;
        float farPlane, objects;
    } cases[] = {{-1, 700, 300}, {0, 800, 500}, {1, 1500, 600}};
    // The stored level counts -1, 0, 1, while SetQuality takes 0, 0.5, 1 for the same three rows.
    // One frame is enough for the manager to apply it without a call from the test.
    for (const Case& c : cases) {
        Config::Quality = c.quality;
        ManageQuality* q = Manager();
        Engine::Get().Frame(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(camera_->farClipPlane, c.farPlane) << c.quality;
        EXPECT_FLOAT_EQ(Config::ObjectDistance, c.objects) << c.quality;
        // The old manager goes, and a frame passes, before the next one is made, so each stored
        // level is applied by its own manager.
        Destroy(q->gameObject());
        Engine::Get().Frame(1.0f / 60.0f);
    }
}

TEST_F(QualityLevels, RefreshTickIsOneFrameAboutEverySecondAndStopsWhilePaused) {
    Manager();
    std::vector<int> tickFrames;
    const float dt = 1.0f / 60.0f;
    // 190 frames are a little over three seconds. With gaps of at most 62 frames the fourth tick
    // comes by frame 186, so four ticks always fit.
    for (int frame = 0; frame < 190; ++frame) {
        Engine::Get().Frame(dt);
        if (Config::refreshObjectQuality) tickFrames.push_back(frame);
    }
    ASSERT_GE(tickFrames.size(), 4u);
    EXPECT_EQ(tickFrames[0], 0) << "the first frame is a tick";
    for (size_t k = 1; k < tickFrames.size(); ++k) {
        const int gap = tickFrames[k] - tickFrames[k - 1];
        // A flag left up for two frames would show here as a gap of 1.
        EXPECT_GE(gap, 60) << "one tick a second, each a single frame";
        EXPECT_LE(gap, 62);
    }
    // With the time scale at 0 the frames still run but game time stands still. A tick on real
    // time would come about three times in these 180 frames.
    Time::timeScale = 0.0f;
    int pausedTicks = 0;
    for (int frame = 0; frame < 180; ++frame) {
        Engine::Get().Frame(dt);
        pausedTicks += Config::refreshObjectQuality;
    }
    // The time scale is static as well, so it is put back before the test ends.
    Time::timeScale = 1.0f;
    EXPECT_LE(pausedTicks, 1) << "the tick runs on game time (at most the frame it was raised in)";
}

}  // namespace

// Low comes last on purpose of the check: it has to switch off the shadows and the haze that High
// has just switched on.
TEST_F(QualityLevels, ShadowsAndHazeFromNormalUpLowDrawsAsBefore) {
    struct Case {
        const char* level;
        float i;
        ShadowQuality shadows;
        int mapSize;
        float distance;
        bool haze;
    } cases[] = {
        {"normal", 0.5f, ShadowQuality::HardOnly, 1024, 60, true},
        {"high", 1.0f, ShadowQuality::All, 2048, 90, true},
        {"low", 0.0f, ShadowQuality::Disable, -1, -1, false},
    };
    ManageQuality* q = Manager();
    for (const Case& c : cases) {
        q->SetQuality(c.i);
        EXPECT_EQ(QualitySettings::shadows, c.shadows) << c.level;
        // A map size or distance of -1 means the level makes no promise about it, as Low draws no
        // shadows.
        if (c.mapSize > 0) {
            EXPECT_EQ(QualitySettings::shadowMapSize, c.mapSize) << c.level;
        }
        if (c.distance > 0) {
            EXPECT_FLOAT_EQ(QualitySettings::shadowDistance, c.distance) << c.level;
        }
        // Haze is a setting apart from fog, which stays off at every level.
        EXPECT_EQ(RenderSettings::haze, c.haze) << c.level;
    }
}

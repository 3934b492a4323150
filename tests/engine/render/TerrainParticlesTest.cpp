// Terrain detail and scattering rules (chunk levels by distance and pixel error, trees as
// meshes near and billboards far with a complementary cross-fade, grass only within its
// distance) and the particle emitter's on/off and time rules; the draw-call budget of a
// whole island view.
#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "SceneHelpers.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Terrain.h"

using namespace talon;
using namespace rendertest;

namespace {

// Works from recorded draw calls and frame statistics instead of pixels, so the rules can be
// checked as exact counts and distances.
class TerrainRules : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        auto backend = std::make_unique<RecordingBackend>();
        // Kept before the move empties `backend`; the render system owns the recorder from then
        // on.
        recorder = backend.get();
        system = RenderSystem::Install(std::move(backend));
        system->SetTargetSize(640, 480);
    }
    void TearDown() override { Engine::Get().Reset(); }
    void Frame() { Engine::Get().Frame(1.0f / 60.0f); }
    // The data is shared, so a test that keeps its own pointer can change the data after the
    // terrain has taken it.
    Terrain* AddTerrain(std::shared_ptr<TerrainData> data) {
        auto* t = GameObject::Create("Terrain")->AddComponent<Terrain>();
        t->setTerrainData(std::move(data));
        return t;
    }
    RecordingBackend* recorder = nullptr;
    RenderSystem* system = nullptr;
};

TEST_F(TerrainRules, ChunkDetailFallsWithDistanceAndWithALargerPixelError) {
    // 257 samples make 256 cells a side; at 32 cells to a chunk that is 8 by 8, the 64 chunks
    // expected below, each 128 units wide.
    Terrain* terrain = AddTerrain(TerrainData::MakeRolling(257, Vector3(1024, 60, 1024), 3, 60));
    terrain->chunkCells = 32;
    Camera* cam = LookFrom({20, 70, 20}, {900, 0, 900});
    // The far corner is about 1420 units away, so the far plane has to reach beyond it for chunk
    // 63 to be seen.
    cam->farClipPlane = 3000;
    // Levels are chosen while a frame is drawn, so the new error only shows after Frame. The
    // lambda returns a copy, which keeps `fine` intact when the second call runs.
    auto levelsWith = [&](float pixelError) {
        terrain->heightmapPixelError = pixelError;
        Frame();
        return terrain->lastChunkLevels();
    };
    std::vector<int> fine = levelsWith(1), coarse = levelsWith(40);
    ASSERT_EQ(fine.size(), 64u);
    int nearLevel = fine[0], farLevel = fine[63];  // chunk 0 under the camera, 63 far away
    // A higher level means a coarser mesh and a negative one a chunk that is not drawn, so this
    // also fails if the far chunk is culled.
    EXPECT_LT(nearLevel, farLevel) << "far chunks use fewer triangles";
    int fineSum = 0, coarseSum = 0;
    for (size_t i = 0; i < fine.size(); ++i) {
        ASSERT_EQ(fine[i] < 0, coarse[i] < 0) << "visibility does not depend on the error";
        if (fine[i] >= 0) {
            EXPECT_LE(fine[i], coarse[i]) << "chunk " << i;
            fineSum += fine[i];
            coarseSum += coarse[i];
        }
    }
    // Each chunk may keep its level, as the check above allows equality; the sums prove that at
    // least one got coarser.
    EXPECT_LT(fineSum, coarseSum);
    auto flat = std::make_shared<TerrainData>(65, Vector3(256, 10, 256));
    terrain->setTerrainData(flat);
    // Even the strictest error used here has to leave flat ground coarse, since dropping vertices
    // does not change its shape.
    terrain->heightmapPixelError = 1;
    Frame();
    for (int level : terrain->lastChunkLevels()) {
        if (level >= 0) {
            EXPECT_GT(level, 0) << "flat ground never needs full detail";
        }
    }
}

TEST_F(TerrainRules, TreesCrossFadeFromMeshesToBillboards) {
    auto data = std::make_shared<TerrainData>(65, Vector3(256, 10, 256));
    data->treePrototypes = DefaultTreePrototypes();
    // One prototype is left, so all the trees share index 0 and a single mesh name.
    data->treePrototypes.resize(1);
    // A row of trees straight ahead at 10, 20 ... 120 units.
    for (int i = 1; i <= 12; ++i) data->treeInstances.push_back({Vector3(128, 0, 10.0f * i + 5), 1, 1, 0, Color::white, 0});
    // The trees were pushed straight into the list, so the data has to be marked as changed by
    // hand.
    data->MarkChanged();
    Terrain* terrain = AddTerrain(data);
    terrain->treeBillboardDistance = 40;
    terrain->treeCrossFadeLength = 20;
    terrain->treeDistance = 100;
    LookFrom({128, 3, 5}, {128, 3, 200});
    Frame();
    std::vector<std::pair<float, float>> meshFade, boardFade;  // distance, fade
    bool complementary = true;
    for (const auto& d : recorder->draws)
        for (const auto& i : d.instances) {
            // Column 3 of the model matrix holds the position. The camera is 3 units up, so the
            // tree 50 ahead is 50.09 away.
            float dist = glm::length(Vector3(i.model[3]) - Vector3(128, 3, 5));
            if (d.mesh == "tree-broadleaf") meshFade.push_back({dist, i.params.x});
            if (d.mesh == "tree-billboard") {
                boardFade.push_back({dist, i.params.x});
                // params.x carries the fade, and a params.z of 1 selects the inverted pattern. One
                // billboard without it clears the flag for good.
                complementary = complementary && i.params.z == 1.0f;
            }
        }
    // Trees at 10..40 are meshes only, 40..60 both, 60..100 billboards, past 100 nothing.
    EXPECT_EQ(meshFade.size(), 5u) << "meshes nearer than 60";
    EXPECT_EQ(boardFade.size(), 6u) << "billboards from 40 out to the 100 tree distance";
    // At 50.09 units the mesh fade is about 0.496 and the billboard fade about 0.504, which add up
    // to 1. The slack of 0.02 equals 0.4 units of distance.
    for (auto [dist, fade] : meshFade) EXPECT_NEAR(fade, std::clamp(1.0f - (dist - 40) / 20, 0.0f, 1.0f), 0.02f) << dist;
    for (auto [dist, fade] : boardFade) EXPECT_NEAR(fade, std::clamp((dist - 40) / 20, 0.0f, 1.0f), 0.02f) << dist;
    EXPECT_TRUE(complementary) << "billboards use the inverted pattern, filling what the mesh leaves";
}

TEST_F(TerrainRules, GrassOnlyWithinItsDistanceAndDensity) {
    auto data = std::make_shared<TerrainData>(65, Vector3(256, 10, 256));
    data->FillGrass(32, 1.0f);
    Terrain* terrain = AddTerrain(data);
    LookFrom({128, 2, 100}, {128, 0, 160});
    // The last case keeps the distance of the second, so only the density can be what removes the
    // grass.
    struct Case {
        const char* what;
        float distance, density;
        bool grass;
    } cases[] = {{"distance 0 (normal quality)", 0, 1, false}, {"distance 150 (high)", 150, 1, true}, {"density 0", 150, 0, false}};
    for (const auto& c : cases) {
        terrain->detailObjectDistance = c.distance;
        terrain->detailObjectDensity = c.density;
        Frame();
        size_t tufts = recorder->InstancesOf("grass-tuft");
        EXPECT_EQ(tufts > 0, c.grass) << c.what;
        for (const auto& d : recorder->draws) {
            if (d.mesh != "grass-tuft") continue;
            // Distance is measured over the ground from the camera at x 128, z 100, leaving height
            // out.
            for (const auto& i : d.instances)
                EXPECT_LE(glm::length(Vector2(i.model[3].x - 128, i.model[3].z - 100)), c.distance + 1e-3f) << c.what;
        }
    }
}

// The terrain's data may bring its own picture for the tufts; without one they keep the
// built-in blades.
TEST_F(TerrainRules, GrassTakesTheDataPictureWhenItHasOne) {
    auto data = std::make_shared<TerrainData>(65, Vector3(256, 10, 256));
    data->FillGrass(32, 1.0f);
    Terrain* terrain = AddTerrain(data);
    terrain->detailObjectDistance = 60;
    LookFrom({128, 2, 100}, {128, 0, 160});
    // Draws a fresh frame on each call and gives the texture of the first tuft draw.
    auto tuftTexture = [&] {
        Frame();
        for (const auto& d : recorder->draws)
            if (d.mesh == "grass-tuft") return d.texture;
        // Spelled as a string because both returns of the lambda must have the same type. A frame
        // without grass then fails with a readable value.
        return std::string("no tufts");
    };
    EXPECT_EQ(tuftTexture(), "proc/grass-blade");
    // Nothing is marked as changed here, so the terrain has to notice the new picture by itself on
    // the next frame.
    data->grassTexture = std::make_shared<Texture>(Image(8, 8, {20, 120, 30, 255}), "meadow");
    EXPECT_EQ(tuftTexture(), "meadow");
    data->grassTexture.reset();
    EXPECT_EQ(tuftTexture(), "proc/grass-blade");
}

TEST_F(TerrainRules, IslandViewStaysWithinTheDrawCallBudget) {
    auto data = TerrainData::MakeRolling(513, Vector3(3000, 80, 3000), 11, 80);
    data->ScatterTrees(10000, 4, 1.0f);
    Terrain* terrain = AddTerrain(data);
    // Half the size of 3000 each way, which centres the island on the origin.
    terrain->transform()->setPosition({-1500, 0, -1500});
    // The trees' limit lies beyond the camera's far plane of 800, so the far plane ends the forest
    // first. Past 30 + 15 = 45 units the trees are billboards only.
    terrain->treeDistance = 1200;
    terrain->treeBillboardDistance = 30;
    terrain->treeCrossFadeLength = 15;
    terrain->heightmapPixelError = 150;
    // The row stands at z = 100, about 900 units ahead of the camera and past its far plane.
    for (int i = 0; i < 300; ++i) Shape(i % 2 ? "box" : "cylinder", {i * 3.0f - 450, 40, 100}, Color::white);
    Camera* cam = LookFrom({0, 120, -800}, {0, 0, 400});
    cam->farClipPlane = 800;
    Frame();
    EXPECT_LE(system->lastFrameStats().drawCalls, 300);
    // An empty picture would also meet the budget, so this makes sure there is a forest in it.
    EXPECT_GT(recorder->InstancesOf("tree-billboard"), 100u) << "the far forest is drawn";
}

class ParticleRules : public ::testing::Test {
protected:
    void TearDown() override {
        // The time scale is static and one test sets it to 0, which would freeze the tests after
        // it.
        Time::timeScale = 1.0f;
        Engine::Get().Reset();
    }
    // A fixed rate and a lifetime of exactly 1 s without variation let the tests work out particle
    // counts by hand.
    static ParticleSystem* Emitter(int seed) {
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->randomSeed = seed;
        ps->emissionRate = 50;
        ps->startLifetime = 1.0f;
        ps->lifetimeVariation = 0;
        return ps;
    }
};

TEST_F(ParticleRules, EmissionSwitchRateLifetimeAndSeeds) {
    ParticleSystem* ps = Emitter(7);
    // 30 steps of 0.02 s make 0.6 s, short of the 1 s lifetime, so none has died yet. The slack of
    // 1 covers rounding in the steps.
    for (int i = 0; i < 30; ++i) ps->Simulate(0.02f);
    EXPECT_NEAR(ps->particleCount(), 30, 1) << "50 a second for 0.6 s";
    ps->setEnableEmission(false);
    // The particles are now 0.5 to 1.1 s old, so those born in the first 0.1 s, about 5 of the 30,
    // are gone.
    ps->Simulate(0.5f);
    EXPECT_GT(ps->particleCount(), 0) << "live particles finish their life";
    EXPECT_LT(ps->particleCount(), 30);
    // The youngest are now about 1.1 s old, past their lifetime.
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0) << "and none came while emission was off";
    ps->emit = true;
    // A burst adds its particles at once, with no time step needed before they are counted.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5) << "bursts work with emission on";

    ParticleSystem* twin = Emitter(7);
    ParticleSystem* other = Emitter(8);
    for (auto* p : {twin, other}) p->Simulate(0.2f);
    // The seed varies the particles but not how many there are: 0.2 s at 50 a second gives about
    // 10 for either.
    ASSERT_EQ(twin->particleCount(), other->particleCount());
    EXPECT_NE(twin->particles()[0].velocity, other->particles()[0].velocity);
    ParticleSystem* again = Emitter(7);
    again->Simulate(0.2f);
    // Compared without tolerance: the same seed and the same step have to give exactly the same
    // numbers.
    EXPECT_EQ(again->particles()[0].velocity, twin->particles()[0].velocity) << "a seed replays its particles";
}

TEST_F(ParticleRules, FrozenAtTimeScaleZero) {
    ParticleSystem* ps = Emitter(3);
    // Time passes through the engine here, not through Simulate, because it is the engine's clock
    // that the time scale slows.
    Engine::Get().Frame(0.1f);
    Engine::Get().Frame(0.1f);
    int before = ps->particleCount();
    // Stops the test if there are no particles, since the next line reads the first one.
    ASSERT_GT(before, 0);
    float age = ps->particles()[0].age;
    Time::timeScale = 0.0f;
    // Ten frames ask for a whole second, the full lifetime, so any leak of real time would show in
    // the age.
    for (int i = 0; i < 10; ++i) Engine::Get().Frame(0.1f);
    EXPECT_EQ(ps->particleCount(), before) << "no emission on frozen time";
    EXPECT_FLOAT_EQ(ps->particles()[0].age, age) << "and no ageing";
}

TEST_F(ParticleRules, StandStillFarFromTheMainCameraUnlessTheyNeverCull) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    struct Case {
        float distance, cullDistance;
        bool simulated;
    } cases[] = {{100.0f, 400.0f, true}, {399.0f, 400.0f, true}, {401.0f, 400.0f, false}, {5000.0f, 0.0f, true}};
    for (const Case& c : cases) {
        ParticleSystem* ps = Emitter(5);
        ps->cullDistance = c.cullDistance;
        // The camera stays at the origin, so the z position is also the distance from it.
        ps->transform()->setPosition({0, 0, c.distance});
        Engine::Get().Frame(0.1f);
        Engine::Get().Frame(0.1f);
        EXPECT_EQ(ps->particleCount() > 0, c.simulated) << c.distance << " away, culled past " << c.cullDistance;
    }
}

}  // namespace

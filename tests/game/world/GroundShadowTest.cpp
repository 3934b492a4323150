// The truck's ground shadow: where the plane lies and how it tilts, fades and turns over
// flat ground, a slope, other cars and the void, and that it comes back after a gap.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/vehicle/Ombre.h"

using namespace talon;

namespace {

// Checks where the truck's shadow plane lies and how strong it is after the truck has been put
// somewhere and a few frames have run. The ground is built from box colliders on numbered layers;
// Ombre probes downwards, stores the distance, and moves, tilts and fades the plane or hides its
// renderer. The truck, the plane and Ombre are built once in SetUp, and tests move the truck with
// DriveTo.
class GroundShadow : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        // The blob's strength depends on whether the sun casts shadows: the defaults (none),
        // whatever a test before this one chose.
        talon::QualitySettings::Reset();
        shared_ = std::make_shared<Material>("Shadow", ShaderKind::Unlit);
        shared_->color = Color(0.1f, 0.1f, 0.1f, 1.0f);
        truck_ = GameObject::Create("Player");
        truck_->setLayer(8);
        // The plane is made as a child before Ombre is added, and nothing here hands it over, so
        // Ombre has to find it by itself.
        GameObject* plane = GameObject::Create("OmbrePlane", truck_->transform());
        renderer_ = plane->AddComponent<MeshRenderer>();
        renderer_->primitive = "plane";
        renderer_->setSharedMaterial(shared_);
        shadow_ = truck_->AddComponent<Ombre>();
        plane_ = plane->transform();
    }
    void TearDown() override {
        Engine::Get().Reset();
        talon::QualitySettings::Reset();
    }

    // The position is the box's centre: a block 2 high centred at y = -1 has its top at y = 0,
    // which is the ground level in most tests.
    static GameObject* Block(const char* name, int layer, Vector3 centre, Vector3 size, Vector3 euler = {0, 0, 0}) {
        GameObject* o = GameObject::Create(name);
        o->setLayer(layer);
        o->transform()->setPosition(centre);
        o->transform()->setEulerAngles(euler);
        o->AddComponent<BoxCollider>()->setSize(size);
        return o;
    }
    // Places the truck directly, without physics driving it, and then runs the frames in which the
    // shadow catches up.
    void DriveTo(Vector3 at, float yaw = 0.0f, int frames = 1) {
        truck_->transform()->setPosition(at);
        truck_->transform()->setEulerAngles({0, yaw, 0});
        for (int i = 0; i < frames; ++i) Engine::Get().Frame(Time::fixedDeltaTime);
    }
    float Tilt() const { return Angle(plane_->up(), Vector3(0, 1, 0)); }

    std::shared_ptr<Material> shared_;
    GameObject* truck_ = nullptr;
    MeshRenderer* renderer_ = nullptr;
    Ombre* shadow_ = nullptr;
    Transform* plane_ = nullptr;
};

// The probe starts one unit above the truck, so the distance is its height plus 1. Opacity falls
// in a straight line by about 0.063 per unit, from 0.667 at distance 1 to 0.352 at distance 6, and
// reaches its floor of 0.1 at distance 10. At height 15 it is therefore still 0.1.
TEST_F(GroundShadow, LiesJustAboveTheGroundAndFadesWithHeight) {
    Block("ground", 9, {0, -1, 0}, {200, 2, 200});
    struct Case {
        float truckHeight;
        float alpha;
    } cases[] = {{0.0f, 0.6673913f}, {0.7f, 0.6232609f}, {5.0f, 0.3521739f}, {9.0f, 0.1f}, {15.0f, 0.1f}};
    for (const Case& c : cases) {
        DriveTo({3, c.truckHeight, -4}, 0, 2);
        EXPECT_NEAR(shadow_->distance, c.truckHeight + 1.0f, 1e-3f) << c.truckHeight;
        EXPECT_NEAR(plane_->position().y, Ombre::kLift, 1e-3f) << c.truckHeight << ": 0.12 over the hit point";
        EXPECT_NEAR(plane_->position().x, 3.0f, 1e-4f);
        EXPECT_NEAR(plane_->position().z, -4.0f, 1e-4f);
        ASSERT_NE(shadow_->material, nullptr);
        EXPECT_NEAR(shadow_->material->color.a, c.alpha, 1e-4f) << c.truckHeight;
        EXPECT_FLOAT_EQ(shadow_->material->color.r, 0.1f) << "the colour is kept";
    }
    // Ombre fades a material of its own; changing the shared one would fade whatever else uses it.
    EXPECT_FLOAT_EQ(shared_->color.a, 1.0f) << "the shared picture is not faded";
}

// One frame covers about a sixth of the 30 degrees, roughly 5, so the tilt must lie between 1 and
// 15. After 60 more frames the remainder is negligible.
TEST_F(GroundShadow, TiltsTowardsASlopeOverSeveralFramesAndTurnsWithTheTruck) {
    Block("slope", 9, {0, -5, 0}, {100, 2, 100}, {0, 0, 30});
    DriveTo({0, -2, 0}, 0, 1);
    const float afterOne = Tilt();
    EXPECT_GT(afterOne, 1.0f);
    EXPECT_LT(afterOne, 15.0f) << "a sixth of the way a frame, not at once";
    DriveTo({0, -2, 0}, 0, 60);
    EXPECT_NEAR(Tilt(), 30.0f, 0.5f);
    // Unlike the tilt, the heading follows within one frame: easing by a sixth would give only
    // about 12 of the 75 degrees.
    DriveTo({0, -2, 0}, 75, 1);
    Vector3 heading = plane_->forward();
    // The plane lies on the slope, so its forward is flattened before the angle is measured; this
    // shifts it slightly, hence the wide tolerance of 4 degrees.
    heading.y = 0;
    EXPECT_NEAR(SignedAngle(Vector3(0, 0, 1), Normalized(heading), Vector3(0, 1, 0)), 75.0f, 4.0f);
}

TEST_F(GroundShadow, OtherCarsDoNotCarryItAndTheVoidHidesItUntilGroundReturns) {
    Block("ground", 9, {0, -1, 0}, {40, 2, 40});
    Block("water volume", 4, {100, -1, 0}, {40, 2, 40});
    // Its top is at y = 1.5, between the truck at 3 and the ground at 0, so a probe that accepted
    // this layer would lift the plane.
    Block("another car", 12, {0, 1, 0}, {4, 1, 4});
    DriveTo({0, 3, 0}, 0, 2);
    EXPECT_NEAR(plane_->position().y, Ombre::kLift, 1e-3f) << "through the car to the ground";
    EXPECT_TRUE(renderer_->enabled());
    DriveTo({0, -25, 300}, 0, 2);  // far over nothing
    EXPECT_FLOAT_EQ(shadow_->distance, Ombre::kProbeLength);
    EXPECT_FALSE(renderer_->enabled()) << "no ground within 20: no shadow";
    // The probe starts at y = 21, one unit more than its reach of 20 above the ground. The car's
    // top is only 19.5 below it, but cars do not count.
    DriveTo({0, 20, 0}, 0, 2);
    EXPECT_FALSE(renderer_->enabled()) << "still 19 above the ground: out of reach";
    DriveTo({100, 2, 0}, 0, 2);
    EXPECT_TRUE(renderer_->enabled()) << "back over something to lie on (here water)";
    EXPECT_NEAR(plane_->position().y, Ombre::kLift, 1e-3f);
}

// On water the plane is moved one unit along the truck's forward, which at yaw 90 is +x, and the
// wake object is put at the same place. The opacity is a constant here and does not follow the
// height.
TEST_F(GroundShadow, WaterVariantLiesAheadWithItsWakeAtAFixedOpacity) {
    Block("water", 4, {0, -1, 0}, {100, 2, 100});
    GameObject* wake = GameObject::Create("WatterPlane");
    shadow_->watterEffect = wake;
    shadow_->isWatter = true;
    DriveTo({0, 0.5f, 0}, 90, 2);
    EXPECT_NEAR(plane_->position().x, 1.0f, 1e-3f) << "one unit ahead of the truck (facing east)";
    EXPECT_NEAR(plane_->position().y, Ombre::kWaterLift, 1e-3f);
    EXPECT_NEAR(Distance(wake->transform()->position(), plane_->position()), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(shadow_->material->color.a, Ombre::kWaterAlpha);
}

TEST_F(GroundShadow, FollowsTheGroundWheneverAFrameIsDrawnAndRestsWhenNothingIs) {
    Block("ground", 9, {0, -1, 0}, {200, 2, 200});
    RenderSystem::Install(std::make_unique<NullBackend>(/*walkScene=*/false));
    ASSERT_TRUE(RenderSystem::NobodyLooks());
    DriveTo({0, 4, 0}, 0, 2);
    // 10 is the value the field holds before any probe; a probe from this height would have given
    // 4 + 1 = 5.
    EXPECT_FLOAT_EQ(shadow_->distance, 10.0f) << "no probe where nothing is drawn";
    // The first render system is taken out before the second is installed, so that only the
    // drawing one answers NobodyLooks.
    Engine::Get().RemoveSystem(RenderSystem::Get());
    RenderSystem::Install(std::make_unique<NullBackend>(/*walkScene=*/true));
    ASSERT_FALSE(RenderSystem::NobodyLooks());
    DriveTo({0, 4, 0}, 0, 2);
    EXPECT_NEAR(shadow_->distance, 5.0f, 1e-3f) << "drawn frames probe again";
    EXPECT_NEAR(plane_->position().y, Ombre::kLift, 1e-3f);
}

}  // namespace

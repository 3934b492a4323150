// Where cone emitters place their births and how particles are turned: spread over the
// whole disc of the shape radius when asked (rain over an area), and upright when random
// spin is off (streaks that must stay vertical).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

using namespace talon;

namespace {

class ParticleShape : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
    static ParticleSystem* Emitter(bool disc, bool spin) {
        auto* ps = GameObject::Create("rain")->AddComponent<ParticleSystem>();
        ps->randomSeed = 11;
        ps->coneAngle = 4.0f;
        ps->shapeRadius = 20.0f;
        ps->startSpeed = 0.0f;
        ps->emissionRate = 2000.0f;
        ps->maxParticles = 5000;
        ps->cullDistance = 0.0f;
        ps->spawnOnDisc = disc;
        ps->randomSpin = spin;
        ps->Simulate(0.5f);
        return ps;
    }
    static float Farthest(const ParticleSystem* ps) {
        float far = 0.0f;
        for (const Particle& p : ps->particles()) far = std::max(far, std::hypot(p.position.x, p.position.y));
        return far;
    }
};

TEST_F(ParticleShape, DiscBirthsFillTheRadiusWhateverTheConeAngle) {
    const ParticleSystem* cone = Emitter(false, true);
    const ParticleSystem* disc = Emitter(true, true);
    ASSERT_GT(disc->particleCount(), 500);
    EXPECT_LT(Farthest(cone), 2.0f) << "a narrow cone keeps its births near the axis";
    EXPECT_GT(Farthest(disc), 19.0f);
    EXPECT_LE(Farthest(disc), 20.0f + 1e-3f);
    int inner = 0;  // an even spread: a quarter of the births within half the radius
    for (const Particle& p : disc->particles()) inner += std::hypot(p.position.x, p.position.y) < 10.0f;
    EXPECT_NEAR(static_cast<float>(inner) / static_cast<float>(disc->particleCount()), 0.25f, 0.05f);
    for (const Particle& p : disc->particles()) EXPECT_NEAR(p.position.z, 0.0f, 1e-4f) << "on the emitter's plane";
}

TEST_F(ParticleShape, WithoutRandomSpinEveryParticleStaysUpright) {
    const ParticleSystem* upright = Emitter(true, false);
    const ParticleSystem* spun = Emitter(true, true);
    for (const Particle& p : upright->particles()) EXPECT_EQ(p.spin, 0.0f);
    int turned = 0;
    for (const Particle& p : spun->particles()) turned += p.spin != 0.0f;
    EXPECT_GT(turned, spun->particleCount() / 2);
}

}  // namespace

// Whatever a test of the game leaves set, the next test (in any order, --gtest_shuffle) starts
// from a fresh run: the engine's scene and systems, gravity, the game's global record
// and its class-wide flags. Fixtures reset on the way in as well; this is the way out.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/core/Config.h"
#include "game/missions/GarageAnalytics.h"
#include "game/world/fixWeather.h"

namespace {

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        talon::Engine::Get().Reset();
        talon::Physics::setGravity({0.0f, -9.81f, 0.0f});
        talon::Physics::ResetLayerCollisions();
        Config::ResetToDefaults();
        GarageAnalytics::ResetToDefaults();
        fixWeather::changeFog = false;
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    return true;
}();

}  // namespace

// Tests here switch gravity off; the next test (in any order, --gtest_shuffle)
// starts with the engine's defaults whatever the last one left.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace {

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        talon::Engine::Get().Reset();
        talon::Physics::setGravity({0.0f, -9.81f, 0.0f});
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    return true;
}();

}  // namespace

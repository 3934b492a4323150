// The rule that lets picture-only work (blob shadows, particles, billboards) rest: nobody
// looks exactly while the installed render system's backend draws nothing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

using namespace talon;

namespace {

class NobodyLooks : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
};

TEST_F(NobodyLooks, OnlyWhileTheInstalledBackendDrawsNothing) {
    EXPECT_FALSE(RenderSystem::NobodyLooks()) << "no render system at all: scene tests see everything run";
    RenderSystem::Install(std::make_unique<NullBackend>(/*walkScene=*/false));
    EXPECT_TRUE(RenderSystem::NobodyLooks()) << "a headless run";
    Engine::Get().RemoveSystem(RenderSystem::Get());
    EXPECT_FALSE(RenderSystem::NobodyLooks()) << "the system gone";
    RenderSystem::Install(std::make_unique<NullBackend>(/*walkScene=*/true));
    EXPECT_FALSE(RenderSystem::NobodyLooks()) << "a backend that walks the scene as a drawing one does";
    Engine::Get().Reset();
    EXPECT_FALSE(RenderSystem::NobodyLooks()) << "nothing left set for the next test";
}

}  // namespace

// The scenario runner's steps and checks on a tiny registered component.
#include <gtest/gtest.h>

#include "engine/app/Runner.h"
#include "engine/app/Scenario.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

using namespace talon;

namespace {

class Counter : public Component {
public:
    int count = 0;
    std::string label = "none";
    void Add(int n) { count += n; }
    void Bump() { ++count; }
};
TALON_REGISTER(Counter, TypeBuilder<Counter>("ScenarioCounter")
                            .field("count", &Counter::count)
                            .field("label", &Counter::label)
                            .method("Add", &Counter::Add)
                            .method("Bump", &Counter::Bump));

class ScenarioSteps : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Resources::SetAssetsRoot(KESTREL_TEST_FIXTURES "/scenario_assets");
        ASSERT_TRUE(Engine::Get().scenes().LoadSceneNow("Plain"));
        GameObject::Find("A")->AddComponent<Counter>();
    }
    void TearDown() override { Engine::Get().Reset(); }
    static bool Play(const char* text) {
        Scenario scenario;
        std::string error;
        EXPECT_TRUE(scenario.LoadJson(Json::parse(text), error)) << error;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        bool ok = scenario.Play();
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        return ok;
    }
};

TEST_F(ScenarioSteps, CallsSetsAndChecksThroughTheRegistry) {
    EXPECT_TRUE(Play(R"({"steps": [
        {"call": {"object": "A", "component": "ScenarioCounter", "method": "Add", "args": [5]}},
        {"send": {"object": "A", "method": "Bump"}},
        {"set": {"object": "A", "component": "ScenarioCounter", "fields": {"label": "set"}}},
        {"expect": {"field.A.ScenarioCounter.count": 6, "field.A.ScenarioCounter.label": "set"}},
        {"frames": 3},
        {"expect": {"time.frame": {"min": 3}, "object.A.exists": true, "object.Nope.exists": false}}
    ]})"));
}

TEST_F(ScenarioSteps, FailedChecksAndBadStepsMakeTheRunFail) {
    struct Case {
        const char* name;
        const char* steps;
    } cases[] = {
        {"wrong value", R"([{"expect": {"field.A.ScenarioCounter.count": 1}}])"},
        {"unknown address", R"([{"expect": {"field.A.ScenarioCounter.nothing": 0}}])"},
        {"unknown operation", R"([{"call": {"object": "A", "component": "ScenarioCounter", "method": "Nope"}}])"},
        {"unknown object", R"([{"call": {"object": "Z", "component": "ScenarioCounter", "method": "Bump"}}])"},
        {"unknown step", R"([{"dance": 1}])"},
        {"until times out", R"([{"until": {"field.A.ScenarioCounter.count": 9}, "timeout": 0.1}])"},
    };
    for (const auto& c : cases) {
        std::string text = std::string(R"({"steps": )") + c.steps + "}";
        EXPECT_FALSE(Play(text.c_str())) << c.name;
    }
}

TEST_F(ScenarioSteps, RangesTolerancesAndNegationsMatch) {
    EXPECT_TRUE(Play(R"({"steps": [
        {"expect": {"object.A.position": [1, 2, 3], "object.B/B1.position": [0, 0, {"approx": 5, "tol": 0.01}],
                    "field.A.ScenarioCounter.count": {"not": 3}, "time.scale": {"min": 0.5, "max": 1.5}}}
    ]})"));
}

}  // namespace

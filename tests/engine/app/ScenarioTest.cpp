// The scenario runner's steps and checks on a tiny registered component.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/app/Runner.h"
#include "engine/app/Scenario.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TestPaths.h"

using namespace talon;

namespace {

// The target for the scenario steps. JSON reaches it by its registered name, ScenarioCounter, not
// by the class name, and the starting values 0 and "none" are what later checks compare with when
// a step should have changed nothing.
class Counter : public Component {
public:
    int count = 0;
    std::string label = "none";
    // Takes an argument from the step's "args" list, while Bump takes none, so both ways of
    // calling a method are covered.
    void Add(int n) { count += n; }
    void Bump() { ++count; }
};
TALON_REGISTER(Counter, TypeBuilder<Counter>("ScenarioCounter")
                            .field("count", &Counter::count)
                            .field("label", &Counter::label)
                            .method("Add", &Counter::Add)
                            .method("Bump", &Counter::Bump));

// Each test plays its steps against a freshly loaded scene whose object A carries a new Counter.
class ScenarioSteps : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        // The root has to be set before the scene is loaded by name. The ASSERT that follows
        // leaves SetUp if the load fails, so the lookup of A does not run without a scene.
        Resources::SetAssetsRoot(std::string(kestrel_test::FixturesDir()) + "/scenario_assets");
        ASSERT_TRUE(Engine::Get().scenes().LoadSceneNow("Plain"));
        GameObject::Find("A")->AddComponent<Counter>();
    }
    void TearDown() override { Engine::Get().Reset(); }
    // Returns whether the run passed. Loading must succeed even for scenarios meant to fail: a bad
    // step is found when it is played, not when the file is read.
    static bool Play(const char* text) {
        Scenario scenario;
        std::string error;
        EXPECT_TRUE(scenario.LoadJson(Json::parse(text), error)) << error;
        // Failing runs are expected here, so their output is captured and thrown away. Each
        // capture has to be ended before the next one starts, as GoogleTest allows only one per
        // stream at a time.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        bool ok = scenario.Play();
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        return ok;
    }
};

// The count goes 0 + 5 by the call, then + 1 by the send, which names no component, giving 6. The
// frame check is a minimum, so frames run before these steps do not matter.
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

// Every case is a scenario of its own and must make Play return false. They run in one scene one
// after another; the first expects 1 from a Counter that still holds 0.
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
        // Values of the wrong kind or out of range: a failed step each, never an abort or a hang.
        {"wait as text", R"([{"wait": "1"}])"},
        {"wait for ever", R"([{"wait": 1e300}])"},
        {"negative frames", R"([{"frames": -1}])"},
        {"frames for ever", R"([{"frames": 1e12}])"},
        {"until with no checks", R"([{"until": 5}])"},
        {"until timeout as text", R"([{"until": {"time.frame": 1}, "timeout": "soon"}])"},
        {"scene as number", R"([{"load": 5}])"},
        {"pause as text", R"([{"pause": "yes"}])"},
        {"object as number", R"([{"call": {"object": 5, "component": "ScenarioCounter", "method": "Bump"}}])"},
        {"arguments not a list", R"([{"call": {"object": "A", "component": "ScenarioCounter", "method": "Add", "args": 5}}])"},
        {"active as text", R"([{"active": {"object": "A", "value": "no"}}])"},
        {"send as list", R"([{"send": ["A", "Bump"]}])"},
        {"expect as list", R"([{"expect": ["time.frame"]}])"},
    };
    for (const auto& c : cases) {
        // The cases hold only the list of steps; this wraps it into a whole scenario.
        std::string text = std::string(R"({"steps": )") + c.steps + "}";
        EXPECT_FALSE(Play(text.c_str())) << c.name;
    }
}

// A value of the wrong kind inside "fields" or "args" does not fail the run, unlike a step that is
// itself malformed. The value is not stored: text and 1e30 do not fit an int, and 7 is not text,
// so the last check still finds 0 and "none".
TEST_F(ScenarioSteps, WrongKindsInAStepAreReportedAndTheFieldKeepsItsValue) {
    EXPECT_TRUE(Play(R"({"steps": [
        {"set": {"object": "A", "component": "ScenarioCounter", "fields": {"count": "many", "label": 7}}},
        {"set": {"object": "A", "component": "ScenarioCounter", "fields": {"count": 1e30}}},
        {"call": {"object": "A", "component": "ScenarioCounter", "method": "Add", "args": ["five"]}},
        {"expect": {"field.A.ScenarioCounter.count": 0, "field.A.ScenarioCounter.label": "none"}}
    ]})"));
}

// The file's own settings are checked when it is read: a frame time of 0 or below used to
// hang the run, and wrong kinds aborted it.
TEST(ScenarioFile, BadSettingsAreRefusedWithTheFieldAndTheWantedKind) {
    // The second member is the setting's name, which the error has to contain so that the writer
    // of the file can find the mistake.
    struct Case {
        const char* file;
        const char* mentions;
    } cases[] = {
        {R"({"frameTime": 0})", "frameTime"},      {R"({"frameTime": -0.5})", "frameTime"},
        {R"({"frameTime": 10})", "frameTime"},     {R"({"frameTime": "fast"})", "frameTime"},
        {R"({"seed": -1})", "seed"},               {R"({"seed": "7"})", "seed"},
        {R"({"seed": 1.5})", "seed"},              {R"({"dpi": 1e30})", "dpi"},
        {R"({"screen": [0, 10]})", "screen"},      {R"({"screen": "big"})", "screen"},
        {R"({"screen": [800.5, 480]})", "screen"}, {R"({"scene": 3})", "scene"},
        {R"({"name": []})", "name"},               {R"({"steps": {}})", "steps"},
        {R"({"touch": "yes"})", "touch"},          {R"({"prefs": [1, 2]})", "prefs"},
        {R"({"freshStore": 0})", "freshStore"},    {R"({"assets": 1})", "assets"},
    };
    // A new Scenario and error string for each file keep one refusal from showing up in the next
    // check.
    for (const Case& c : cases) {
        Scenario scenario;
        std::string error;
        EXPECT_FALSE(scenario.LoadJson(Json::parse(c.file), error)) << c.file;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.file << ": " << error;
        EXPECT_NE(error.find("wanted"), std::string::npos) << c.file << ": " << error;
    }
    // The counterpart to the refusals: the same settings with values of the right kind and range
    // are accepted.
    Scenario good;
    std::string error;
    EXPECT_TRUE(good.LoadJson(Json::parse(R"({"seed": 7, "frameTime": 0.02, "screen": [800, 480], "dpi": 160})"), error))
        << error;
}

// The brackets balance, so the depth of 100000 lists is the only reason to refuse the file. It
// goes through Load rather than LoadJson because the limit has to act while the text is read; a
// Json value would already have been parsed.
TEST(ScenarioFile, DeeplyNestedFileIsRefusedNotOverflowingTheStack) {
    const std::string path = ::testing::TempDir() + "deep-scenario.json";
    {
        // The inner block closes the stream, so the whole text is on disk before Load opens it.
        std::ofstream out(path);
        out << R"({"steps": [{"expect": {"time.frame": )" << std::string(100000, '[') << std::string(100000, ']')
            << "}}]}";
    }
    Scenario scenario;
    std::string error;
    EXPECT_FALSE(scenario.Load(path, error));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    std::remove(path.c_str());
}

TEST_F(ScenarioSteps, RangesTolerancesAndNegationsMatch) {
    EXPECT_TRUE(Play(R"({"steps": [
        {"expect": {"object.A.position": [1, 2, 3], "object.B/B1.position": [0, 0, {"approx": 5, "tol": 0.01}],
                    "field.A.ScenarioCounter.count": {"not": 3}, "time.scale": {"min": 0.5, "max": 1.5}}}
    ]})"));
}

}  // namespace

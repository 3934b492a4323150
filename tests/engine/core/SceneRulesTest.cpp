// Rules of scene loading: by name in any case, survivors, references, background loads.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Log.h"

using namespace talon;
using probe::Events;
using probe::Probe;

namespace {

// Every test starts from a fresh engine with the fixture assets as its root, and resets the engine
// again afterwards, so no scene or survivor reaches the next test.
class SceneRules : public ::testing::Test {
protected:
    void SetUp() override { probe::Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
    static void Frame() { Engine::Get().Frame(1.0f / 60.0f); }
    static SceneManager& Scenes() { return Engine::Get().scenes(); }
};

TEST_F(SceneRules, ScenesLoadByNameInAnyCaseAndUnknownNamesAreRefused) {
    struct Case {
        const char* asked;
        bool loads;
    } cases[] = {{"First", true}, {"first", true}, {"FIRST", true}, {"second", true}, {"Third", false}, {"", false}};
    // The cases run in turn on one engine, so each load replaces the scene of the one before. The
    // last two names are refused and must leave the active scene alone, which is why the final
    // check still finds "Second", spelled as the scene spells it and not as it was asked for.
    for (const auto& c : cases) {
        EXPECT_EQ(Scenes().LoadScene(c.asked), c.loads) << c.asked;
        Frame();
    }
    EXPECT_EQ(Scenes().activeSceneName(), "Second");
}

TEST_F(SceneRules, LoadTakesEffectAtFrameEndAndKeepsOnlySurvivors) {
    ASSERT_TRUE(Scenes().LoadSceneNow("First"));
    GameObject* keeper = GameObject::Find("B1");
    DontDestroyOnLoad(keeper);  // marks its root, "B"
    EXPECT_EQ(GameObject::Find("B1")->GetComponent<Probe>()->target.get(), GameObject::Find("A"));
    EXPECT_EQ(GameObject::Find("Cone7")->layer(), 3) << "nested prefab with overrides";
    EXPECT_EQ(GameObject::Find("Cone7")->GetComponent<Probe>()->id, "cone7");
    Scenes().LoadScene("Second");
    EXPECT_NE(GameObject::Find("A"), nullptr) << "not before the end of the frame";
    // Emptied just before the frame that swaps the scenes, so the log checks below see only what
    // the swap itself caused.
    Events().clear();
    Frame();
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_NE(GameObject::Find("B"), nullptr) << "survives the load";
    EXPECT_NE(GameObject::Find("S"), nullptr);
    // B1 lives on while A, its target, went with the old scene. The reference must then test false
    // instead of holding a stale pointer.
    EXPECT_FALSE(GameObject::Find("B1")->GetComponent<Probe>()->target) << "its reference into the old scene is dead";
    auto ev = Events();
    EXPECT_NE(std::find(ev.begin(), ev.end(), "OnDisable:A1"), ev.end()) << "unload runs OnDisable";
    EXPECT_EQ(std::find(ev.begin(), ev.end(), "OnDisable:hidden"), ev.end()) << "never enabled, never disabled";
}

TEST_F(SceneRules, BackgroundLoadReportsProgressHoldsActivationAndTheLaterRequestWins) {
    ASSERT_TRUE(Scenes().LoadSceneNow("Second"));
    auto first = Scenes().LoadSceneAsync("First");
    ASSERT_TRUE(first);
    first->allowSceneActivation = false;
    EXPECT_EQ(first->progress, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(first->progress, 0.9f);
    // Progress reached 0.9 after one frame; five more show that it waits for permission and not
    // for time, with the old scene still in place.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(first->isDone) << "held at 0.9 until activation is allowed";
    EXPECT_NE(GameObject::Find("S"), nullptr);

    auto later = Scenes().LoadSceneAsync("second");
    EXPECT_TRUE(first->superseded);
    // Permission comes only after the second request has replaced the first. If the first were
    // still live it would now bring in "First", and the check for A below would find it.
    first->allowSceneActivation = true;
    Frame();
    Frame();
    EXPECT_TRUE(later->isDone);
    EXPECT_EQ(later->progress, 1.0f);
    EXPECT_FALSE(first->isDone) << "the earlier request never finishes";
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(Scenes().LoadSceneAsync("nowhere"), nullptr);
}

TEST_F(SceneRules, BadDataIsReportedAndSkipped) {
    std::vector<std::string> logged;
    Log::SetSink([&](const std::string& line) { logged.push_back(line); });
    // One object holds an unknown type and two Probes with a bad field each. The other two
    // entries, a prefab path that climbs out of the folder and a bare number, must add no root, so
    // one root with two probes remains.
    Json file = Json::parse(R"({"objects": [
        {"name": "x", "components": [{"type": "NoSuchType"}, {"type": "Probe", "nofield": 1, "id": 5},
                                     {"type": "Probe", "target": "missing/path"}]},
        {"prefab": "../../etc/passwd"}, 42]})");
    auto roots = SceneLoader::BuildScene(file, "test");
    Engine::Get().scene().AwakenAll(roots);
    // Detached before the first ASSERT, which can leave the test early: the sink refers to the
    // local list and must not outlive it.
    Log::SetSink(nullptr);
    ASSERT_EQ(roots.size(), 1u);
    auto probes = roots[0]->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->id, "p") << "a number is not a text: the default stays";
    EXPECT_FALSE(probes[1]->target);
    auto mentions = [&](const std::string& s) {
        return std::any_of(logged.begin(), logged.end(), [&](const std::string& l) { return l.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("NoSuchType"));
    EXPECT_TRUE(mentions("nofield"));
    EXPECT_TRUE(mentions("missing/path"));
    EXPECT_TRUE(mentions("refused"));
}

}  // namespace

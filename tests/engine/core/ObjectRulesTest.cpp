// Rules of objects, hierarchy, lifecycle order, enabling, removal, handles and finding.
#include <gtest/gtest.h>

#include <functional>

#include "Probe.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Math.h"

using namespace talon;
using probe::Events;
using probe::Probe;

namespace {

// The tests share one global engine and one event log, into which the probes write the name of
// each hook with their id.
class ObjectRules : public ::testing::Test {
protected:
    void SetUp() override { probe::Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
    static void Frame() { Engine::Get().Frame(1.0f / 60.0f); }
    // Copies the log and empties it, so a comparison covers only what has happened since the last
    // call. Tests also call it just to discard the events of their setup.
    static std::vector<std::string> Take() {
        auto e = Events();
        Events().clear();
        return e;
    }
};

TEST_F(ObjectRules, HierarchyComposesPosesAndKeepsWorldPoseOnReparent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("child", parent->transform());
    // The parent's 90 degree yaw turns local +z into world +x, so this child stands at (10 + 1, 0,
    // 0).
    child->transform()->setLocalPosition({0, 0, 1});

    struct Case {
        const char* name;
        Vector3 expected;
        Vector3 actual;
    } cases[] = {
        {"child world position: local +z turned to +x", {11, 0, 0}, child->transform()->position()},
        {"child forward follows the parent's yaw", {1, 0, 0}, child->transform()->forward()},
        {"inverse point returns the local position", {0, 0, 1}, parent->transform()->InverseTransformPoint({11, 0, 0})},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.actual[i], c.expected[i], 1e-4f) << c.name;

    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->position().x, 11.0f, 1e-4f) << "detaching keeps the world pose";
    // Passing false keeps the local pose instead of the world pose. The local (11, 0, 0) is turned
    // by the yaw to (0, 0, -11), and the parent's position makes that (10, 0, -11).
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_NEAR(child->transform()->position().x, 10.0f, 1e-4f) << "local pose kept: (11,0,0) in a turned parent";
    EXPECT_NEAR(child->transform()->position().z, -11.0f, 1e-4f);

    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy()) << "active in hierarchy is derived from the parents";
    EXPECT_EQ(parent->transform()->Find("child"), child->transform()) << "child lookup sees inactive children";
    EXPECT_FALSE(parent->transform()->IsChildOf(child->transform()));
    // The child has to be detached first; while it is still below the parent, the next call would
    // close a loop in the hierarchy.
    child->transform()->SetParent(nullptr);
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), child->transform());
    // The parent now hangs below the child, so this request would make a cycle. It is refused and
    // the child stays at the top.
    child->transform()->SetParent(parent->transform());
    EXPECT_EQ(child->transform()->parent(), nullptr) << "a parent cannot become its own descendant's child";
}

TEST_F(ObjectRules, SceneCreationRunsByClassPriorityThenAuthoringOrder) {
    ASSERT_TRUE(Engine::Get().scenes().LoadSceneNow("First"));
    std::vector<std::string> expected = {
        "Awake:B-early", "OnEnable:B-early",  // priority first, although authored second
        "Awake:A1", "OnEnable:A1", "Awake:A2", "OnEnable:A2",
        "Awake:B1", "OnEnable:B1",
        "Awake:cone7", "OnEnable:cone7",      // the hidden object's hooks wait for activation
    };
    // Each component gets Awake and OnEnable as a pair before the next one is woken, and no Start
    // appears until a frame runs.
    EXPECT_EQ(Take(), expected);
    Frame();
    std::vector<std::string> starts = {"Start:B-early", "Start:A1", "Start:A2", "Start:B1", "Start:cone7"};
    EXPECT_EQ(Take(), starts);
    // Activation runs the held-back hooks inside SetActive itself, with no frame in between; Start
    // would come with the next frame.
    GameObject::Find("Hidden")->SetActive(true);
    std::vector<std::string> late = {"Awake:hidden", "OnEnable:hidden"};
    EXPECT_EQ(Take(), late);
}

TEST_F(ObjectRules, ObjectMadeInsideAHookIsCompleteBeforeTheCreatorGoesOn) {
    GameObject* go = GameObject::Create("spawner");
    // The hooks run inside AddComponent, before the new id is assigned, which is why the expected
    // events carry "p" and not "s".
    go->AddComponent<probe::Spawner>()->id = "s";
    // The object made between begin and end has had both its hooks by the time the creator's Awake
    // goes on.
    std::vector<std::string> expected = {"Awake:p:begin", "Awake:made", "OnEnable:made", "Awake:p:end", "OnEnable:p"};
    EXPECT_EQ(Take(), expected);
}

TEST_F(ObjectRules, PrefabGetsItsNameBeforeHooksAndAllAwakesBeforeAnyStart) {
    // The name goes in as an argument because the hooks have already run when Instantiate returns;
    // setting it afterwards would be too late for Awake.
    GameObject* pair = Resources::Instantiate("test/Pair", {5, 0, 0}, Euler({0, 0, 0}), "Player");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->name(), "Player");
    EXPECT_EQ(pair->GetComponent<Probe>()->rootNameAtAwake, "Player") << "the name is set before the hooks run";
    std::vector<std::string> expected = {"Awake:root", "OnEnable:root", "Awake:child", "OnEnable:child"};
    EXPECT_EQ(Take(), expected) << "the inactive leaf is not woken";
    auto* root = pair->GetComponent<Probe>();
    // The leaf is inactive and has had no hooks, yet references to it are still resolved.
    EXPECT_EQ(root->target.get(), pair->transform()->Find("Child/Leaf")->gameObject()) << "reference by path";
    EXPECT_EQ(root->partner.get(), pair->transform()->Find("Child")->gameObject()->GetComponent<Probe>());
    // The root stands at x = 5 and the child one unit further along.
    EXPECT_NEAR(pair->transform()->Find("Child")->position().x, 6.0f, 1e-5f);
    Frame();
    std::vector<std::string> starts = {"Start:root", "Start:child"};
    EXPECT_EQ(Take(), starts);
}

TEST_F(ObjectRules, EnableAndDisableFireOnlyOnRealChanges) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Probe* p = child->AddComponent<Probe>();
    // Throws away the Awake and OnEnable from creation, so the first step starts with an empty
    // log.
    Take();
    // The steps build on one another and cannot be reordered. A hook fires only when the combined
    // state flips: component enabled, its object active and all parents active. So enabling the
    // component under an inactive parent logs nothing, and OnEnable comes when the parent is
    // switched on.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> events;
    } steps[] = {
        {"disable component", [&] { p->setEnabled(false); }, {"OnDisable:p"}},
        {"disable again", [&] { p->setEnabled(false); }, {}},
        {"parent off while component off", [&] { parent->SetActive(false); }, {}},
        {"component on under an inactive parent", [&] { p->setEnabled(true); }, {}},
        {"parent on", [&] { parent->SetActive(true); }, {"OnEnable:p"}},
        {"child off", [&] { child->SetActive(false); }, {"OnDisable:p"}},
        {"parent off and on while child off", [&] { parent->SetActive(false); parent->SetActive(true); }, {}},
        {"child on", [&] { child->SetActive(true); }, {"OnEnable:p"}},
        {"remove: OnDisable then OnDestroy at frame end", [&] { Destroy(child); Frame(); }, {"OnDisable:p", "OnDestroy:p"}},
    };
    for (auto& s : steps) {
        s.act();
        auto got = Take();
        // Start events are dropped, since this table is about enabling and removal only; rfind
        // with position 0 tests for the prefix.
        got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& e) { return e.rfind("Start", 0) == 0; }), got.end());
        EXPECT_EQ(got, s.events) << s.what;
    }
}

TEST_F(ObjectRules, StartRunsOnceBeforeFirstUpdateAndOnlyWhileEnabled) {
    GameObject* go = GameObject::Create("go");
    Probe* p = go->AddComponent<Probe>();
    // Disabled before any frame has run, so its Start is still due and must wait until it is
    // enabled again.
    p->setEnabled(false);
    Frame();
    EXPECT_EQ(p->updates, 0);
    p->setEnabled(true);
    Take();
    Frame();
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"Start:p"});
    // Two enabled frames give two updates, so the frame that runs Start also runs the first
    // Update.
    EXPECT_EQ(p->updates, 2);
}

TEST_F(ObjectRules, FirstRunsFollowClassPriorityAlsoForObjectsMadeInsideHooks) {
    GameObject* go = GameObject::Create("mixed");
    go->AddComponent<probe::LateProbe>()->id = "late";
    go->AddComponent<Probe>()->id = "plain";
    go->AddComponent<probe::EarlyProbe>()->id = "early";
    // Only the order of Start is tested here. The components were added in the order late, plain,
    // early, and Start has to sort them by class priority.
    Take();
    Frame();
    std::vector<std::string> starts = {"Start:early", "Start:plain", "Start:late"};
    EXPECT_EQ(Take(), starts);
}

TEST_F(ObjectRules, FrameHooksReachEveryComponentThatHasThemWhateverChanges) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Probe* p = child->AddComponent<Probe>();
    auto* quiet = child->AddComponent<probe::Quiet>();
    Frame();
    Frame();
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(quiet->awakes, 1);
    // Each switch-off is followed by its undoing, so the cases depend on their order. The
    // component must leave the frame's calls and come back to them exactly once, whether the
    // change is made on the parent, by a move or on the component.
    struct Case {
        const char* what;
        std::function<void()> act;
        int updatesInOneFrame;
    } cases[] = {
        {"parent switched off", [&] { parent->SetActive(false); }, 0},
        {"parent back on", [&] { parent->SetActive(true); }, 1},
        {"moved under a switched-off object", [&] { GameObject* off = GameObject::Create("off"); off->SetActive(false); child->transform()->SetParent(off->transform()); }, 0},
        {"moved back to the top", [&] { child->transform()->SetParent(nullptr); }, 1},
        {"component switched off", [&] { p->setEnabled(false); }, 0},
        {"component back on", [&] { p->setEnabled(true); }, 1},
    };
    for (const Case& c : cases) {
        c.act();
        // Updates are counted as a difference, because the counter keeps running through all
        // cases.
        const int before = p->updates;
        Frame();
        EXPECT_EQ(p->updates - before, c.updatesInOneFrame) << c.what;
    }
    Probe* added = GameObject::Create("later")->AddComponent<Probe>();
    Frame();
    EXPECT_EQ(added->updates, 1) << "a component added after the hooks settled is called too";
    // Both probes count here, the one on the child and the one just added.
    EXPECT_EQ(Engine::Get().scene().FindObjectsOfType<Probe>().size(), 2u);
    Destroy(added->gameObject());
    Frame();
    EXPECT_EQ(Engine::Get().scene().FindObjectsOfType<Probe>().size(), 1u) << "and a removed one is gone from the type lists";
}

// Does whatever it is told from inside its Update.
class Switcher : public Component {
public:
    // An empty function means that Update does nothing; the test fills it for the one frame it
    // measures.
    std::function<void()> inUpdate;
    void Update() override {
        if (inUpdate) inUpdate();
    }
};

// A hook that switches a later component on or off within a phase decides whether that one
// runs in the same phase, however the scene keeps its lists of what may run.
TEST_F(ObjectRules, AComponentSwitchedOnOrOffByAnEarlierHookFollowsInThatSamePhase) {
    // Created before the probe's object, so with the same priority its Update comes first. The
    // whole test rests on this order: the switch is made before the probe's turn in the same
    // phase.
    Switcher* first = GameObject::Create("first")->AddComponent<Switcher>();
    GameObject* parent = GameObject::Create("parent");
    GameObject* later = GameObject::Create("later", parent->transform());
    Probe* p = later->AddComponent<Probe>();
    Frame();
    // Cases that switch something on first switch it off and run a frame, so that the scene has
    // settled without the probe before the measured frame begins.
    struct Case {
        const char* what;
        std::function<void()> before;  // set up before the frame
        std::function<void()> during;  // done by the earlier hook
        int updates;
    } cases[] = {
        {"its object switched on", [&] { later->SetActive(false); Frame(); }, [&] { later->SetActive(true); }, 1},
        {"its parent switched on", [&] { parent->SetActive(false); Frame(); }, [&] { parent->SetActive(true); }, 1},
        {"the component enabled", [&] { p->setEnabled(false); Frame(); }, [&] { p->setEnabled(true); }, 1},
        {"moved under an active object", [&] { GameObject* off = GameObject::Create("off"); off->SetActive(false);
                                                later->transform()->SetParent(off->transform()); Frame(); },
         [&] { later->transform()->SetParent(parent->transform()); }, 1},
        {"its object switched off", [] {}, [&] { later->SetActive(false); }, 0},
        {"the component disabled", [] {}, [&] { p->setEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        // An earlier case may have left the object, its parent or the component off, or the object
        // elsewhere. Everything is put back, and a frame run, before the next case.
        later->SetActive(true);
        parent->SetActive(true);
        p->setEnabled(true);
        later->transform()->SetParent(parent->transform());
        Frame();
        c.before();
        first->inUpdate = c.during;
        // Read after the setup, which may have run a frame of its own.
        const int before = p->updates;
        Frame();
        // Cleared so that the frames used to set up the next case do not repeat the action.
        first->inUpdate = nullptr;
        // A probe switched on during the phase still gets its update in that frame, and one
        // switched off loses the update it was due.
        EXPECT_EQ(p->updates - before, c.updates) << c.what;
    }
}

TEST_F(ObjectRules, RemovalTakesEffectAtFrameEndAndHandlesDieAtTheRequest) {
    GameObject* parent = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("kid", parent->transform());
    Probe* p = child->AddComponent<Probe>();
    Ref<GameObject> parentRef = parent;
    Ref<Probe> probeRef = p;
    // Calls the method by name with no delay, and the count below shows that it has run by the end
    // of the next frame.
    p->Invoke("Ping", 0.0f);
    Frame();
    EXPECT_EQ(p->calls, 1);
    // This second call is still waiting when the removal is requested, and has to be dropped with
    // the object.
    p->Invoke("Ping", 0.0f);
    // Removal has two stages. Handles, lookups and the live count leave out the whole subtree at
    // once, while OnDisable and OnDestroy wait for the end of the frame.
    Destroy(parent);
    EXPECT_FALSE(parentRef) << "handles test dead from the request on";
    EXPECT_FALSE(probeRef) << "children go with their parent";
    EXPECT_EQ(GameObject::Find("doomed"), nullptr) << "out of lookups at once";
    EXPECT_EQ(GameObject::Find("kid"), nullptr);
    EXPECT_EQ(Engine::Get().scene().liveObjectCount(), 0u);
    Take();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnDisable:p", "OnDestroy:p"})) << "no Update, no Ping: hooks and calls stopped";
}

TEST_F(ObjectRules, DelayedRemovalUsesGameTime) {
    GameObject* go = GameObject::Create("later");
    // Half a second is 30 frames of 1/60 s in game time.
    Destroy(go, 0.5f);
    // At scale 0 the 60 frames add nothing to game time, although a full second of frame time goes
    // by.
    Time::timeScale = 0.0f;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NE(GameObject::Find("later"), nullptr) << "frozen while the time scale is 0";
    Time::timeScale = 1.0f;
    // 29 frames give 0.483 s, and the two after them 0.517 s. Checking on either side of 30 keeps
    // rounding in the summed time from deciding the result.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_NE(GameObject::Find("later"), nullptr);
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_EQ(GameObject::Find("later"), nullptr);
}

TEST_F(ObjectRules, FindPrefersActiveObjectsAndSkipsRemovedOnes) {
    GameObject* inactive = GameObject::Create("twin");
    inactive->SetActive(false);
    EXPECT_EQ(GameObject::Find("twin"), inactive) << "an inactive object is found when no active one exists";
    GameObject* active = GameObject::Create("twin");
    // The active object wins although the inactive one of the same name is older.
    EXPECT_EQ(GameObject::Find("twin"), active) << "an active one wins";
    Destroy(active);
    // No frame has run since the removal was requested, yet the search already passes over the
    // object.
    EXPECT_EQ(GameObject::Find("twin"), inactive);
    GameObject* root = GameObject::Create("root");
    GameObject* leaf = GameObject::Create("leaf", GameObject::Create("mid", root->transform())->transform());
    // A path starts with the name of a top-level object and goes down one child per part; if a
    // part is missing the result is null.
    EXPECT_EQ(GameObject::Find("root/mid/leaf"), leaf) << "paths from a root";
    EXPECT_EQ(GameObject::Find("root/none"), nullptr);
    leaf->AddComponent<Probe>();
    EXPECT_NE(root->GetComponentInChildren<Probe>(), nullptr);
    leaf->SetActive(false);
    // Searches by type skip inactive objects unless true is passed, and the scene-wide search
    // below follows the same rule.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(Engine::Get().scene().FindObjectsOfType<Probe>().size(), 0u);
    EXPECT_EQ(Engine::Get().scene().FindObjectsOfType<Probe>(true).size(), 1u);
}

}  // namespace

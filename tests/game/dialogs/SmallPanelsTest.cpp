// The small companions of the dialogs: the toast line and its handle in Config, the save of
// the driving totals whenever the dialog layer opens, the pickup suggestion's timeout and
// close, and the garage-suggestion analytics shared with the garage.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/StoredKeys.h"
#include "game/missions/AnalyticsFirstGarage.h"
#include "game/missions/GarageAnalytics.h"
#include "game/missions/MissionButton.h"
#include "game/missions/Toast.h"
#include "game/missions/garageProposition.h"
#include "game/vehicle/ToolBoard.h"
#include "tests/game/dialogs/DialogsFixture.h"

namespace {

using dialogs_test::DialogWorld;
using talon::PlayerPrefs;

// Drives the small panels and helpers around the dialogs through the shared scene and checks the
// traces they leave: the active flag of an object, static flags in Config and GarageAnalytics,
// stored preferences and recorded analytics events. The scene starts with the canvas hidden, so a
// test that calls layer->showPause also exercises the opening of the layer. Timed panels are
// checked just before and just after their limit by running whole frames. Several tests depend on
// the order of calls, as the code under test keeps its state in statics.
class SmallPanels : public DialogWorld {};

TEST_F(SmallPanels, EveryDialogResourceLoadsWithAllItsReferencesFound) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it must be removed before the test
    // returns. The loop uses EXPECT, not ASSERT, so a resource that fails to load cannot leave
    // early with the sink still set.
    talon::Log::SetSink([&lines](const std::string& line) { lines.push_back(line); });
    for (const char* name : {"dialogs/Canvas", "dialogs/GarageProposition", "dialogs/GarageMessage", "dialogs/Toast"})
        EXPECT_NE(talon::Resources::Instantiate(name), nullptr) << name;
    talon::Log::SetSink(nullptr);
    // A line logged during loading counts as a failure and is reported with its own text, which
    // names the cause better than a count would.
    for (const std::string& line : lines) ADD_FAILURE() << line;
}

TEST_F(SmallPanels, TheToastShowsForFourSecondsAndItsHandleDiesWithIt) {
    talon::GameObject* line = talon::Resources::Instantiate("dialogs/Toast");
    ASSERT_NE(line, nullptr);
    Toast* toast = line->GetComponent<Toast>();
    // Instantiating the resource is enough to fill the handle: no frame has run yet, and the
    // object is still inactive.
    EXPECT_EQ(Config::myToast.get(), toast);
    EXPECT_FALSE(line->activeSelf()) << "hidden until something is said";
    Config::myToast->showToast("Car unlocked !");
    EXPECT_TRUE(line->activeSelf());
    EXPECT_EQ(toast->toastText->text, "Car unlocked !");
    // The two runs bracket the limit: 234 frames end at 3.9 s with the line still up, 12 more end
    // at 4.1 s with it gone.
    RunSeconds(3.9f);
    EXPECT_TRUE(line->activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(line->activeSelf());
    talon::Destroy(line);
    EXPECT_FALSE(Config::myToast) << "no dangling toast after its scene object goes";
}

TEST_F(SmallPanels, OpeningAnyDialogSavesTheDrivingTotals) {
    talon::GameObject* player = talon::GameObject::Create("Player");
    // Three different coordinates, so a swapped axis would show up in the stored values.
    player->transform()->setPosition({120.0f, 14.5f, -300.0f});
    ToolBoard* board = talon::GameObject::Create("Panel")->AddComponent<ToolBoard>();
    board->FillFuelCL = 0.42f;
    Config::DistanceKM = 17.5f;
    Config::MaxSpeed = 33.0f;
    layer->showPause(true);
    // The fallback of 0 differs from the expected values here, so a key that was not written fails
    // the check as well.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(StoredKeys::DistanceKm, 0.0f), 17.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(StoredKeys::MaxSpeed, 0.0f), 33.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(StoredKeys::LastPosX, 0.0f), 120.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(StoredKeys::LastPosY, 0.0f), 14.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(StoredKeys::LastPosZ, 0.0f), -300.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(StoredKeys::Fuel, 0.0f), 0.42f);
    // Switching between panels keeps the layer on: no second save.
    player->transform()->setPosition({0.0f, 0.0f, 0.0f});
    // The player was moved to the origin just before, so a second save would turn the stored 120
    // into 0.
    layer->showWin(true);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(StoredKeys::LastPosX, 0.0f), 120.0f);
}

// No "Player" or "Panel" object is created here, so the save that comes with opening the layer has
// no source for position and fuel. It must then leave the old values alone instead of writing
// zeros.
TEST_F(SmallPanels, WithoutTruckOrPanelTheStoredPositionAndFuelStay) {
    PlayerPrefs::SetFloat(StoredKeys::LastPosX, -587.0f);
    PlayerPrefs::SetFloat(StoredKeys::Fuel, 0.8f);
    layer->showPause(true);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(StoredKeys::LastPosX, 0.0f), -587.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(StoredKeys::Fuel, 0.0f), 0.8f);
}

TEST_F(SmallPanels, ThePickupSuggestionHidesItselfAfterFourSecondsOrWhenClosed) {
    talon::GameObject* panel = talon::Resources::Instantiate("dialogs/GarageProposition");
    ASSERT_NE(panel, nullptr);
    // Both passes use the same panel. The second one starts after the first has timed out, so
    // still being up at 1 s shows that the four seconds start over on activation. The flag is
    // raised again in each pass because hiding clears it.
    for (bool closeIt : {false, true}) {
        GarageAnalytics::GoPickapMissionGarage = true;
        panel->SetActive(true);
        RunSeconds(closeIt ? 1.0f : 3.9f);
        EXPECT_TRUE(panel->activeSelf());
        if (closeIt) panel->GetComponent<garageProposition>()->close();
        else RunSeconds(0.2f);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(GarageAnalytics::GoPickapMissionGarage) << "the garage no longer offers the mission";
    }
}

TEST_F(SmallPanels, ButtonsOfOtherResourcesReachSceneObjectsByAddress) {
    struct Case {
        const char* address;
        bool reached;
    };
    // An address reads object, colon, component, dot, operation, and the object may be given with
    // or without its root. The canvas is inactive in this test, so the two reached cases also show
    // that hidden objects are found. The others fail on the object, the component, the operation,
    // the swapped separators and the empty text, and each must return false.
    for (const Case& c : {Case{"PauseBox:PauseGui.InitPauseDiag", true}, Case{"Canvas/PauseBox:PauseGui.InitPauseDiag", true},
                          Case{"Nowhere:PauseGui.InitPauseDiag", false}, Case{"PauseBox:Nothing.InitPauseDiag", false},
                          Case{"PauseBox:PauseGui.noSuchOperation", false}, Case{"PauseBox.PauseGui:x", false},
                          Case{"", false}})
        EXPECT_EQ(MissionButton::CallInScene(c.address), c.reached) << c.address;
    // No mission manager in this scene: the press says so but still runs what follows.
    Config::PadMode = 2;
    auto* button = talon::GameObject::Create("Ok")->AddComponent<MissionButton>();
    button->operation = "clickOk";
    button->also = {"PauseBox:PauseGui.InitPauseDiag"};
    // The result speaks for the button's own operation, so it is false even though the entry in
    // also was carried out. The fallback of -1 below separates a stored scheme from a missing key.
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Pad, -1), 2) << "the pause dialog's scheme was stored";
}

TEST_F(SmallPanels, GarageSuggestionAnalyticsCountTheActionsAfterAccepting) {
    talon::GameObject::Create("GarageAnalytics")->AddComponent<GarageAnalytics>();
    EXPECT_FALSE(GarageAnalytics::showedGarage);
    // 600 seconds are the ten minutes named in the event text checked below.
    EXPECT_FLOAT_EQ(GarageAnalytics::gameplayTime, 600.0f);
    GarageAnalytics::ShowMessage();
    EXPECT_TRUE(PlayerPrefs::HasKey(StoredKeys::GarageMessageShowed));
    GarageAnalytics::messageOk();
    EXPECT_TRUE(GarageAnalytics::startSession);
    // The order matters: the component takes up the session while it is being created, so
    // messageOk must have set startSession before this line.
    auto* first = talon::GameObject::Create("First")->AddComponent<AnalyticsFirstGarage>();
    EXPECT_TRUE(first->canSession);
    EXPECT_TRUE(GarageAnalytics::visitedGarage);
    EXPECT_EQ(PlayerPrefs::GetFloat(StoredKeys::VisitedGarage, 0.0f), 1.0f) << "stored as a float";
    // Vehicle indices count from 0 and the labels from 1, so index 0 is reported as car 1 and
    // index 2 as car 3. Both kinds of action share one step counter, giving Step1 and then Step2.
    first->changeColor(0);
    first->buyCar(2);
    first->exitGarage();  // after actions: not reported
    const auto events = Events();
    // Two events come from the message and two from the actions. A fatal check, because the lines
    // below index up to 3.
    ASSERT_EQ(events.size(), 4u);
    for (const auto& e : events) EXPECT_EQ(e.category, "Action After Garage Message");
    EXPECT_EQ(events[0].action, "Showed Garage Message After 10 Minutes Gameplay");
    EXPECT_EQ(events[1].action, "Select OK and going to garage");
    EXPECT_EQ(events[2].action, "Action Number Step1");
    EXPECT_EQ(events[2].label, " Change Color Car Number 1");
    EXPECT_EQ(events[3].action, "Action Number Step2");
    EXPECT_EQ(events[3].label, " Buy a new car for Stars Number 3");
}

TEST_F(SmallPanels, LeavingTheGarageUntouchedIsReported) {
    // Called before a GarageAnalytics component exists: the report needs just the analytics object
    // of the fixture.
    GarageAnalytics::JustExitGarage();
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].action, "Player Just Exit the garage without any actions");
    // The first component is created while the key is absent, the second after it has been stored.
    // The flag is static, so the second creation is what turns it on.
    talon::GameObject::Create("GarageAnalytics")->AddComponent<GarageAnalytics>();
    PlayerPrefs::SetInt(StoredKeys::GarageMessageShowed, 1);
    talon::GameObject::Create("Again")->AddComponent<GarageAnalytics>();
    EXPECT_TRUE(GarageAnalytics::showedGarage) << "read from the store at each creation";
}

}  // namespace

// The mission manager's step machine: pre-launch and abort, launch and the mission resource,
// win, loss, retry, respawning, refuel, and the mended corners (a second result, a second
// set-up, an abort with nothing to abort, delayed calls of a removed resource).
#include "engine/core/SceneLoader.h"
#include "game/missions/MissionReadiness.h"
#include "game/missions/TestReferee.h"
#include "tests/game/missions/flow_fixture.h"

namespace flow_test {
namespace {

// Looks the resource up by the name the manager gives it and returns null if there is none.
// Removal is completed by a frame, so tests run one before they expect null.
talon::GameObject* MissionResource(int id) { return talon::GameObject::Find(ManageMission::MissionObjectName(id)); }

// The referee sits on the resource's child named "Mission". Null comes back if the resource, the
// child or the component is absent, so tests that use the result directly rely on a launched
// mission.
TestReferee* RefereeOf(int id) {
    talon::GameObject* resource = MissionResource(id);
    talon::Transform* referee = resource ? resource->transform()->Find("Mission") : nullptr;
    return referee ? referee->gameObject()->GetComponent<TestReferee>() : nullptr;
}

// Compares by distance, with a hundredth of a unit allowed for rounding, because exact equality of
// floats would be too strict after a placement.
void ExpectNear(const talon::Vector3& a, const talon::Vector3& b, const char* what) {
    EXPECT_LT(glm::length(a - b), 0.01f) << what;
}

TEST_F(FlowTest, SceneStartMovesTheTruckToTheNearestRespawnPoint) {
    // The truck stands nearer pad 5's respawn point than pad 7's.
    Load();
    player->setPosition({280.0f, 0.0f, 5.0f});
    // Called without a pad, SpawnCar picks the respawn point itself, measured from where the truck
    // stands at that moment.
    manager->SpawnCar(nullptr, 0);
    ExpectNear(player->position(), pad("Pad5")->ReSpawn->position(), "nearest respawn");
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(Config::showGUI);
    // The high value makes the next quality refresh due at once, so objects near the new place
    // show without delay after the jump.
    EXPECT_FLOAT_EQ(Config::refreshObjectQualityTime, 999.0f);
}

// Placement at scene start differs from a direct SpawnCar call: it moves the truck and clears a
// stale MissionStep, but must not touch Step or showGUI, or the intro would be cut short.
TEST_F(FlowTest, SceneStartPlacesTheTruckButLeavesTheIntroAndTheStartWait) {
    Config::Step = Config::stepIntroCam;
    Config::MissionStep = Config::mstepInGame;  // the last drive left from inside a mission
    Load();
    EXPECT_EQ(Config::Step, Config::stepIntroCam);
    EXPECT_FALSE(Config::showGUI);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    ExpectNear(player->position(), pad("Pad7")->ReSpawn->position(), "nearest respawn to the origin");
}

TEST_F(FlowTest, NoPadWithinReachSendsTheTruckToTheFallbackPoint) {
    Load();
    talon::GameObject* fallback = talon::GameObject::Create("spawno");
    fallback->transform()->setPosition({-20.0f, 3.0f, -20.0f});
    manager->spawno = fallback->transform();
    // This is further from every pad than the search reaches. The scene tests work out the same
    // rule with a limit of 10000.
    player->setPosition({20000.0f, 0.0f, 0.0f});
    manager->SpawnCar(nullptr, 0);
    ExpectNear(player->position(), {-20.0f, 3.0f, -20.0f}, "spawno");
}

TEST_F(FlowTest, AbortDuringThePreLaunchReturnsTheTruckAndTheBriefingNeverOpens) {
    Load();
    Config::Step = Config::stepInGame;
    // The offset from the pad's centre matters: a return to the centre or to the respawn point
    // would otherwise look the same as a return to the chosen place.
    const talon::Vector3 chosenAt = pad("Pad7")->transform()->position() + talon::Vector3(1.0f, 0.0f, 2.0f);
    player->setPosition(chosenAt);
    hooks(pad("Pad7")).OnTriggerEnter(*body);
    hooks(pad("Pad7")).OnTriggerStay(*body);
    ASSERT_EQ(Config::Step, Config::stepLoadingMission);
    ASSERT_EQ(Config::MissionStep, Config::mstepLoading);
    // This wait has to stay shorter than preLaunchDelay, otherwise the abort would no longer meet
    // a pending LaunchLoadingMission.
    Wait(0.5f);
    player->setPosition({0.0f, 50.0f, 0.0f});  // pushed while waiting
    manager->onClickAbortMission();
    ExpectNear(player->position(), chosenAt, "back where the mission was chosen");
    EXPECT_FALSE(manager->IsInvoking("LaunchLoadingMission"));
    // Opening the briefing clears the HUD, so this label serves as a tell-tale. If it is still up
    // after the full delay has passed, the cancelled call never ran.
    hud->ecrireMission("marker", false);
    Wait(ManageMission::preLaunchDelay + 0.5f);
    EXPECT_TRUE(hud->labelMission) << "the briefing's HUD clear never came";
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
}

TEST_F(FlowTest, GoPlacesTheTruckAtTheStartAndCreatesTheMissionResource) {
    Load();
    Config::winNbStar = 3;  // left over from the last win
    StartMissionAt(pad("Pad99"));
    ExpectNear(player->position(), pad("Pad99")->SpawnStart->position(), "SpawnStart");
    // The two step variables part here: the mission is running according to MissionStep, while
    // Step waits for the first throttle.
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_NE(RefereeOf(99), nullptr);
    // The launch must reset the star count, because a mission without a rater sets none and would
    // be stored with the 3 from before.
    EXPECT_EQ(Config::winNbStar, 0) << "an unrated win must not store the previous mission's stars";
    EXPECT_FALSE(pad("Pad7")->gameObject()->activeSelf()) << "pads are off during a mission";
    EXPECT_FALSE(talon::GameObject::Find("MainStars/Star1")->activeSelf());
}

TEST_F(FlowTest, GoOnAMissionWithoutResourceOrRefereeReturnsToFreeDrivingWithAWord) {
    Load();
    // Pad 98 has no resource; mission 99's resource is there with its referee.
    talon::GameObject* extra = talon::SceneLoader::BuildPrefab(Pad("Pad98", 98, 700.0f), talon::GameObject::Find("Missions")->transform(), "pad");
    // This pad joins a scene that is already loaded, so the test awakens it itself before the
    // truck drives in.
    talon::Engine::Get().scene().Awaken(extra);
    // Missing returns the reason a mission can't run, and an empty string means that it can.
    EXPECT_NE(MissionReadiness::Missing(98), "");
    EXPECT_EQ(MissionReadiness::Missing(99), "");
    Config::Step = Config::stepInGame;
    const talon::Vector3 chosenAt = pad("Pad98")->transform()->position();
    DriveInto(pad("Pad98"));
    Wait(ManageMission::preLaunchDelay + 0.1f);
    ASSERT_EQ(Config::Step, Config::stepLoadingMission) << "the briefing opens as for any pad";
    // Moved away on purpose, so that the position check below proves that Go brought the truck
    // back.
    player->setPosition({0.0f, 50.0f, 0.0f});
    manager->onClickLaunchMission();
    Frame();
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    // A refused launch has to undo the whole briefing: both steps, the truck's place and the pads'
    // active state, or the player would be stuck without any pad to enter.
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "free driving";
    EXPECT_EQ(talon::GameObject::Find(ManageMission::MissionObjectName(98)), nullptr);
    ExpectNear(player->position(), chosenAt, "back where the mission was chosen");
    EXPECT_TRUE(hud->labelLimit);
    EXPECT_EQ(hud->msgLimit, MissionReadiness::kNotReadyText);
    EXPECT_TRUE(pad("Pad7")->gameObject()->activeSelf()) << "the pads are on again";
    Wait(ManageMission::limitLineSeconds + 0.2f);
    EXPECT_FALSE(hud->labelLimit);
}

TEST_F(FlowTest, ASecondGoLaysNoSecondCourse) {
    Load();
    StartMissionAt(pad("Pad99"));
    // Go is pressed again while mission 99 is already running.
    manager->onClickLaunchMission();
    Frame();
    int resources = 0;
    // The whole scene list is counted, since a lookup by name would return one object and hide a
    // duplicate. Objects waiting for destruction can still be in the list and don't count.
    for (talon::GameObject* go : talon::Engine::Get().scene().objects())
        if (go->name() == ManageMission::MissionObjectName(99) && !go->destroyRequested()) ++resources;
    EXPECT_EQ(resources, 1);
}

TEST_F(FlowTest, RetryAfterAWinOrALossGivesAFreshResourceAndTheBriefingAtOnce) {
    // Both endings go through the same checks, each from a newly loaded scene, because the win
    // dialog and the lost dialog have separate retry calls.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "after a win" : "after a loss");
        Load();
        StartMissionAt(pad("Pad99"));
        TestReferee* first = RefereeOf(99);
        ASSERT_NE(first, nullptr);
        // A handle, not the address: the allocator may give the new referee the old one's memory.
        const talon::Ref<TestReferee> firstHandle = first;
        if (won) first->DeclareWin(2);
        else first->DeclareLoss("crashed");
        first = nullptr;  // removed with its resource below: only the handle may be asked
        EXPECT_EQ(Config::Step, won ? Config::stepWinMission : Config::stepFinFailed);
        if (won) manager->onClickRetryMission();
        else manager->onClickLostEndRetry();
        // No time passes between the click and this check, so a retry opens the briefing without
        // the pre-launch delay.
        EXPECT_EQ(Config::Step, Config::stepLoadingMission);
        EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
        // The frame completes the removal of the old resource. Until then a lookup could still
        // find it.
        Frame();
        EXPECT_EQ(MissionResource(99), nullptr) << "the old resource is removed";
        // Puts the truck away from SpawnStart, so that the last check can't pass merely because it
        // never moved.
        player->setPosition({0.0f, 0.0f, 0.0f});
        manager->onClickLaunchMission();
        Frame();
        TestReferee* second = RefereeOf(99);
        ASSERT_NE(second, nullptr);
        // The handle turns false when its referee is destroyed, even if a new one occupies the
        // same memory.
        EXPECT_FALSE(firstHandle) << "a fresh referee: the first one went with its resource";
        ExpectNear(player->position(), pad("Pad99")->SpawnStart->position(), "SpawnStart again");
    }
}

TEST_F(FlowTest, DelayedCallsOfARemovedMissionResourceNeverRun) {
    Load();
    StartMissionAt(pad("Pad99"));
    // The win is due after one second, but the loss and the retry come first. The two-second wait
    // below runs past the due time, so a call that outlived its referee would show.
    RefereeOf(99)->WinLater(1.0f);
    RefereeOf(99)->DeclareLoss("crashed");
    manager->onClickLostEndRetry();  // removes the resource; the briefing is up
    Wait(2.0f);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission) << "the removed referee's win never came";
}

TEST_F(FlowTest, AMissionIsNeverBothWonAndLost) {
    // One row holds the result declared first and the step that must then survive both later
    // calls.
    struct Case {
        const char* first;
        int stepAfter;
    };
    for (const Case& c : {Case{"win", Config::stepWinMission}, Case{"loss", Config::stepFinFailed}}) {
        SCOPED_TRACE(c.first);
        Load();
        StartMissionAt(pad("Pad99"));
        // The conversion to std::string compares the text. Comparing the two char pointers would
        // only compare addresses.
        if (std::string(c.first) == "win") manager->WinMission();
        else manager->LostMission();
        // Both results are declared again, so each row covers a repeat of the same result as well
        // as the opposite one. The first result wins.
        manager->LostMission();
        manager->WinMission();
        EXPECT_EQ(Config::Step, c.stepAfter);
    }
}

// Continue after a win is the ending that does not move the truck. Aborting a running mission
// sends it to the pad's respawn point instead.
TEST_F(FlowTest, ContinueAfterAWinLeavesTheTruckWhereTheMissionEnded) {
    Load();
    StartMissionAt(pad("Pad99"));
    player->setPosition({700.0f, 2.0f, 30.0f});
    RefereeOf(99)->DeclareWin(3);
    manager->onClickWinEndMission();
    Frame();
    ExpectNear(player->position(), {700.0f, 2.0f, 30.0f}, "where it ended");
    EXPECT_EQ(MissionResource(99), nullptr);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(pad("Pad7")->gameObject()->activeSelf());
}

TEST_F(FlowTest, AbortOfARunningMissionRespawnsAtItsPad) {
    Load();
    StartMissionAt(pad("Pad99"));
    player->setPosition({900.0f, 0.0f, 900.0f});
    manager->onClickAbortMission();
    Frame();
    ExpectNear(player->position(), pad("Pad99")->ReSpawn->position(), "the pad's respawn point");
    EXPECT_EQ(MissionResource(99), nullptr);
    // The manager remembers which mission was dropped, so that the next pad entry can be logged as
    // a reselection.
    EXPECT_TRUE(manager->reselectMission);
    EXPECT_EQ(manager->prevMission, 99);
}

TEST_F(FlowTest, AbortWithNoMissionOnlyRespawns) {
    Load();
    player->setPosition({95.0f, 0.0f, 0.0f});
    manager->onClickAbortMission();  // pause, Respawn, before any pad was entered
    ExpectNear(player->position(), pad("Pad7")->ReSpawn->position(), "nearest respawn");
    EXPECT_FALSE(manager->reselectMission);
    // With no mission chosen there is nothing to report, so the abort must log no event and leave
    // the reselect flag alone.
    EXPECT_TRUE(Events().empty());
}

// The truck's own limit is 30 and the mission's is 12. The first set-up saves 30 in old_speed. If
// the second saved again, it would store 12, and SetupMission(0) would leave the truck at 12 for
// good. The saved value may therefore be taken only once per mission.
TEST_F(FlowTest, TheMissionSpeedLimitIsUndoneEvenWhenSetUpTwice) {
    Load();
    // Set by hand because no pad is entered here, and the set-up works on the current mission's
    // pad.
    manager->currentMissionStart = pad("Pad99");
    manager->SetupMission(1);
    manager->SetupMission(1);  // the direct launch sets up again at Go
    CarControl* control = talon::GameObject::Find("Player")->GetComponent<CarControl>();
    EXPECT_FLOAT_EQ(control->maxSpeed, 12.0f);
    manager->SetupMission(0);
    EXPECT_FLOAT_EQ(control->maxSpeed, 30.0f);
    EXPECT_FLOAT_EQ(manager->old_speed, 30.0f);
}

TEST_F(FlowTest, ALossBeforeGoKeepsTheTrucksOwnSpeedLimit) {
    // Sinking during the pre-launch, then retry: the mission was never set up, so there is
    // no saved limit to put back.
    Load();
    Config::Step = Config::stepInGame;
    DriveInto(pad("Pad99"));
    // The loss arrives while LaunchLoadingMission is still pending and must cancel it.
    manager->LostMission();
    EXPECT_FALSE(manager->IsInvoking("LaunchLoadingMission")) << "no briefing over the lost dialog";
    manager->onClickLostEndRetry();
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    // Undoing a set-up that never took place would overwrite the 30 with whatever old_speed
    // happened to hold.
    EXPECT_FLOAT_EQ(talon::GameObject::Find("Player")->GetComponent<CarControl>()->maxSpeed, 30.0f);
}

TEST_F(FlowTest, SinkingWhileTheRefuelScreenIsOnItsWayKeepsItAway) {
    Load();
    Config::Step = Config::stepInGame;
    // This schedules LoadingFuelStart. The loss right after it has to cancel that call, otherwise
    // the refuel screen would come up over the lost dialog.
    manager->LoadingRefuel();
    manager->LostMission();
    EXPECT_FALSE(manager->IsInvoking("LoadingFuelStart"));
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
}

TEST_F(FlowTest, MissionHidesItsPadObjectsWhileItRuns) {
    Load();
    talon::GameObject* gate = talon::GameObject::Create("Gate");
    // The list is filled before the launch, because that is when its objects are switched off.
    pad("Pad99")->HideObject_M = {gate};
    StartMissionAt(pad("Pad99"));
    EXPECT_FALSE(gate->activeSelf());
    RefereeOf(99)->DeclareWin(1);
    manager->onClickWinEndMission();
    // No frame runs before this check: the objects are back on by the time the continue call
    // returns.
    EXPECT_TRUE(gate->activeSelf());
}

// The same retry button has two meanings. Inside a mission it reopens the briefing. With
// MissionStep at mstepNone there is nothing to repeat, so it respawns the truck and returns to
// free driving.
TEST_F(FlowTest, DrowningWhileDrivingFreelyThenRetryRespawnsAtTheNearestPad) {
    Load();
    Config::Step = Config::stepInGame;
    player->setPosition({310.0f, -3.0f, 8.0f});
    manager->LostMission();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    manager->onClickLostEndRetry();
    ExpectNear(player->position(), pad("Pad5")->ReSpawn->position(), "nearest respawn");
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
}

TEST_F(FlowTest, OutOfFuelWaitsThenOpensTheRefuelScreenAndGoLeavesTheTruckInPlace) {
    Load();
    Config::Step = Config::stepInGame;
    player->setPosition({40.0f, 0.0f, 40.0f});
    manager->LoadingRefuel();
    // The step, the hidden GUI and the message change at once. Only the refuel screen itself waits
    // for refuelDelay.
    EXPECT_EQ(Config::Step, Config::stepRefuel);
    EXPECT_FALSE(Config::showGUI);
    EXPECT_EQ(hud->msgLimit, "Need gas !");
    Wait(ManageMission::refuelDelay + 0.1f);
    EXPECT_FALSE(hud->labelLimit);
    manager->onClickLoadingRefuelEnd();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_TRUE(Config::showGUI);
    // Leaving the refuel screen ends in the same step as a respawn, but without one: the truck
    // stays where it ran dry.
    ExpectNear(player->position(), {40.0f, 0.0f, 40.0f}, "not moved");
}

TEST_F(FlowTest, GarageSuggestionNeverReturnsOnceShownOrAfterAGarageVisit) {
    for (const char* key : {"GarageMessageShowed", "visitedGarage"}) {
        SCOPED_TRACE(key);
        // The store is emptied on each pass so that one key is present at a time, which proves
        // that either is enough alone.
        talon::PlayerPrefs::DeleteAll();
        talon::PlayerPrefs::SetInt(key, 1);
        Load();  // no garage analytics object has read the store in this run
        EXPECT_FALSE(manager->canWait);
    }
}

TEST_F(FlowTest, GarageSuggestionComesOnceAfterTenMinutesOfPlay) {
    Load();
    talon::GameObject* message = talon::GameObject::Create("GarageMessage");
    message->SetActive(false);
    manager->garageMessage = message;
    // Shortens the wait for the test: the message must still be hidden after 0.5 s and be up after
    // 1.5 s.
    GarageAnalytics::gameplayTime = 1.0f;
    Wait(0.5f);
    EXPECT_FALSE(message->activeSelf());
    Wait(1.0f);
    EXPECT_TRUE(message->activeSelf());
    // The key is written when the message appears, not when it is dismissed, so quitting with it
    // open doesn't bring it back.
    EXPECT_TRUE(talon::PlayerPrefs::HasKey("GarageMessageShowed"));
    EXPECT_FALSE(manager->canWait);
    manager->clickCancel();
    EXPECT_FALSE(message->activeSelf());
}

}  // namespace
}  // namespace flow_test

namespace flow_test {
namespace {

TEST_F(FlowTest, PickupFromTheGarageLaunchesThePadOfThatNumberAtOnce) {
    // These statics carry the request from the garage across the scene change. They must be set
    // before Load, because the manager takes them while the scene starts.
    GarageAnalytics::startMissionWithPickap = true;
    GarageAnalytics::NmissionPickup = 99;
    Load();
    // The request is cleared as it is taken, or each later scene start would launch the mission
    // again.
    EXPECT_FALSE(GarageAnalytics::startMissionWithPickap) << "taken once";
    EXPECT_TRUE(manager->DirectLaunch);
    EXPECT_EQ(manager->currentMissionStart.get(), pad("Pad99")) << "the pad whose ID is the number, not a child position";
    EXPECT_NE(MissionResource(99), nullptr);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    ExpectNear(player->position(), pad("Pad99")->SpawnStart->position(), "SpawnStart");
}

TEST_F(FlowTest, TestSwitchLaunchesTheTestPadAndDeclaresTheWinAfterFiveSeconds) {
    Load({{"DirectLaunch", true}, {"TestMission", "Missions/Pad99"}, {"DirectWin", true}});
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_FLOAT_EQ(talon::GameObject::Find("Player")->GetComponent<CarControl>()->maxSpeed, 12.0f);
    // Stands in for the first throttle, since a launch leaves the truck waiting for it.
    Config::Step = Config::stepInGame;
    // The checks at 4.8 s and 5.2 s bracket the five-second delay.
    Wait(4.8f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    Wait(0.4f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    manager->onClickWinEndMission();
    // A direct launch sets the mission up twice, so getting 30 back also shows that the saved
    // limit was not overwritten by 12.
    EXPECT_FLOAT_EQ(talon::GameObject::Find("Player")->GetComponent<CarControl>()->maxSpeed, 30.0f);
}

}  // namespace
}  // namespace flow_test

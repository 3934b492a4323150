// Mission pads: when driving in starts a mission, re-arming only after every collider of the
// truck has left, the stored rating on the three stars, and unknown pad numbers.
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Registry.h"
#include "tests/game/missions/flow_fixture.h"

namespace flow_test {
namespace {

// One row of the pad entry table: the two step variables at the moment the truck drives in, and
// whether a mission should start. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores, and no two rows may share one.
struct EntryCase {
    const char* name;
    int step;
    int missionStep;
    bool starts;
};

class PadEntryTest : public FlowTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(PadEntryTest, DrivingInStartsThePreLaunchOnlyWhileDrivingFreely) {
    Load();
    const EntryCase& c = GetParam();
    // Both steps are set after Load, because the scene start resets MissionStep and would wipe an
    // earlier value.
    Config::Step = c.step;
    Config::MissionStep = c.missionStep;
    StartMission* p = pad("Pad7");
    DriveInto(p);
    // Comparing with c.starts checks both directions: a mission must start in the allowed rows and
    // must not in the others.
    EXPECT_EQ(Config::Step == Config::stepLoadingMission, c.starts);
    EXPECT_EQ(p->isGoingOn, c.starts);
    // The entry counter is written only for an entry that starts something, so passing over a pad
    // while paused or during a mission leaves no trace in the store.
    EXPECT_EQ(talon::PlayerPrefs::HasKey("MissionEnter7"), c.starts);
    EXPECT_EQ(p->emit1->enableEmission(), !c.starts) << "the emitters stop once the pad is spent";
}

// Two conditions have to hold together: no mission may be running, and Step must be stepInGame or
// stepInGameButNotReady. Each refused row breaks at least one of them.
INSTANTIATE_TEST_SUITE_P(Steps, PadEntryTest,
                         ::testing::Values(EntryCase{"driving", Config::stepInGame, Config::mstepNone, true},
                                           EntryCase{"beforeFirstThrottle", Config::stepInGameButNotReady, Config::mstepNone, true},
                                           EntryCase{"paused", Config::stepPause, Config::mstepNone, false},
                                           EntryCase{"missionRunning", Config::stepInGame, Config::mstepInGame, false},
                                           EntryCase{"notReadyInMission", Config::stepInGameButNotReady, Config::mstepInGame, false},
                                           EntryCase{"sceneStarting", Config::stepRotation, Config::mstepNone, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, PadRearmsOnlyWhenBothCollidersHaveLeft) {
    Load();
    StartMission* p = pad("Pad7");
    Config::Step = Config::stepInGame;
    DriveInto(p);
    // nbEnter counts colliders, not visits: the body and the cab each add one.
    ASSERT_EQ(p->nbEnter, 2);
    manager->onClickAbortMission();  // backed out during the pre-launch: still standing on the pad
    ASSERT_EQ(Config::Step, Config::stepInGameButNotReady);
    hooks(p).OnTriggerStay(*body);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "staying on a spent pad starts nothing";

    // The count goes from 2 to 1 here and the pad stays spent. Re-arming at the first exit would
    // let the cab, which is still inside, start the mission again straight after an abort.
    hooks(p).OnTriggerExit(*body);
    EXPECT_TRUE(p->isGoingOn) << "one collider is still inside";
    hooks(p).OnTriggerStay(*cab);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    hooks(p).OnTriggerExit(*cab);
    EXPECT_FALSE(p->isGoingOn);
    // Only the exit that brings the count to zero clears isGoingOn and turns the emitters back on.
    EXPECT_EQ(p->nbEnter, 0);
    EXPECT_TRUE(p->emit1->enableEmission());

    DriveInto(p);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission) << "leaving and coming back starts it again";
    EXPECT_EQ(talon::PlayerPrefs::GetInt("MissionEnter7"), 2);
    const std::vector<std::string> events = Events();
    // A fatal check, because the lines below read up to index 3 and would run past the end of a
    // shorter list.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "Enter Mission|Mission 7|");
    EXPECT_EQ(events[1], "OnClick|Abort Mission 7|");
    // The second entry is logged under another name with its running number. Since it follows an
    // abort, a reselection event comes after it.
    EXPECT_EQ(events[2], "Enter Mission Again|Mission 7|session 2");
    EXPECT_EQ(events[3], "Reselect Mission|Mission 7 was reselected on mission 7|");
}

TEST_F(FlowTest, ExtraExitsNeverDriveTheCountBelowZero) {
    Load();
    StartMission* p = pad("Pad7");
    hooks(p).OnTriggerEnter(*body);
    // One collider went in but both come out, so an unguarded count would go from 1 to 0 to -1.
    // The next entry would then bring it to 0, and the pad would look empty with the truck on it.
    DriveOutOf(p);
    EXPECT_EQ(p->nbEnter, 0);
    hooks(p).OnTriggerEnter(*body);
    EXPECT_EQ(p->nbEnter, 1);
}

// A pad reads its rating from the store when it is switched on, hence the off and on again for
// each row. A rating of 5 lights all three stars, while nbStar keeps the 5 as stored.
TEST_F(FlowTest, StoredRatingLightsThatManyStarsAtTheNextReactivation) {
    Load();
    StartMission* p = pad("Pad7");
    const std::vector<std::pair<int, std::vector<bool>>> cases = {
        {0, {false, false, false}}, {1, {true, false, false}}, {2, {true, true, false}},
        {3, {true, true, true}}, {5, {true, true, true}}};
    for (const auto& [rating, lit] : cases) {
        talon::PlayerPrefs::SetInt("mission_7", rating);
        manager->ActiveAllMissions(0);
        manager->ActiveAllMissions(1);
        EXPECT_EQ(p->nbStar, rating);
        // Gathers the three separate fields so that the loop can compare star k with entry k of
        // the row.
        talon::MeshRenderer* renderers[3] = {p->Star1.get(), p->Star2.get(), p->Star3.get()};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(renderers[k]->sharedMaterial(), lit[k] ? manager->StarOn : manager->StarOff)
                << "rating " << rating << " star " << k + 1;
    }
}

TEST_F(FlowTest, RatingStaysUntilThePadsAreSwitchedOnAgain) {
    Load();
    StartMission* p = pad("Pad7");
    talon::PlayerPrefs::SetInt("mission_7", 2);
    manager->ActiveAllMissions(1);  // already on: nothing re-reads it
    // The stored 2 is not seen, because switching on a pad that is already on triggers no new
    // read.
    EXPECT_EQ(p->nbStar, 0);
}

// The 3D text through its registered field (its header clashes with the HUD's UI types).
std::string TitleOf(StartMission* p) {
    // Both the component and its field are found by name at run time, so a rename shows up here
    // and not when compiling. The pad must have a "Title" child that carries a TextMesh.
    talon::Component* text = p->gameObject()->transform()->Find("Title")->gameObject()->GetComponent("TextMesh");
    return text->type()->field("text")->get(*text).get<std::string>();
}

TEST_F(FlowTest, PadTitleIsTheMissionTitleAndUnknownNumbersUseTheFirstRecord) {
    Load();
    Frame();
    EXPECT_EQ(TitleOf(pad("Pad7")), "Dodge Animals");
    EXPECT_EQ(pad("Pad7")->nbMission, 7);
    // ID 99 has no record, so nbMission falls back to 1 and the title comes from that record. The
    // ID itself stays 99 and still names the mission resource.
    EXPECT_EQ(pad("Pad99")->nbMission, 1);
    EXPECT_EQ(TitleOf(pad("Pad99")), "Towing Car");
}

TEST_F(FlowTest, CargoMissionWithoutAPickupOffersTheGarageInstead) {
    Load();
    Config::CAR = 2;
    Config::Step = Config::stepInGame;
    DriveInto(pad("Pad5"));
    EXPECT_EQ(Config::Step, Config::stepInGame) << "no mission";
    // The refusal uses the pad up like a real start, so the message isn't repeated on every
    // physics step while the truck stands there.
    EXPECT_TRUE(pad("Pad5")->isGoingOn) << "spent until the truck leaves";
    EXPECT_TRUE(hud->labelLimit);
    EXPECT_EQ(hud->msgLimit, "You need a pickup for this mission , go to garage ?");
    EXPECT_TRUE(GarageAnalytics::GoPickapMissionGarage);
    // The number is kept so that the mission can be launched directly when the player returns from
    // the garage with a pickup.
    EXPECT_EQ(GarageAnalytics::NmissionPickup, 5);
    Wait(ManageMission::limitLineSeconds + 0.1f);
    EXPECT_FALSE(hud->labelLimit);

    // Changing the vehicle isn't enough: the pad is spent and has to be left before it accepts
    // another entry.
    DriveOutOf(pad("Pad5"));
    Config::CAR = 3;
    DriveInto(pad("Pad5"));
    EXPECT_EQ(Config::Step, Config::stepLoadingMission) << "vehicle 3 is a pickup";
}

}  // namespace
}  // namespace flow_test

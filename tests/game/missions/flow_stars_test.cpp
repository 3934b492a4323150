// Bonus stars: the reward and its record, a star taken never coming back, switching by
// distance on the quality tick, and the mission switch-off.
#include "engine/physics/PrimitiveColliders.h"
#include "tests/game/missions/flow_fixture.h"

namespace flow_test {
namespace {

// Finds the star by its path under MainStars and uses the result unchecked, so the name must exist
// in the loaded scene; call it after Load().
StarsOne* StarNamed(const char* name) { return talon::GameObject::Find(std::string("MainStars/") + name)->GetComponent<StarsOne>(); }

TEST_F(FlowTest, TheTenthStarShowsTenOfTenAndAddsThreeStarsSaved) {
    // The two counters move by different amounts: one star takes findstars from 9 to 10, while its
    // reward takes Config::STARS from 5 to 8.
    talon::PlayerPrefs::SetInt("findstars", 9);
    Config::STARS = 5;
    Load();
    StarsOne* star = StarNamed("Star2");
    hooks(star).OnTriggerEnter(*body);
    hooks(star).OnTriggerEnter(*cab);  // the second collider in the same step finds it taken
    EXPECT_EQ(stars->findStars, 10);
    EXPECT_TRUE(hud->labelLimit);
    EXPECT_EQ(hud->msgLimit, "You found 3 Bonus Stars ! (10 / 10)");
    EXPECT_EQ(Config::STARS, 8);
    EXPECT_EQ(talon::PlayerPrefs::GetInt("stars"), 8);
    EXPECT_EQ(talon::PlayerPrefs::GetInt("findstars"), 10);
    EXPECT_EQ(talon::PlayerPrefs::GetInt("star-2"), 1);
    EXPECT_FALSE(star->gameObject()->activeSelf());
    // Waits just past the 4 s display time, so the check does not fall on the boundary itself.
    Wait(4.1f);
    EXPECT_FALSE(hud->labelLimit) << "the line clears after 4 s";
}

TEST_F(FlowTest, AStarTakenStaysGoneAcrossScenesAndReactivation) {
    // The stored star-1 key marks the star as taken in an earlier session, so it has to be set
    // before Load().
    talon::PlayerPrefs::SetInt("star-1", 1);
    Load();
    Frame();
    EXPECT_FALSE(StarNamed("Star1")->Available);
    EXPECT_FALSE(StarNamed("Star1")->gameObject()->activeSelf());
    stars->ActiveAllStars(true);
    EXPECT_FALSE(StarNamed("Star1")->gameObject()->activeSelf());
    EXPECT_TRUE(StarNamed("Star2")->gameObject()->activeSelf());
    // The handler is called directly on the inactive star, so what is tested is the star's own
    // taken state, not physics leaving inactive objects out.
    hooks(StarNamed("Star1")).OnTriggerEnter(*body);
    EXPECT_EQ(Config::STARS, 0) << "no reward twice";
}

TEST_F(FlowTest, OnlyAPlayerColliderTakesAStar) {
    Load();
    talon::GameObject* rock = talon::GameObject::Create("Rock");
    talon::Collider* other = rock->AddComponent<talon::BoxCollider>();
    hooks(StarNamed("Star1")).OnTriggerEnter(*other);
    EXPECT_TRUE(StarNamed("Star1")->Available);
}

TEST_F(FlowTest, StarsNearThePlayerShowOnTheQualityTickOutsideMissions) {
    Load();
    player->setPosition({0.0f, 0.0f, 0.0f});
    // 60 lies between the two distances, so one tick has to show one star and hide the other.
    Config::ObjectDistance = 60.0f;  // Star1 at 50, Star2 at 80
    Config::refreshObjectQuality = true;
    Frame();
    EXPECT_TRUE(StarNamed("Star1")->gameObject()->activeSelf());
    EXPECT_FALSE(StarNamed("Star2")->gameObject()->activeSelf());

    Config::MissionStep = Config::mstepInGame;
    stars->ActiveAllStars(false);
    Frame();
    EXPECT_FALSE(StarNamed("Star1")->gameObject()->activeSelf()) << "no star during a mission";

    Config::MissionStep = Config::mstepNone;
    // The mission is over and Star1 is near enough again; the one thing still missing is the
    // refresh flag, so the star has to stay hidden.
    Config::refreshObjectQuality = false;
    Frame();
    EXPECT_FALSE(StarNamed("Star1")->gameObject()->activeSelf()) << "only the tick switches them";
}

}  // namespace
}  // namespace flow_test

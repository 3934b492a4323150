/*
 * Ends a mission on request or after a delay, by filling in the result that the win or loss flow
 * reads and then calling the manager. The delayed calls go through the parameterless DeclareWinNow
 * and DeclareLossNow, which take their values from the fields. On waking it also measures how far
 * the player is from the pad's start point.
 */
#include "game/missions/TestReferee.h"

#include "engine/core/Registry.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StartMission.h"
#include "game/missions/Write.h"

void TestReferee::Awake() {
    ManageMission* m = manager();
    StartMission* pad = m ? m->currentMissionStart.get() : nullptr;
    talon::GameObject* player = talon::GameObject::Find("Player");
    // Measured once, on waking. If the manager, pad, start point or player is not found,
    // playerFromStart keeps its negative default, which no real distance can equal.
    if (pad && pad->SpawnStart && player)
        playerFromStart = glm::length(player->transform()->position() - pad->SpawnStart->position());
}

void TestReferee::Start() {
    // Zero is a valid delay; only a negative value leaves the outcome unscheduled.
    if (winAfter >= 0.0f) Invoke("DeclareWinNow", winAfter);
    if (loseAfter >= 0.0f) Invoke("DeclareLossNow", loseAfter);
}

ManageMission* TestReferee::manager() const {
    talon::GameObject* missions = talon::GameObject::Find("Missions");
    return missions ? missions->GetComponent<ManageMission>() : nullptr;
}

void TestReferee::DeclareWin(int rating) {
    // The result goes into Config before the manager is told, because the win dialog reads it from
    // there. The rating is passed on as given; WinGui::SaveRating limits it to 0..3 when storing.
    Config::winNbStar = rating;
    Config::winScore = score;
    if (ManageMission* m = manager()) m->WinMission();
}

void TestReferee::DeclareLoss(std::string why) {
    talon::GameObject* camera = talon::GameObject::Find("Main Camera");
    if (Write* hud = camera ? camera->GetComponent<Write>() : nullptr) {
        // Set before the loss is declared: Write::ecrireMission appends the reason only if the
        // flag is already up when the title is written.
        hud->hasFailedExplication = true;
        hud->failedExplication = why;
    }
    if (ManageMission* m = manager()) m->LostMission();
}

// The delayed call carries no rating, so the value of stars at the moment it fires is the one that
// counts.
void TestReferee::WinLater(float seconds) { Invoke("DeclareWinNow", seconds); }
void TestReferee::DeclareWinNow() { DeclareWin(stars); }
void TestReferee::DeclareLossNow() { DeclareLoss(reason); }

TALON_REGISTER(TestReferee, talon::TypeBuilder<TestReferee>("TestReferee")
                                .field("stars", &TestReferee::stars)
                                .field("score", &TestReferee::score)
                                .field("reason", &TestReferee::reason)
                                .field("winAfter", &TestReferee::winAfter)
                                .field("loseAfter", &TestReferee::loseAfter)
                                .field("playerFromStart", &TestReferee::playerFromStart)
                                .method("DeclareWin", &TestReferee::DeclareWin)
                                .method("DeclareLoss", &TestReferee::DeclareLoss)
                                .method("WinLater", &TestReferee::WinLater)
                                .method("DeclareWinNow", &TestReferee::DeclareWinNow)
                                .method("DeclareLossNow", &TestReferee::DeclareLossNow));

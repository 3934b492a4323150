/*
 * Counts the player's colliders in and out of a trigger and hands this pad to the mission manager
 * once per visit, while no mission is under way. Enabling the pad rearms it, restarts its emitters
 * and repaints its stars from the ratings. The hand-over stops the emitters and sets isGoingOn,
 * which is cleared when the last player collider leaves or the pad is enabled again. The manager
 * is found lazily among the parents, so the methods that use it call findManager first and still
 * allow for null.
 */
#include "game/missions/StartMission.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/missions/ManageMission.h"

void StartMission::Awake() {
    findManager();
    // The position counts from 0 and the mission number from 1, so the first mission in the list
    // gets number 1.
    nbMission = Utils::MissionGetPosFromId(ID) + 1;
}

void StartMission::findManager() {
    if (manageMission) return;
    if (talon::Transform* parent = transform()->parent()) manageMission = parent->gameObject()->GetComponentInParent<ManageMission>();
}

void StartMission::Start() {
    if (!Text) return;
    // Back to a list index. An nbMission of 0 would give -1, which the cast turns into a huge
    // value, so the bound check rejects it and the title stays empty.
    const size_t at = static_cast<size_t>(nbMission - 1);
    Text->text = at < Config::AllMissions.size() ? Config::AllMissions[at].line1 : std::string();
}

void StartMission::OnEnable() {
    // A count left over from an earlier visit would stay above zero after the next exit and keep
    // the pad from rearming.
    nbEnter = 0;
    setEmitting(true);
    isGoingOn = false;
    findManager();
    // The manager's table is filled at its creation; a pad switched on before that reads the store.
    const ManageMission* manager = manageMission.get();
    const std::vector<int> ratings =
        manager && !manager->tabStar.empty() ? manager->tabStar : ManageMission::StoredRatings();
    const size_t at = static_cast<size_t>(Utils::MissionGetPosFromId(ID));
    nbStar = at < ratings.size() ? ratings[at] : 0;
    ShowRating(nbStar);
}

void StartMission::ShowRating(int stars) {
    findManager();
    const ManageMission* manager = manageMission.get();
    if (!manager) return;
    talon::MeshRenderer* lights[3] = {Star1.get(), Star2.get(), Star3.get()};
    // A rating of 2 passes for k = 0 and 1 and fails for k = 2, so two stars get StarOn and the
    // third StarOff.
    for (int k = 0; k < 3; ++k)
        if (lights[k]) lights[k]->setSharedMaterial(stars > k ? manager->StarOn : manager->StarOff);
}

bool StartMission::isPlayer(const talon::Collider& other) { return other.gameObject()->layer() == playerLayer; }

void StartMission::OnTriggerEnter(talon::Collider& other) {
    // Counts colliders, not visits: a player made of several colliders is still on the pad until
    // the last of them has left.
    if (isPlayer(other)) ++nbEnter;
}

void StartMission::OnTriggerStay(talon::Collider& other) {
    // Tested while the player stays, not on entry, so a player already on the pad when a condition
    // fails still starts the mission once it holds.
    if (!isPlayer(other) || isGoingOn) return;
    const bool driving = Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady;
    if (!driving || Config::MissionStep != Config::mstepNone) return;
    setEmitting(false);
    findManager();
    // Spent before the hand-over, so that whatever the manager does cannot hand it over twice.
    isGoingOn = true;
    if (ManageMission* manager = manageMission.get()) manager->PreLaunchMission(this);
}

void StartMission::OnTriggerExit(talon::Collider& other) {
    if (!isPlayer(other)) return;
    // With two colliders inside, the first exit leaves 1 and returns; the second reaches 0 and
    // rearms the pad. An exit without a counted entry gives -1, which the next line brings back to
    // 0.
    if (--nbEnter > 0) return;
    nbEnter = 0;
    setEmitting(true);
    isGoingOn = false;
}

void StartMission::setEmitting(bool on) {
    if (emit1) emit1->setEnableEmission(on);
    if (emit2) emit2->setEnableEmission(on);
}

TALON_REGISTER(StartMission, talon::TypeBuilder<StartMission>("StartMission")
                                 .field("ID", &StartMission::ID)
                                 .field("Desc", &StartMission::Desc)
                                 .field("HideObject_M", &StartMission::HideObject_M)
                                 .field("Speed_M", &StartMission::Speed_M)
                                 .field("CamAngleY", &StartMission::CamAngleY)
                                 .field("emit1", &StartMission::emit1)
                                 .field("emit2", &StartMission::emit2)
                                 .field("Star1", &StartMission::Star1)
                                 .field("Star2", &StartMission::Star2)
                                 .field("Star3", &StartMission::Star3)
                                 .field("Text", &StartMission::Text)
                                 .field("manageMission", &StartMission::manageMission)
                                 .field("nbStar", &StartMission::nbStar)
                                 .field("nbEnter", &StartMission::nbEnter)
                                 .field("isGoingOn", &StartMission::isGoingOn)
                                 .field("ReSpawn", &StartMission::ReSpawn)
                                 .field("SpawnStart", &StartMission::SpawnStart)
                                 .field("nbMission", &StartMission::nbMission)
                                 .method("ShowRating", &StartMission::ShowRating));

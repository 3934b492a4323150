/*
 * Turns the player's entry into the gate's trigger into a won mission, in two stages. The trigger
 * handler checks layer, game step, the isFin latch and the gate light, then schedules FIN by name
 * after WaitTime. FIN checks the step again, asks the matching referee to rate, and tells the
 * mission manager of the win.
 */
#include "game/missions/EndMission.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/Clignote.h"
#include "game/missions/ManageMission.h"
#include "game/vehicle/PartLinks.h"

const char* EndMission::RaterOf(int missionType) {
    switch (missionType) {
        case Config::typeParking: return "ParkingMain";
        case Config::typePedestrian: return "SanglierMain";
        case Config::typeParcours: return "ParcoursMain";
        case Config::typeDemolitionCount: return "DemolitionCount";
        case Config::typeDodge: return "DodgeMain";
        default: return "";
    }
}

void EndMission::Start() {
    isFin = false;
    if (talon::GameObject* missions = talon::GameObject::Find("Missions")) manageMission = missions->GetComponent<ManageMission>();
    // A gate without a Clignote leaves this null, which armed() treats as open from the start.
    myWarn = GetComponent<Clignote>();
}

// A course arms its gate by blinking its light once the last checkpoint is passed.
bool EndMission::armed() const { return !myWarn || myWarn->isWarning; }

void EndMission::OnTriggerEnter(talon::Collider& other) {
    if (other.gameObject()->layer() != playerLayer) return;
    if (Config::Step != Config::stepInGame || isFin || !armed()) return;
    // Latches the gate during the delay, so a second collider of the same truck cannot schedule
    // another FIN.
    isFin = true;
    Invoke("FIN", WaitTime);
}

void EndMission::FIN() {
    // The game may have left stepInGame during the delay, for example through a loss, and then no
    // win may follow.
    if (Config::Step != Config::stepInGame) return;
    const std::string rater = RaterOf(Config::currentMISSION.Type);
    // The rating call goes out before WinMission; an empty name skips it and the win is still
    // declared.
    if (!rater.empty()) PartLinks::Call(PartLinks::Find("Mission", rater), "MissionOK");
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
    isFin = false;
}

TALON_REGISTER(EndMission, talon::TypeBuilder<EndMission>("EndMission")
                               .field("isFin", &EndMission::isFin)
                               .field("manageMission", &EndMission::manageMission)
                               .field("myWarn", &EndMission::myWarn)
                               .field("WaitTime", &EndMission::WaitTime)
                               .method("FIN", &EndMission::FIN));

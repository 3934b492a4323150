/*
 * Lights and puts out one gate and passes trigger entries on. Awake picks the referee by mission
 * type and puts the gate out; the referee later calls startClignote when its turn comes. A player
 * entering a lit gate is reported to that referee, which moves the chain on. AI cars are recorded
 * whether the gate is lit or not, first filtered to one record per crossing and then listed under
 * their current lap.
 */
#include "game/mission_types/checkpoint/CheckWarn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CheckMain.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/vehicle/PartLinks.h"

namespace {
bool refereedByCheckMain(int type) { return type == Config::typeCheckpoint || type == Config::typeSpeedTrap; }

// The AI car's brain sits two levels above its collider.
talon::Component* aiCarOf(talon::Collider& other) {
    talon::Transform* parent = other.transform()->parent();
    talon::Transform* grandparent = parent ? parent->parent() : nullptr;
    return grandparent ? grandparent->gameObject()->GetComponent("AIMain") : nullptr;
}

// Reads the lap through the type's registered fields, as the car is known here only as a plain
// component. A missing or non-numeric field gives -1, which recordAiCar keeps out of the lap
// table.
int lapOf(talon::Component* car) {
    const talon::FieldInfo* lap = car->type() ? car->type()->field("nbTour") : nullptr;
    if (!lap) return -1;
    const talon::Json value = lap->get(*car);
    return value.is_number() ? value.get<int>() : -1;
}
}  // namespace

void CheckWarn::Awake() {
    // Assigned here whatever value the field held before, so changing the lit colour means
    // changing this line.
    colorPerso = talon::Color(0.0f, 0.29803923f, 1.0f, 0.5686275f);
    if (auto* r = GetComponent<talon::MeshRenderer>()) thisRenderer = r->material();
    const int type = Config::currentMISSION.Type;
    if (refereedByCheckMain(type)) {
        if (talon::GameObject* mission = talon::GameObject::Find("Mission")) myCheckmain = mission->GetComponent<CheckMain>();
    } else if (type == Config::typeRace) {
        // The race referee is found by type name and kept as a plain component, which is why it is
        // later called by method name too.
        if (talon::Transform* parent = transform()->parent()) myRace = parent->gameObject()->GetComponent("RaceCheckpoint");
    }
    color2 = talon::Color(0, 0, 0, 0);
    setColour(color2);
    // A default TilingY stretches the texture twice along the gate, as the gates were drawn.
    if (TilingX != 1 && thisRenderer)
        thisRenderer->SetTextureScale("_MainTex", {static_cast<float>(TilingX), TilingY == 1 ? 2.0f : static_cast<float>(TilingY)});
    // Each gate begins unlit; a referee must light the first one afterwards.
    stopClignote();
}

void CheckWarn::Start() {
    const int laps = static_cast<int>(Config::currentMISSION.opt1);
    // One list per lap. A lap count of zero or less gives an empty table, and then no car is
    // listed.
    AIPassCheckByTour.assign(laps > 0 ? laps : 0, RacePosition{});
}

void CheckWarn::startClignote() {
    isActive = true;
    gameObject()->SetActive(true);
    setColour(colorPerso);
}

void CheckWarn::stopClignote() {
    isActive = false;
    // A gate that stays active only turns clear; its object is left on, so it can still notice AI
    // cars while unlit.
    if (!StayActive) gameObject()->SetActive(false);
    else setColour(color2);
}

void CheckWarn::OnTriggerEnter(talon::Collider& other) {
    // Being lit is part of the test, so a player driving through a gate out of turn has no effect.
    // The referee puts the gate out during the call, which also silences the truck's remaining
    // colliders.
    if (isActive && CourseLinks::IsPlayer(other)) {
        const int type = Config::currentMISSION.Type;
        if (refereedByCheckMain(type)) {
            if (CheckMain* referee = myCheckmain.get()) referee->validCheckPoint();
        } else if (type == Config::typeRace) {
            PartLinks::Call(myRace.get(), "validCheckPoint");
        }
        return;
    }
    if (other.gameObject()->layer() == CourseLinks::kAiCarLayer) recordAiCar(other);
}

void CheckWarn::recordAiCar(talon::Collider& other) {
    talon::Component* car = aiCarOf(other);
    // The car must be checked first, because sameCrossing stores the crossing time as well as
    // answering.
    if (!car || sameCrossing(car)) return;
    const int lap = lapOf(car);
    // Before its first lap starts a car counts nowhere; past the table it is not kept either.
    if (lap >= 0 && lap < static_cast<int>(AIPassCheckByTour.size())) {
        // Cars are appended as they arrive, so the list's order is the order of passing in that
        // lap.
        auto& list = AIPassCheckByTour[lap].listAiCar;
        // Once per lap: a car that comes back through the gate is already ahead of it.
        if (std::none_of(list.begin(), list.end(), [car](const auto& c) { return c.get() == car; })) list.emplace_back(car);
    }
    // Called once per crossing of the last gate, even when the lap was outside the table and
    // nothing was listed.
    if (!nextCheck) PartLinks::Call(car, "passGoal");
}

// A car's colliders enter one after the other as it drives through: one crossing, one record.
bool CheckWarn::sameCrossing(talon::Component* car) {
    const float now = talon::Time::time;
    for (LastCrossing& last : lastCrossings) {
        if (last.car.get() != car) continue;
        const bool same = now - last.time < kCrossingSeconds;
        // The time is renewed at every entry, so the limit runs from the latest collider, not the
        // first: entries at 0, 0.7 and 1.4 seconds are one pass, and one at 2.4 or later starts
        // another.
        last.time = now;
        return same;
    }
    // A car seen for the first time gets its single entry here; later crossings only update it.
    lastCrossings.push_back({talon::Ref<talon::Component>(car), now});
    return false;
}

void CheckWarn::setColour(const talon::Color& c) {
    // The material may be missing when the gate has no mesh renderer; the gate then works without
    // colour.
    if (thisRenderer) thisRenderer->color = c;
}

TALON_REGISTER(CheckWarn, talon::TypeBuilder<CheckWarn>("CheckWarn")
                              .field("thisRenderer", &CheckWarn::thisRenderer)
                              .field("color2", &CheckWarn::color2)
                              .field("myCheckmain", &CheckWarn::myCheckmain)
                              .field("myRace", &CheckWarn::myRace)
                              .field("nextCheck", &CheckWarn::nextCheck)
                              .field("previousCheck", &CheckWarn::previousCheck)
                              .field("color1", &CheckWarn::color1)
                              .field("TilingX", &CheckWarn::TilingX)
                              .field("TilingY", &CheckWarn::TilingY)
                              .field("StayActive", &CheckWarn::StayActive)
                              .field("isActive", &CheckWarn::isActive)
                              .field("colorPerso", &CheckWarn::colorPerso)
                              .method("startClignote", &CheckWarn::startClignote)
                              .method("stopClignote", &CheckWarn::stopClignote));

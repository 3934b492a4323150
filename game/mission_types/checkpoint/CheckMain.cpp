/*
 * Referees a timed run along a linked chain of gates. Awake clears the shared Config results and
 * looks up its partners, Start lights the first gate, and Update runs the clock and, on speed
 * traps, colours the current sign. A lit gate calls validCheckPoint, which puts it out and then
 * lights the next gate, fails the mission or finishes the course. currentCheck follows the chain
 * while currentWay indexes the speed tables and signs, so on speed traps the two must move
 * together.
 */
#include "game/mission_types/checkpoint/CheckMain.h"

#include "engine/core/Format.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CheckWarn.h"
#include "game/mission_types/checkpoint/Clignote.h"
#include "game/mission_types/checkpoint/CourseRules.h"
#include "game/mission_types/checkpoint/SpeedSign.h"
#include "game/mission_types/checkpoint/valueProgress.h"
#include "game/vehicle/CarPhysics.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

namespace {
constexpr int kColourWhite = 0;
constexpr int kColourGreen = 2;

// The option is cut to a whole number. Kinds 0 and 1 are the ones that get a start message and a
// star rating here.
int touchKind() { return static_cast<int>(Config::currentMISSION.opt1); }
}  // namespace

CheckMain* CheckMain::OnMissionObject() {
    talon::GameObject* mission = talon::GameObject::Find("Mission");
    return mission ? mission->GetComponent<CheckMain>() : nullptr;
}

bool CheckMain::HasWindow(int way) const {
    // Both tables are tested because they may differ in length; callers index them only after this
    // check.
    return way >= 0 && way < static_cast<int>(minSpeed.size()) && way < static_cast<int>(maxSpeed.size());
}

void CheckMain::Awake() {
    mytime = 0.0f;
    isFinnished = false;
    isTouchCone = false;
    // Config outlives this component, so results left by an earlier run are cleared here.
    Config::winScore = "0";
    Config::currentScore = 0.0f;
    currentCheck = firstCheck;
    if (talon::GameObject* end = talon::GameObject::Find("EndMission")) myWarn = end->GetComponent<Clignote>();
    myWrite = CourseLinks::FindWrite();
    myPlayer = talon::GameObject::Find("Player");
    if (myPlayer) myAircraft = myPlayer->GetComponent<CarPhysics>();
    manageMission = CourseLinks::FindManager();
    isCheckpointMainMission =
        Config::currentMISSION.Type == Config::typeCheckpoint || Config::currentMISSION.Type == Config::typeSpeedTrap;
    if (SpeedTrap) {
        writeSigns();
        takeSign(currentWay);
    }
}

void CheckMain::Start() {
    // Lighting waits for Start because CheckWarn::Awake ends by putting its gate out, which would
    // undo a gate lit before it.
    if (CheckWarn* gate = currentCheck.get()) gate->startClignote();
    if (!isCheckpointMainMission) return;
    if (touchKind() == 0) CourseLinks::ShowTopLeft(myWrite.get(), "Finish the slalom", kColourWhite, true);
    else if (touchKind() == 1)
        CourseLinks::ShowTopLeft(myWrite.get(), "High Speed 240 km/h\nFinish the slalom", kColourWhite, true);
    CourseLinks::PointArrowAt(myWrite.get(), currentCheck ? currentCheck->transform() : nullptr);
}

void CheckMain::Update() {
    // The clock adds up only time in play, and it stops at the finish so that the rated time stays
    // fixed.
    if (!isCheckpointMainMission || !CourseLinks::InPlay() || isFinnished) return;
    mytime += talon::Time::deltaTime;
    Config::winScore = talon::FormatFixed(mytime, 1);
    if (!SpeedTrap) return;
    // The scaled speed is in the same unit as the tables, so it can be compared with them
    // directly.
    if (myAircraft) carSpeed = myAircraft->Speed * Config::SpeedAdjust;
    // Past the second-to-last gate the tables have no entry: nothing left to show.
    if (!HasWindow(currentWay)) return;
    calculateSpeedValue();
    const talon::Color colour = insideCurrentWindow() ? trueSpeed : falseSpeed;
    SpeedSign::SetColour(kmhText.get(), colour);
    SpeedSign::SetColour(speedText.get(), colour);
}

void CheckMain::calculateSpeedValue() {
    // This method is also registered for calls by name, so it checks the index itself and does not
    // rely on Update having done so.
    if (!HasWindow(currentWay)) return;
    // The gauge component is looked up on first need and then kept.
    if (!speedValue && speedBar) speedValue = speedBar->GetComponent<valueProgress>();
    // For a window of 80 to 120, a speed of 100 requests (100 - 80) / 40 = 0.5, and 130 requests
    // 1.25.
    if (valueProgress* gauge = speedValue.get())
        gauge->speed = CourseRules::GaugeRequest(carSpeed, minSpeed[currentWay], maxSpeed[currentWay]);
}

void CheckMain::validCheckPoint() {
    if (!CourseLinks::InPlay()) return;
    CheckWarn* gate = currentCheck.get();
    if (!gate) return;
    // Putting the gate out clears its isActive flag, so the truck's other colliders cannot report
    // the same gate again.
    gate->stopClignote();
    // The end of the chain is tested before any speed window, so the last gate finishes the course
    // at whatever speed it is passed.
    if (!gate->nextCheck) {
        finishCourse();
        return;
    }
    // A gate the tables give no window is not speed-checked.
    if (!SpeedTrap || !HasWindow(currentWay)) {
        advance();
        // The index moves on even without a window, to stay level with the gate chain.
        if (SpeedTrap) ++currentWay;
        return;
    }
    // The speed judged is the one stored by the last Update, the same value that coloured the
    // sign.
    if (insideCurrentWindow()) {
        advance();
        // The passed sign is hidden while currentWay still points at it; only then does the index
        // move and the gauge go to the next sign.
        if (talon::Transform* sign = signOf(currentWay)) sign->gameObject()->SetActive(false);
        ++currentWay;
        takeSign(currentWay);
    } else if (!losed) {
        // Remembered so that the loss is declared only once.
        losed = true;
        missionFailed("You made a mistake in speed");
    }
}

void CheckMain::advance() {
    CourseLinks::PlayOwnSound(*this);
    // Both links are known to be set: validCheckPoint, the only caller, has returned or finished
    // the course if either was missing.
    currentCheck = currentCheck->nextCheck;
    if (CheckWarn* next = currentCheck.get()) {
        next->startClignote();
        CourseLinks::PointArrowAt(myWrite.get(), next->transform());
    }
}

void CheckMain::finishCourse() {
    if (Clignote* warn = myWarn.get()) {
        warn->isWarning = true;
        // A pending blink is dropped before Warn1 starts a new one; otherwise two timers would run
        // side by side and upset the rhythm.
        warn->CancelInvoke();
        warn->Warn1();
    }
    // Stops the clock in Update, which would otherwise go on overwriting the final score text.
    isFinnished = true;
    CourseLinks::PlayOwnSound(*this);
    CourseLinks::ShowTopLeft(myWrite.get(), "Good Work !", kColourGreen, false);
    if (!isCheckpointMainMission) return;
    // Rounding comes before rating, so the stars agree with the time shown: with a limit of 30, a
    // run of 30.04 becomes 30.0 and is in time, while 30.06 becomes 30.1 and is late.
    const float t = CourseRules::RoundToTenth(mytime);
    if (touchKind() != 0 && touchKind() != 1) return;
    Config::winNbStar = CourseRules::TimeTrialStars(isTouchCone, t, Config::currentMISSION.star2);
    Config::winScore = talon::FormatFixed(t, 1);
}

void CheckMain::TouchCone() {
    // The score counts every touch, but the rating uses only the flag: one touch or ten, a run in
    // time gets two stars.
    Config::currentScore += 1.0f;
    isTouchCone = true;
}

void CheckMain::missionFailed(std::string msg) { CourseLinks::FailWithReason(myWrite.get(), manageMission.get(), msg); }

void CheckMain::writeSigns() {
    for (int i = 0; i < static_cast<int>(checks.size()); ++i) {
        // Gates without a window, such as those past the end of the tables, keep the text they
        // have.
        if (!HasWindow(i)) continue;
        SpeedSign::SetText(SpeedSign::Text(signOf(i), "Speed Value"), CourseRules::WindowText(minSpeed[i], maxSpeed[i]));
    }
}

talon::Transform* CheckMain::signOf(int way) const {
    if (way < 0 || way >= static_cast<int>(checks.size()) || !checks[way]) return nullptr;
    // The sign is looked up from the gate's parent, not under the gate object itself. The result
    // is null for an index out of range, an empty entry, or a gate without a parent.
    talon::Transform* parent = checks[way]->transform()->parent();
    return parent ? parent->Find("Info") : nullptr;
}

void CheckMain::takeSign(int way) {
    // With no window or no sign, the text references and the gauge stay with the previous sign.
    if (!HasWindow(way)) return;
    talon::Transform* sign = signOf(way);
    if (!sign) return;
    speedText = SpeedSign::Text(sign, "Speed Value");
    kmhText = SpeedSign::Text(sign, "Texte");
    if (talon::GameObject* gauge = speedBar.get()) {
        // One gauge serves all the signs. Its local position, rotation and scale are set after the
        // change of parent, so that it sits the same way on each sign.
        gauge->transform()->SetParent(sign, false);
        gauge->transform()->setLocalPosition(localPos);
        gauge->transform()->setLocalEulerAngles(localRot);
        gauge->transform()->setLocalScale(localScal);
    }
}

bool CheckMain::insideCurrentWindow() const {
    // A gate without a window counts as outside, so callers that want to let it pass must ask
    // HasWindow first.
    return HasWindow(currentWay) && CourseRules::InsideWindow(carSpeed, minSpeed[currentWay], maxSpeed[currentWay]);
}

TALON_REGISTER(CheckMain, talon::TypeBuilder<CheckMain>("CheckMain")
                              .field("firstCheck", &CheckMain::firstCheck)
                              .field("currentCheck", &CheckMain::currentCheck)
                              .field("mytime", &CheckMain::mytime)
                              .field("isFinnished", &CheckMain::isFinnished)
                              .field("isTouchCone", &CheckMain::isTouchCone)
                              .field("isCheckpointMainMission", &CheckMain::isCheckpointMainMission)
                              .field("SpeedTrap", &CheckMain::SpeedTrap)
                              .field("currentWay", &CheckMain::currentWay)
                              .field("minSpeed", &CheckMain::minSpeed)
                              .field("maxSpeed", &CheckMain::maxSpeed)
                              .field("carSpeed", &CheckMain::carSpeed)
                              .field("losed", &CheckMain::losed)
                              .field("checks", &CheckMain::checks)
                              .field("trueSpeed", &CheckMain::trueSpeed)
                              .field("falseSpeed", &CheckMain::falseSpeed)
                              .field("speedBar", &CheckMain::speedBar)
                              .field("speedValue", &CheckMain::speedValue)
                              .field("localPos", &CheckMain::localPos)
                              .field("localRot", &CheckMain::localRot)
                              .field("localScal", &CheckMain::localScal)
                              .method("validCheckPoint", &CheckMain::validCheckPoint)
                              .method("TouchCone", &CheckMain::TouchCone)
                              .method("missionFailed", &CheckMain::missionFailed)
                              .method("calculateSpeedValue", &CheckMain::calculateSpeedValue));

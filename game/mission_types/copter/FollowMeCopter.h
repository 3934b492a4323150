// The referee of the copter chase, on the helicopter itself ("AI"): it flies the
// helicopter from waypoint to waypoint, measures how far the player's car is behind,
// fails the player beyond `DistanceFailed`, keeps the largest distance as the score, rates
// it at the last scoring waypoint and lands the helicopter on the pad. The end gate on the
// parking pad then declares the win.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace talon {
class AudioClip;
class AudioSource;
}  // namespace talon
class ParcoursInit;
class AiPointToPointMove;
class AiMove;
class Write;
class HeliRotateX;
class HeliRotateY;
class ManageMission;

class FollowMeCopter : public talon::Component {
public:
    static constexpr float kRotorRestSpeed = 20.0f;   // degrees/s the rotors wind down to
    static constexpr float kRotorSmoothTime = 1.8f;
    static constexpr float kVolume = 0.8f;

    float DistanceFailed = 2.0f;
    talon::Ref<ParcoursInit> currentPos;
    talon::Ref<AiPointToPointMove> myPointToPointMove;
    talon::Ref<AiMove> aiMove;
    talon::Vector3 vGoal{0.0f};
    talon::Ref<talon::Transform> myHeli;  // the player's car, "Player"
    talon::Ref<talon::Transform> aiHeli;  // the helicopter, "AI"
    float distance = 1000.0f;
    float maxDistance = 0.0f;
    bool isFinnished = false;
    talon::Ref<Write> myWrite;
    bool once = false;
    float wait1sec = 0.0f;
    talon::Vector2 v2Heli{0.0f}, v2Car{0.0f};
    std::shared_ptr<talon::AudioClip> heliStop;
    talon::Ref<HeliRotateY> rotatePale1;
    talon::Ref<HeliRotateX> rotatePale2;
    float velocity2 = 0.0f, velocity3 = 0.0f;
    bool StopScoring = false;
    float waitBegin = 0.0f, countBegin = 0.0f;
    std::string Msg10 = "Nobody can outrun you !\nGo to the parking Pad";
    std::string Msg1 = "Try to follow the copter !";
    talon::Ref<ManageMission> manageMission;

    void missionFailed();

protected:
    void Start() override;
    void Update() override;

private:
    bool waitingToBegin();
    void measure();
    void flyOn();
    void chooseNext();
    void stopScoring();
    void armParkingPad();
    void land();
    void windDownRotors();
    void holdWhileOutOfPlay();
    talon::AudioSource* sound() const;
    bool held_ = false;  // hovering while the mission is not in play
};

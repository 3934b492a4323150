// The race referee: it walks the player through the gate chain lap by lap, works out the
// live position from the gates' records of the opponents' passes, fails the player once
// every opponent has finished, and rates the finishing position.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace talon {
class AudioSource;
}
class AIMain;
class CheckWarn;
class ManageMission;
class Write;

class RaceCheckpoint : public talon::Component {
public:
    talon::Ref<CheckWarn> firstCheck;
    talon::Ref<CheckWarn> currentCheck;
    talon::Ref<Write> myWrite;
    std::vector<talon::Ref<AIMain>> AIcars;
    talon::Ref<talon::Transform> myPlayer;
    talon::Ref<talon::AudioSource> myAudioOk;
    talon::Ref<ManageMission> manageMission;

    void validCheckPoint();
    void missionFailed();

    // The player's place: 1 + the opponents past the gate to come in this lap + those between
    // the previous gate and it that are strictly nearer to it than the player.
    int LivePosition() const;
    // The finishing place from how many opponents are still racing, and its stars.
    static int FinishPosition(int racers, int stillRacing);
    static int Stars(int position, float star3, float star2);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void moveTo(CheckWarn* gate);
    bool everyOpponentFinished() const;
    void finishRace();
};

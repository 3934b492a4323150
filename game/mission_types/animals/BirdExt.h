// The referee of the herding mission: drive near each wolf (or sheep) so that it runs off to
// the safe place without running any over; the nearest one still waiting is the arrow's
// target, howls sound now and then, and the win comes a moment after the last is out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace talon {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace talon
class ManageMission;
class WolfOne;
class Write;

class BirdExt : public talon::Component {
public:
    talon::Ref<Write> myWrite;
    bool isFinished = false;
    float mytime = 0.0f;  // seconds in play
    std::vector<talon::Ref<WolfOne>> allChildren;
    talon::Ref<talon::Transform> myHover;  // the truck
    float refreshDist = 1.0f;
    talon::Ref<ManageMission> manageMission;
    talon::Ref<talon::AudioSource> audioHurt, audioOk;
    std::shared_ptr<talon::AudioClip> clip1, clip2, clip3;  // howls
    std::shared_ptr<talon::AudioClip> succes;
    int nbWolfFind = 0;

    void PlayWolf();
    void TouchObject();
    void OneMore();
    // A bird of the farm took off for the first time: a cheer, not a herded animal.
    void BirdFlown();
    void missionEnd();

protected:
    void Start() override;
    void Update() override;

private:
    bool wolves() const;
    void showCount();
};

// One gate of a course's chain: lit while it is the one to pass, idle (hidden, or clear
// when it must stay visible) otherwise. It reports the player to its referee and records
// the computer-driven cars that pass it, lap by lap, for the race.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace talon {
class Collider;
class Material;
}  // namespace talon
class CheckMain;

// The AI cars (AIMain) that passed a gate in one lap.
struct RacePosition {
    std::vector<talon::Ref<talon::Component>> listAiCar;
};

class CheckWarn : public talon::Component {
public:
    std::shared_ptr<talon::Material> thisRenderer;
    talon::Color color2 = talon::Color(0, 0, 0, 0);
    talon::Ref<CheckMain> myCheckmain;
    talon::Ref<talon::Component> myRace;  // RaceCheckpoint on the parent, in races
    talon::Ref<CheckWarn> nextCheck;      // none: the last gate of the chain
    talon::Ref<CheckWarn> previousCheck;
    talon::Color color1 = talon::Color::white;
    int TilingX = 1;
    int TilingY = 1;
    bool StayActive = false;
    bool isActive = false;
    std::vector<RacePosition> AIPassCheckByTour;
    talon::Color colorPerso = talon::Color(0.0f, 0.29803923f, 1.0f, 0.5686275f);

    void startClignote();
    void stopClignote();

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(talon::Collider& other) override;

private:
    struct LastCrossing {
        talon::Ref<talon::Component> car;
        float time = 0.0f;
    };
    static constexpr float kCrossingSeconds = 1.0f;  // colliders of one car entering within this are one pass

    void recordAiCar(talon::Collider& other);
    bool sameCrossing(talon::Component* car);
    std::vector<LastCrossing> lastCrossings;
    void setColour(const talon::Color& c);
};

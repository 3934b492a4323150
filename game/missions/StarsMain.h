// The bonus stars of the open world ("MainStars"): counts the stars found, rewards each
// with three stars, and switches the remaining ones on near the player or off during
// missions.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class StarsOne;
class Write;

class StarsMain : public talon::Component {
public:
    static constexpr int starsPerBonus = 3;
    static constexpr int bonusStarCount = 10;

    std::vector<talon::Ref<StarsOne>> allStars;
    talon::Ref<Write> myWrite;
    std::string balloonExplode;            // resource of the effect shown where a star is taken
    int findStars = 0;
    talon::Ref<talon::Transform> player;

    void ActiveAllStars(bool yes);
    void GetOneMore(talon::Vector3 pos);
    void WriteClearLimit();

    // The limit line shown when a star is found.
    static std::string FoundText(int found);

protected:
    void Awake() override;
    void Update() override;

private:
    void writeLimit(bool write, const std::string& msg);
    void burst(const talon::Vector3& at);
};

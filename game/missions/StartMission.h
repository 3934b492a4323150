// One mission pad in the world: a trigger the player drives onto to start the mission,
// with the mission's title floating over it, its stored rating as three stars and two
// particle emitters that run while the pad is available.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace talon {
class ParticleSystem;
class MeshRenderer;
class TextMesh;
}  // namespace talon

class ManageMission;

class StartMission : public talon::Component {
public:
    static constexpr int playerLayer = 8;

    int ID = 1;
    std::string Desc;
    std::vector<talon::Ref<talon::GameObject>> HideObject_M;
    float Speed_M = 0.0f;
    float CamAngleY = 12.0f;
    talon::Ref<talon::ParticleSystem> emit1, emit2;
    talon::Ref<talon::MeshRenderer> Star1, Star2, Star3;
    talon::Ref<talon::TextMesh> Text;
    talon::Ref<ManageMission> manageMission;
    int nbStar = 0;
    int nbEnter = 0;
    bool isGoingOn = false;
    talon::Ref<talon::Transform> ReSpawn;
    talon::Ref<talon::Transform> SpawnStart;
    int nbMission = 1;

    // Lights the pad's stars for a rating (0..3, more counts as 3) with the manager's materials.
    void ShowRating(int stars);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(talon::Collider& other) override;
    void OnTriggerStay(talon::Collider& other) override;
    void OnTriggerExit(talon::Collider& other) override;

private:
    static bool isPlayer(const talon::Collider& other);
    void setEmitting(bool on);
    void findManager();
};

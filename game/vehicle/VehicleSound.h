// What a vehicle sounds like: the engine, whose pitch follows revs worked out from the road
// speed through a gearbox and whose level follows the throttle; the tyres, squealing when
// they slide and rumbling by the ground under them; the wind at speed; and a thump on every
// knock, as loud as the knock was hard; a clunk, and the engine easing off, on each gear change. Each sound is a looping source on a child object made
// at start; the player's own vehicle is heard plainly, others in space (spatialBlend).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace talon {
class AudioClip;
class AudioSource;
class WheeledVehicle;
}  // namespace talon
class IslandWorld;

class VehicleSound : public talon::Component {
public:
    std::shared_ptr<talon::AudioClip> engineClip;
    std::shared_ptr<talon::AudioClip> squealClip;
    std::shared_ptr<talon::AudioClip> rumbleClip;
    std::shared_ptr<talon::AudioClip> windClip;
    std::shared_ptr<talon::AudioClip> impactClip;
    std::shared_ptr<talon::AudioClip> shiftClip;  // a clunk on every change between forward gears
    float idleRpm = 800.0f;
    float redlineRpm = 4200.0f;
    float clipRpm = 800.0f;  // the revs the engine clip was made at (its pitch 1)
    int gears = 5;
    float engineVolume = 0.55f;
    float spatialBlend = 0.0f;  // 0 for the player's own vehicle, towards 1 for others
    float maxDistance = 250.0f;

    // ---- state, for the dashboard and tests ----
    float rpm() const { return rpm_; }
    int gear() const { return gear_; }  // 1.., 0 in neutral, -1 reverse
    int gearChanges() const { return gearChanges_; }  // between forward gears, since the start
    float enginePitch() const;
    float engineLevel() const;
    float squealLevel() const;
    float windLevel() const;
    float rumbleLevel() const;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(const talon::Collision& collision) override;

private:
    talon::AudioSource* makeLoop(const char* name, const std::shared_ptr<talon::AudioClip>& clip);
    void updateRevs(float speed, float throttle, bool wheelsSpinFree, float dt);
    float topSpeedOfGear(int gear) const;
    void updateTyres(float dt);
    void shifted();

    talon::Ref<talon::WheeledVehicle> vehicle_;
    talon::Ref<talon::AudioSource> engine_, squeal_, rumble_, wind_, knocks_;
    talon::Ref<IslandWorld> island_;
    float rpm_ = 0.0f;
    int gear_ = 1;
    float load_ = 0.0f;  // smoothed throttle
    float skid_ = 0.0f;  // smoothed
    float speed_ = 0.0f;
    float roughness_ = 0.3f;
    float roughnessPitch_ = 1.0f;
    float surfaceTimer_ = 0.0f;
    // The loops are asked whether they still play (a lock on the mixer each) once a second,
    // at once when the mixer is new or after the sound was switched off.
    float playingCheck_ = 0.0f;
    const void* loopsMixer_ = nullptr;
    float lastImpactTime_ = -1.0f;
    int gearChanges_ = 0;
    float shiftDip_ = 0.0f;  // the engine's level eases off for a moment through a change
};

/*
 * Works out engine, tyre and wind sounds from a vehicle's motion and plays them on looping
 * sources. Start creates the sources; Update derives revs, gear, load, skid and ground roughness,
 * then sets the volume and pitch of the four loops from the level methods. Those methods are pure
 * functions of the smoothed state, so the state has to be updated first. Knocks and gear changes
 * go as one-shots through a fifth source.
 */
#include "game/vehicle/VehicleSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/VehicleWheel.h"
#include "engine/physics/WheeledVehicle.h"
#include "game/world/IslandWorld.h"

namespace {

// Rises from 0 at edge0 to 1 at edge1 with a flat start and end; the edges must differ, or this
// divides by zero.
float smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Moves `value` towards `target`, reaching about two thirds of the way in `seconds`.
float ease(float value, float target, float seconds, float dt) {
    // A frame of 0.016 s with a time of 0.12 s covers about 13 % of the gap. The inner max avoids
    // dividing by zero, and the min stops a long frame from overshooting the target.
    return value + (target - value) * std::min(1.0f, dt / std::max(seconds, 1e-4f));
}

// How loud the tyres rumble on a ground (0 silent .. 1) and how deep (pitch factor).
struct Roughness {
    float level;
    float pitch;
};

Roughness RoughnessOf(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Road: return {0.12f, 1.35f};
        case SurfaceKind::Dirt: return {0.6f, 1.0f};
        case SurfaceKind::Grass: return {0.4f, 0.8f};
        case SurfaceKind::Forest: return {0.45f, 0.85f};
        case SurfaceKind::Sand: return {0.5f, 0.6f};
        case SurfaceKind::Rock: return {0.7f, 1.15f};
        case SurfaceKind::Water: return {0.0f, 1.0f};
    }
    // Reached when the kind matches no case; updateTyres uses the same pair when there is no
    // island.
    return {0.3f, 1.0f};
}

}  // namespace

float VehicleSound::enginePitch() const { return rpm_ / std::max(clipRpm, 1.0f); }

// With the default volume this gives about 0.13 at idle with no throttle and 0.55 at the redline
// with full throttle. A fresh gear change takes 30 % off.
float VehicleSound::engineLevel() const {
    float revs = std::clamp((rpm_ - idleRpm) / std::max(redlineRpm - idleRpm, 1.0f), 0.0f, 1.0f);
    return engineVolume * (0.35f + 0.65f * load_) * (0.7f + 0.3f * revs) * (1.0f - 0.3f * shiftDip_);
}

// Silent up to a skid of 0.2 and full from 0.75; the speed factor fades it out below 4, so a
// nearly standing vehicle does not squeal.
float VehicleSound::squealLevel() const { return 0.5f * smoothstep(0.2f, 0.75f, skid_) * std::min(1.0f, speed_ / 4.0f); }

float VehicleSound::windLevel() const { return 0.4f * smoothstep(8.0f, 38.0f, speed_); }

// On dirt at speed 9 this is 0.5 * 0.6 * 0.5 = 0.15.
float VehicleSound::rumbleLevel() const { return 0.5f * roughness_ * std::min(1.0f, speed_ / 18.0f); }

// Can return null, so users of the sources test them first.
talon::AudioSource* VehicleSound::makeLoop(const char* name, const std::shared_ptr<talon::AudioClip>& clip) {
    talon::AudioSource* source = talon::AudioSource::CreateSilentLoop(name, transform(), clip);
    if (!source) return nullptr;
    source->spatialBlend = spatialBlend;
    source->minDistance = 6.0f;
    source->maxDistance = maxDistance;
    return source;
}

void VehicleSound::Start() {
    vehicle_ = GetComponent<talon::WheeledVehicle>();
    engine_ = makeLoop("EngineSound", engineClip);
    squeal_ = makeLoop("TyreSound", squealClip);
    rumble_ = makeLoop("RumbleSound", rumbleClip);
    wind_ = makeLoop("WindSound", windClip);
    // Knocks and gear changes at their own pitch, not the engine's.
    knocks_ = makeLoop("KnockSound", impactClip ? impactClip : shiftClip);
    if (knocks_) {
        // This source serves the one-shots and must not repeat its own clip.
        knocks_->loop = false;
        knocks_->volume = engineVolume;
    }
    rpm_ = idleRpm;
}

void VehicleSound::OnDisable() {
    for (talon::AudioSource* s : {engine_.get(), squeal_.get(), rumble_.get(), wind_.get(), knocks_.get()})
        if (s) s->Stop();
    // Forgetting the mixer makes the next Update see a change when there is a mixer, so the
    // stopped loops restart without waiting for the timer.
    loopsMixer_ = nullptr;
}

// The speed at which a gear reaches the redline. With a maximum of 35 and five gears, first gives
// about 9.4, second 16.9 and fifth 36.75. The 1.05 keeps top speed just under the redline, and the
// floor of 1 protects the divisions in updateRevs.
float VehicleSound::topSpeedOfGear(int gear) const {
    float top = vehicle_ ? vehicle_->maxForwardSpeed : 35.0f;
    if (gear < 0) return std::max(vehicle_ ? vehicle_->maxReverseSpeed : 9.0f, 1.0f);
    // Lower gears are spaced closer, as in a real box.
    float share = static_cast<float>(std::max(gear, 1)) / static_cast<float>(std::max(gears, 1));
    return std::max(top * 1.05f * std::pow(share, 0.85f), 1.0f);
}

// Finds the revs the engine is heading for, picking the gear on the way, and eases towards them.
// In the air the gear is left alone and the throttle alone sets the target.
void VehicleSound::updateRevs(float speed, float throttle, bool wheelsSpinFree, float dt) {
    const float range = redlineRpm - idleRpm;
    float target;
    if (wheelsSpinFree) {
        target = idleRpm + std::fabs(throttle) * range;  // nothing holds the engine back
    } else {
        // Reverse is chosen by the driver: sliding backwards after a spin (or rolling back)
        // leaves the box in its forward gear rather than wailing in reverse.
        if (throttle < 0.0f && speed < 0.5f) gear_ = -1;
        else if (gear_ == -1 && speed < -0.5f) gear_ = -1;  // still backing, foot off
        else if (gear_ < 1) gear_ = 1;
        float ground = std::fabs(speed);
        if (gear_ >= 1) {
            const int before = gear_;
            // Up above 90 % of the redline, down when the lower gear would turn below 62 %. With
            // the numbers above, second is entered over 8.4 and left under 5.8; the gap stops the
            // box from hunting. At most one step is taken per call.
            if (gear_ < gears && redlineRpm * ground / topSpeedOfGear(gear_) > 0.9f * redlineRpm) ++gear_;
            else if (gear_ > 1 && redlineRpm * ground / topSpeedOfGear(gear_ - 1) < 0.62f * redlineRpm) --gear_;
            // Only steps between forward gears get here, so going into or out of reverse makes no
            // clunk and is not counted.
            if (gear_ != before) shifted();
        }
        float fromWheels = redlineRpm * ground / topSpeedOfGear(gear_);
        // In first and reverse the clutch slips: the engine can rev ahead of the wheels.
        float slipping = gear_ <= 1 ? idleRpm + std::fabs(throttle) * 0.45f * range : idleRpm;
        // Standing in first at full throttle, the default revs aim for 800 + 0.45 * 3400 = 2330
        // although the wheels give 0.
        target = std::max(fromWheels, slipping);
    }
    rpm_ = std::clamp(ease(rpm_, target, 0.12f, dt), idleRpm * 0.9f, redlineRpm * 1.02f);
    load_ = ease(load_, std::fabs(throttle), 0.15f, dt);
}

void VehicleSound::shifted() {
    ++gearChanges_;
    // Update fades this back to 0 over 0.18 s.
    shiftDip_ = 1.0f;
    if (shiftClip && knocks_) knocks_->PlayOneShot(shiftClip, 0.5f);
}

void VehicleSound::updateTyres(float dt) {
    float skid = 0.0f;
    int grounded = 0;
    for (int i = 0; vehicle_ && i < vehicle_->wheelCount(); ++i) {
        talon::VehicleWheel* w = vehicle_->wheel(i);
        if (!w || !w->isGrounded()) continue;
        ++grounded;
        // The worst sliding wheel sets the squeal; wheels in the air are skipped.
        skid = std::max(skid, w->skid());
    }
    skid_ = ease(skid_, skid, 0.08f, dt);
    surfaceTimer_ -= dt;
    if (surfaceTimer_ <= 0.0f) {  // the ground changes slowly under the wheels
        // The ground is sampled four times a second rather than on each frame.
        surfaceTimer_ = 0.25f;
        // Looked for until found: an island made after the vehicle is heard too.
        if (!island_ && gameObject()->scene()) island_ = gameObject()->scene()->FindObjectOfType<IslandWorld>(true);
        Roughness r{0.3f, 1.0f};
        if (island_ && island_->island()) {
            talon::Vector3 p = transform()->position();
            r = RoughnessOf(island_->island()->SurfaceAt(p.x, p.z));
        }
        roughnessPitch_ = r.pitch;
        roughness_ = grounded > 0 ? r.level : 0.0f;
    }
    // Fades the rumble as soon as the wheels leave the ground, without waiting for the next
    // sample.
    if (grounded == 0) roughness_ = ease(roughness_, 0.0f, 0.05f, dt);
}

void VehicleSound::Update() {
    if (!vehicle_) return;
    if (talon::AudioSystem::NobodyListens()) return;  // heard only: no notes to work out
    float dt = std::max(talon::Time::deltaTime, 0.0f);
    float speed = vehicle_->forwardSpeed();
    speed_ = std::fabs(speed);
    // A vehicle without wheels also has none grounded, so the count is tested to keep it from
    // revving freely.
    bool spinFree = vehicle_->wheelCount() > 0 && vehicle_->groundedWheels() == 0;
    // Faded before updateRevs, so a change made in this frame starts at the full dip.
    shiftDip_ = std::max(0.0f, shiftDip_ - dt / 0.18f);
    updateRevs(speed, vehicle_->drive().throttle, spinFree, dt);
    updateTyres(dt);

    const talon::AudioSystem* audio = talon::AudioSystem::Current();
    // Kept just for comparing identity; it is not dereferenced.
    const void* mixer = audio ? audio->sharedMixer().get() : nullptr;
    playingCheck_ -= dt;
    const bool check = mixer != loopsMixer_ || playingCheck_ <= 0.0f;
    if (check) {
        loopsMixer_ = mixer;
        playingCheck_ = 1.0f;
    }
    auto drive = [check](talon::AudioSource* s, float volume, float pitch) {
        if (!s) return;
        s->volume = volume;
        s->pitch = pitch;
        if (check && !s->isPlaying()) s->Play();  // also picks the loop up on a newly installed mixer
    };
    // The engine's pitch is its revs over clipRpm: 1 at 800 and 5.25 at 4200 with the defaults.
    drive(engine_.get(), engineLevel(), enginePitch());
    drive(squeal_.get(), squealLevel(), 0.92f + 0.16f * skid_);
    drive(rumble_.get(), rumbleLevel(), roughnessPitch_ * (0.7f + 0.6f * std::min(1.0f, speed_ / 30.0f)));
    drive(wind_.get(), windLevel(), 0.8f + 0.5f * std::min(1.0f, speed_ / 40.0f));
}

void VehicleSound::OnCollisionEnter(const talon::Collision& collision) {
    float hit = collision.relativeSpeed();
    if (!impactClip || !knocks_ || hit < 2.0f) return;
    if (talon::Time::time - lastImpactTime_ < 0.15f) return;  // one knock, not a rattle of contacts
    // Set for knocks that are played, so ignored contacts do not extend the pause. The initial -1
    // lets a knock at time 0 through.
    lastImpactTime_ = talon::Time::time;
    // A hit of 8 plays at 0.5 and 14 or more at 1; a hit of 3 would give 0.08 and is raised to
    // 0.15.
    knocks_->PlayOneShot(impactClip, std::clamp((hit - 2.0f) / 12.0f, 0.15f, 1.0f));
}

// The clips and tuning values are registered; running state such as revs and gear is not.
TALON_REGISTER(VehicleSound, talon::TypeBuilder<VehicleSound>("VehicleSound")
                                 .field("engineClip", &VehicleSound::engineClip)
                                 .field("squealClip", &VehicleSound::squealClip)
                                 .field("rumbleClip", &VehicleSound::rumbleClip)
                                 .field("windClip", &VehicleSound::windClip)
                                 .field("impactClip", &VehicleSound::impactClip)
                                 .field("shiftClip", &VehicleSound::shiftClip)
                                 .field("idleRpm", &VehicleSound::idleRpm)
                                 .field("redlineRpm", &VehicleSound::redlineRpm)
                                 .field("clipRpm", &VehicleSound::clipRpm)
                                 .field("gears", &VehicleSound::gears)
                                 .field("engineVolume", &VehicleSound::engineVolume)
                                 .field("spatialBlend", &VehicleSound::spatialBlend)
                                 .field("maxDistance", &VehicleSound::maxDistance));

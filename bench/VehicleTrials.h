// Driving trials for the vehicle resources, shared by the benchmark table (bench/vehicles)
// and the tuning tests: a vehicle on a flat or bumpy test ground, driven through its
// command record as the player's commands would drive it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/GroundBuilder.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheeledVehicle.h"
#include "game/core/Config.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/FlipHelper.h"

namespace trials {

// Shown speeds are raw speeds times this (Config::SpeedAdjust).
inline float Kmh(float raw) { return raw * 3.1f; }
inline float Raw(float kmh) { return kmh / 3.1f; }

enum class Ground { Flat, Bumpy, Slope, LargeBumpy };

struct Car {
    talon::GameObject* go = nullptr;
    talon::Rigidbody* rb = nullptr;
    talon::WheeledVehicle* vehicle = nullptr;
    CarControl* control = nullptr;

    float speed() const { return vehicle->forwardSpeed(); }
    talon::Vector3 position() const { return go->transform()->position(); }
    float upY() const { return go->transform()->up().y; }
    void Command(float motor, float steer = 0.0f, float brake = 0.0f) const {
        control->motorInput = motor;
        control->steerInput = steer;
        control->brakeInput = brake;
    }
};

inline void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) talon::Engine::Get().Frame(talon::Time::fixedDeltaTime);
}
inline int Frames(float seconds) { return static_cast<int>(std::lround(seconds / talon::Time::fixedDeltaTime)); }

// A slope of `degrees` rising along +z from z = 0, flat before it.
inline talon::GameObject* MakeSlope(float degrees) {
    const int samplesX = 21, samplesZ = 141;
    const float cell = 2.0f;
    std::vector<float> heights(static_cast<size_t>(samplesX) * samplesZ);
    float rise = std::tan(degrees * 3.14159265f / 180.0f) * cell;
    for (int j = 0; j < samplesZ; ++j)
        for (int i = 0; i < samplesX; ++i)
            heights[static_cast<size_t>(j) * samplesX + i] = j < 40 ? 0.0f : (j - 40) * rise;
    talon::GameObject* g = talon::GameObject::Create("Slope");
    g->transform()->setPosition({-20.0f, 0.0f, -80.0f});
    g->AddComponent<talon::HeightfieldCollider>()->SetHeights(samplesX, samplesZ, std::move(heights), {cell, cell});
    return g;
}

// A fresh world with the ground and the vehicle resource standing on it, settled, in play.
inline Car Setup(const std::string& resource, Ground ground, uint32_t seed = 11) {
    talon::Engine::Get().Reset();
    talon::Random::InitState(seed);
    Config::ResetToDefaults();
    Config::Step = Config::stepInGame;
    if (ground == Ground::Flat) talon::MakeFlatGround(4000.0f);
    else if (ground == Ground::Bumpy) talon::MakeBumpyGround(600.0f, 0.35f, seed);
    else if (ground == Ground::LargeBumpy)
        talon::MakeGround("BumpyGround", talon::GroundShape{1700.0f, 1.25f, 0.35f, 9.0f, seed, 0});
    else MakeSlope(20.0f);
    Car car;
    float startZ = ground == Ground::Slope ? -60.0f : 0.0f;
    car.go = talon::Resources::Instantiate(resource, {0.0f, 1.6f, startZ}, talon::QuaternionIdentity, "Player");
    if (!car.go) return car;
    // The trials drive the vehicle alone: its driving-scene controller (the start wait, the
    // back key) stays out, and the game is in play from the start.
    if (talon::Component* controller = car.go->GetComponent("MyGame")) controller->setEnabled(false);
    Config::Step = Config::stepInGame;
    car.rb = car.go->GetComponent<talon::Rigidbody>();
    car.vehicle = car.go->GetComponent<talon::WheeledVehicle>();
    car.control = car.go->GetComponent<CarControl>();
    // Computer-driven cars wait frozen in their scenes; here they drive at once.
    if (car.rb && car.rb->isKinematic()) car.rb->setIsKinematic(false);
    Step(Frames(1.5f));
    return car;
}

struct Acceleration {
    float topSpeed = 0.0f;       // raw units per second
    float zeroTo50 = -1.0f;      // seconds to 50 shown km/h, -1 if never
};

inline Acceleration RunAcceleration(const Car& car, float seconds = 40.0f) {
    Acceleration r;
    car.Command(1.0f);
    for (int i = 0; i < Frames(seconds); ++i) {
        Step();
        float v = car.speed();
        r.topSpeed = std::max(r.topSpeed, v);
        if (r.zeroTo50 < 0.0f && v >= Raw(50.0f)) r.zeroTo50 = (i + 1) * talon::Time::fixedDeltaTime;
    }
    return r;
}

// Metres from 80 shown km/h to a stop, pulling the stick back as a player would.
inline float RunBraking(const Car& car) {
    car.Command(1.0f);
    for (int i = 0; i < Frames(30.0f) && car.speed() < Raw(80.0f); ++i) Step();
    talon::Vector3 start = car.position();
    // A computer driver brakes with the brake; the player pulls the stick back.
    if (car.vehicle->computerDriven) car.Command(0.0f, 0.0f, 1.0f);
    else car.Command(-1.0f);
    for (int i = 0; i < Frames(20.0f) && car.speed() > 0.1f; ++i) Step();
    talon::Vector3 d = car.position() - start;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

// Diameter of the circle driven at full lock at a walking pace (about 5 units/s).
inline float RunTurningCircle(const Car& car) {
    std::vector<talon::Vector3> points;
    for (int i = 0; i < Frames(24.0f); ++i) {
        float motor = std::clamp((5.0f - car.speed()) * 0.5f, 0.0f, 1.0f);
        car.Command(motor, 1.0f);
        Step();
        if (i > Frames(6.0f)) points.push_back(car.position());
    }
    float widest = 0.0f;
    for (size_t a = 0; a < points.size(); a += 5)
        for (size_t b = a; b < points.size(); b += 5) {
            float dx = points[a].x - points[b].x, dz = points[a].z - points[b].z;
            widest = std::max(widest, std::sqrt(dx * dx + dz * dz));
        }
    return widest;
}

struct Rough {
    bool everUpsideDown = false;
    bool finite = true;
    float lowestUp = 1.0f;
    float meanSpeed = 0.0f;
};

// Full throttle with the steering thrown about at random every half second, turning back
// toward the middle once it strays `range` from where it started.
inline Rough RunRandomSteering(const Car& car, float seconds, uint32_t seed, float range = 180.0f) {
    Rough r;
    talon::Random::InitState(seed);
    if (auto* flip = car.go->GetComponent<FlipHelper>()) flip->setEnabled(false);  // on its own wheels
    float steer = 0.0f, sum = 0.0f;
    int frames = Frames(seconds);
    for (int i = 0; i < frames; ++i) {
        if (i % 25 == 0) steer = talon::Random::Range(-1.0f, 1.0f);
        talon::Vector3 p0 = car.position();
        float homing = steer;
        if (p0.x * p0.x + p0.z * p0.z > range * range) {
            // Steer toward the origin: positive steering turns right (clockwise from above).
            talon::Vector3 right = car.go->transform()->right();
            homing = right.x * -p0.x + right.z * -p0.z > 0.0f ? 1.0f : -1.0f;
        }
        car.Command(1.0f, homing);
        Step();
        talon::Vector3 p = car.position();
        r.finite = r.finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        r.lowestUp = std::min(r.lowestUp, car.upY());
        r.everUpsideDown = r.everUpsideDown || car.upY() <= 0.0f;
        sum += std::abs(car.speed());
    }
    r.meanSpeed = sum / static_cast<float>(frames);
    return r;
}

// The garage's rating bars (percent) from measured figures: acceleration from the 0-50 km/h
// time, speed from the top speed, handling from the turning circle.
struct Ratings {
    float acc = 0.0f, speed = 0.0f, hand = 0.0f;
};
inline float Percent(float share) { return std::round(100.0f * std::clamp(share, 0.05f, 1.0f)); }
inline Ratings RatingsFrom(float zeroTo50, float topKmh, float circle) {
    return {Percent((3.8f - zeroTo50) / 2.2f), Percent((topKmh - 80.0f) / 60.0f), Percent((20.0f - circle) / 12.0f)};
}

}  // namespace trials

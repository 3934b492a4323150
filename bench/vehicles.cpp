// The vehicle table: for each vehicle resource, on the flat test ground and the bumpy one,
// its top speed, 0-50 km/h time, braking distance from 80 km/h and turning circle, and how
// many times faster than real time a drive of it simulates. Speeds are shown km/h.
//
//     bench_vehicles [Car1 Car2 ...]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/VehicleTrials.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

struct Row {
    float top = 0, zeroTo50 = 0, braking = 0, circle = 0, roughSpeed = 0, realTime = 0, lowestUp = 1;
    trials::Ratings ratings;
    bool upright = true;
};

Row Measure(const std::string& car, trials::Ground ground) {
    Row row;
    trials::Car c = trials::Setup("car/" + car, ground);
    if (!c.go) return row;
    auto start = std::chrono::steady_clock::now();
    trials::Acceleration a = trials::RunAcceleration(c, 20.0f);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    row.realTime = static_cast<float>(20.0 / wall);
    row.top = trials::Kmh(a.topSpeed);
    row.zeroTo50 = a.zeroTo50;
    row.braking = trials::RunBraking(trials::Setup("car/" + car, ground));
    row.circle = trials::RunTurningCircle(trials::Setup("car/" + car, ground));
    trials::Rough r = trials::RunRandomSteering(trials::Setup("car/" + car, ground), 60.0f, 5);
    row.upright = !r.everUpsideDown && r.finite;
    row.lowestUp = r.lowestUp;
    row.ratings = trials::RatingsFrom(row.zeroTo50, row.top, row.circle);
    row.roughSpeed = trials::Kmh(r.meanSpeed);
    return row;
}

// Free driving among scenery: a minute of random steering past `count` static boxes, a
// tenth as many sleeping props and a twentieth as many trigger volumes, as the island
// might hold them. Returns simulated seconds per wall second.
float SceneryRun(int count) {
    trials::Car c = trials::Setup("car/Car1", trials::Ground::LargeBumpy);
    if (!c.go) return 0.0f;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        talon::GameObject* box = talon::GameObject::Create("Rock");
        box->transform()->setPosition({-800.0f + 1600.0f * (i % side) / side, 0.5f, -800.0f + 1600.0f * (i / side) / side});
        box->AddComponent<talon::BoxCollider>()->setSize({1.5f, 1.0f, 1.5f});
        if (i % 10 == 0) {
            box->transform()->setPosition(box->transform()->position() + talon::Vector3(3.0f, 0.2f, 0.0f));
            box->AddComponent<talon::Rigidbody>()->setIsKinematic(true);
        }
        if (i % 20 == 0) {
            talon::GameObject* zone = talon::GameObject::Create("Pad");
            zone->transform()->setPosition(box->transform()->position() + talon::Vector3(0.0f, 0.0f, 5.0f));
            auto* trigger = zone->AddComponent<talon::BoxCollider>();
            trigger->setSize({4.0f, 2.0f, 4.0f});
            trigger->setIsTrigger(true);
        }
    }
    trials::Step();
    auto start = std::chrono::steady_clock::now();
    trials::RunRandomSteering(c, 60.0f, 3, 400.0f);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return static_cast<float>(60.0 / wall);
}

}  // namespace

int main(int argc, char** argv) {
    talon::Log::SetSink([](const std::string&) {});
    std::vector<std::string> cars;
    for (int i = 1; i < argc; ++i) {
        // --scenery N: only the scenery run, with N colliders (for profiling).
        if (std::string(argv[i]) == "--scenery" && i + 1 < argc) {
            std::printf("%d colliders: %.0f x real\n", std::atoi(argv[i + 1]), SceneryRun(std::atoi(argv[i + 1])));
            return 0;
        }
        cars.emplace_back(argv[i]);
    }
    if (cars.empty()) cars = {"Car1", "Car2", "Car3", "Car4", "Car5", "Car6", "AICar1", "AICar2"};
    std::printf("%-8s %-6s %9s %9s %11s %9s %10s %8s %7s %9s\n", "vehicle", "ground", "top km/h", "0-50 s",
                "brake80 m", "circle m", "rough km/h", "upright", "min up", "x real");
    std::printf("%-8s %-6s %9s %9s %11s %9s %10s %8s %7s %9s  %s\n", "", "", "", "", "", "", "", "", "", "",
                "ratings acc/speed/hand");
    for (const std::string& car : cars) {
        for (auto ground : {trials::Ground::Flat, trials::Ground::LargeBumpy}) {
            Row r = Measure(car, ground);
            std::printf("%-8s %-6s %9.1f %9.2f %11.1f %9.1f %10.1f %8s %7.2f %9.0f  %.0f/%.0f/%.0f\n", car.c_str(),
                        ground == trials::Ground::Flat ? "flat" : "bumpy", r.top, r.zeroTo50, r.braking, r.circle,
                        r.roughSpeed, r.upright ? "yes" : "NO", r.lowestUp, r.realTime, r.ratings.acc,
                        r.ratings.speed, r.ratings.hand);
        }
    }
    std::printf("\nfree driving (Car1, bumpy ground, random steering) among scenery colliders\n");
    std::printf("%10s %9s\n", "colliders", "x real");
    for (int count : {0, 500, 2000, 8000}) std::printf("%10d %9.0f\n", count, SceneryRun(count));
    talon::Engine::Get().Reset();
    return 0;
}

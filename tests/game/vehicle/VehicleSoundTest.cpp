// The truck's sound recorded straight from the mixer while it drives on the flat: full
// throttle, then coasting, then a handbrake skid. The level and the engine's pitch are
// measured from the recording itself and must follow the revs the vehicle reports. The
// tyres rumble by the ground under them, and a computer-driven car is heard where it is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "bench/VehicleTrials.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/menu/DesktopSettings.h"
#include "game/vehicle/VehicleSound.h"
#include "game/world/IslandWorld.h"
#include "tests/game/world/IslandFixtures.h"

namespace {

constexpr int kRate = 22050;
constexpr float kEngineClipHz = 40.0f;  // the engine clip's firing note at pitch 1

struct Window {
    float rms = 0.0f;
    float pitchHz = 0.0f;   // measured from the samples
    float expectHz = 0.0f;  // from the revs the vehicle reports
    float rpm = 0.0f;
    float squeal = 0.0f;    // energy share around the squeal's note
};

float Rms(const std::vector<float>& mono) {
    double sum = 0.0;
    for (float s : mono) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(mono.size(), 1)));
}

// The fundamental by autocorrelation between 25 and 400 Hz: the shortest lag that comes
// close to the best match, so a period of two cycles is not taken for one.
float FundamentalHz(const std::vector<float>& mono) {
    const int minLag = kRate / 400, maxLag = kRate / 25;
    const int n = static_cast<int>(mono.size()) - maxLag;
    if (n <= 0) return 0.0f;
    std::vector<double> r(static_cast<size_t>(maxLag + 1), 0.0);
    double best = 0.0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i) sum += static_cast<double>(mono[i]) * mono[i + lag];
        r[static_cast<size_t>(lag)] = sum;
        best = std::max(best, sum);
    }
    for (int lag = minLag + 1; lag < maxLag; ++lag) {
        double v = r[static_cast<size_t>(lag)];
        if (v >= 0.85 * best && v >= r[static_cast<size_t>(lag - 1)] && v >= r[static_cast<size_t>(lag + 1)])
            return static_cast<float>(kRate) / static_cast<float>(lag);
    }
    return 0.0f;
}

// Share of the window's energy between 900 and 1150 Hz (Goertzel at a few frequencies).
float BandShare(const std::vector<float>& mono) {
    double band = 0.0;
    for (float hz = 900.0f; hz <= 1150.0f; hz += 10.0f) {
        double k = 2.0 * std::cos(2.0 * 3.14159265358979 * hz / kRate), s1 = 0.0, s2 = 0.0;
        for (float x : mono) {
            double s0 = x + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        band += (s1 * s1 + s2 * s2 - k * s1 * s2) / static_cast<double>(mono.size());
    }
    double total = 0.0;
    for (float x : mono) total += static_cast<double>(x) * x;
    return total > 0.0 ? static_cast<float>(band / total) : 0.0f;
}

void WriteWav(const std::string& path, const std::vector<float>& mono) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + static_cast<uint32_t>(mono.size()) * 2);
    f.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    f.write("data", 4);
    u32(static_cast<uint32_t>(mono.size()) * 2);
    for (float s : mono) u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
}

class VehicleSoundTest : public ::testing::Test {
protected:
    void TearDown() override {
        talon::Engine::Get().Reset();
        talon::AudioListener::ResetGlobals();
        talon::PlayerPrefs::DeleteAll();
        Config::ResetToDefaults();
    }

    // Drives for `seconds`, recording every frame's sound, in windows of a quarter second.
    std::vector<Window> Drive(const trials::Car& car, talon::AudioSystem& audio, float seconds) {
        const int framesPerStep = static_cast<int>(std::lround(kRate * talon::Time::fixedDeltaTime));
        const int stepsPerWindow = trials::Frames(0.25f);
        std::vector<Window> out;
        auto* sound = car.go->GetComponent<VehicleSound>();
        for (int w = 0; w < trials::Frames(seconds) / stepsPerWindow; ++w) {
            std::vector<float> mono;
            for (int s = 0; s < stepsPerWindow; ++s) {
                trials::Step();
                std::vector<float> stereo = audio.nullDevice()->Render(framesPerStep);
                for (size_t i = 0; i + 1 < stereo.size(); i += 2) mono.push_back(0.5f * (stereo[i] + stereo[i + 1]));
            }
            recording.insert(recording.end(), mono.begin(), mono.end());
            out.push_back({Rms(mono), FundamentalHz(mono), sound->enginePitch() * kEngineClipHz, sound->rpm(),
                           BandShare(mono)});
        }
        return out;
    }

    std::vector<float> recording;
};

TEST_F(VehicleSoundTest, LevelAndPitchFollowTheRevsThroughThrottleCoastAndSkid) {
    trials::Car car = trials::Setup("car/Car1", trials::Ground::Flat);
    ASSERT_NE(car.go, nullptr);
    ASSERT_NE(car.go->GetComponent<VehicleSound>(), nullptr);
    talon::AudioSystem& audio = talon::AudioSystem::Install(talon::AudioSystem::Output::Null, kRate);

    car.Command(1.0f);
    std::vector<Window> full = Drive(car, audio, 6.0f);
    const int gearAtSpeed = car.go->GetComponent<VehicleSound>()->gear();
    const int changesAtSpeed = car.go->GetComponent<VehicleSound>()->gearChanges();
    car.Command(0.0f);
    std::vector<Window> coast = Drive(car, audio, 3.0f);
    car.Command(1.0f);
    Drive(car, audio, 2.0f);
    car.Command(0.0f, 1.0f);
    car.control->handbrakeInput = 1.0f;
    std::vector<Window> skid = Drive(car, audio, 1.5f);
    if (const char* path = std::getenv("KESTREL_SOUND_RECORDING")) WriteWav(path, recording);

    // Sound is there throughout, loudest under full throttle.
    for (const auto* phase : {&full, &coast, &skid})
        for (const Window& w : *phase) EXPECT_GT(w.rms, 0.01f);
    float fullRms = 0.0f, coastRms = 0.0f;
    for (size_t i = 4; i < full.size(); ++i) fullRms += full[i].rms / static_cast<float>(full.size() - 4);
    for (size_t i = 4; i < coast.size(); ++i) coastRms += coast[i].rms / static_cast<float>(coast.size() - 4);
    EXPECT_LT(coastRms, fullRms * 0.8f) << "lifting off makes the engine quieter";

    // The pitch heard is the pitch of the revs, through the gear changes and the coast.
    int measured = 0;
    for (const auto* phase : {&full, &coast}) {
        for (const Window& w : *phase) {
            if (w.pitchHz <= 0.0f) continue;
            ++measured;
            EXPECT_NEAR(w.pitchHz, w.expectHz, w.expectHz * 0.12f) << "at " << w.rpm << " rpm";
        }
    }
    EXPECT_GE(measured, 30);
    float highest = 0.0f;
    for (const Window& w : full) highest = std::max(highest, w.rpm);
    EXPECT_GT(highest, full.front().rpm * 1.4f) << "the revs climb under throttle";
    EXPECT_GE(gearAtSpeed, 3) << "through the gears";
    EXPECT_EQ(changesAtSpeed, gearAtSpeed - 1) << "one change (and its clunk) a gear: the box does not hunt";
    EXPECT_LT(coast.back().rpm, coast.front().rpm) << "and fall when coasting";

    // The skid squeals: the band of the squeal's note takes a larger share than when rolling.
    float skidBand = 0.0f;
    for (const Window& w : skid) skidBand = std::max(skidBand, w.squeal);
    EXPECT_GT(skidBand, coast.back().squeal * 4.0f);
    EXPECT_GT(car.go->GetComponent<VehicleSound>()->squealLevel(), 0.0f);
}

TEST_F(VehicleSoundTest, WhereNobodyListensNoNoteIsWorkedOut) {
    trials::Car car = trials::Setup("car/Car1", trials::Ground::Flat);
    ASSERT_NE(car.go, nullptr);
    auto* sound = car.go->GetComponent<VehicleSound>();
    talon::AudioSystem::Install(talon::AudioSystem::Output::NullKeepingTime, kRate);
    const float idle = sound->rpm();
    car.Command(1.0f);
    for (int i = 0; i < trials::Frames(4.0f); ++i) trials::Step();
    EXPECT_GT(glm::length(car.go->GetComponent<talon::Rigidbody>()->velocity()), 5.0f) << "it drives away";
    EXPECT_EQ(sound->rpm(), idle) << "no revs followed";
    EXPECT_EQ(sound->gearChanges(), 0);
}

// Reverse is the driver's choice: a truck sliding backwards (after a spin, rolling back) stays
// in a forward gear instead of wailing at the reverse gear's revs; backing up is reverse, and
// stays reverse with the foot off while it still rolls back.
TEST_F(VehicleSoundTest, OnlyTheDriverPutsTheBoxInReverse) {
    trials::Car car = trials::Setup("car/Car1", trials::Ground::Flat);
    auto* sound = car.go->GetComponent<VehicleSound>();
    ASSERT_NE(sound, nullptr);
    talon::AudioSystem::Install(talon::AudioSystem::Output::Null, kRate);  // heard, so worked out
    car.Command(0.0f);
    car.rb->setVelocity(car.go->transform()->forward() * -12.0f);
    trials::Step(trials::Frames(0.3f));
    ASSERT_LT(car.speed(), -3.0f);
    EXPECT_GE(sound->gear(), 1) << "sliding backwards";
    EXPECT_LT(sound->rpm(), sound->redlineRpm * 0.9f);
    trials::Step(trials::Frames(4.0f));  // to a stop
    car.Command(-1.0f);
    trials::Step(trials::Frames(2.0f));
    ASSERT_LT(car.speed(), -1.0f);
    EXPECT_EQ(sound->gear(), -1) << "backing up";
    car.Command(0.0f);
    trials::Step(2);
    EXPECT_EQ(sound->gear(), -1) << "still rolling back, foot off";
}

TEST_F(VehicleSoundTest, TheStoredSoundVolumeAndMuteScaleTheMix) {
    trials::Car car = trials::Setup("car/Car1", trials::Ground::Flat);
    talon::AudioSystem& audio = talon::AudioSystem::Install(talon::AudioSystem::Output::Null, kRate);
    car.Command(1.0f);
    Drive(car, audio, 3.0f);  // up to speed, where the revs change slowly
    auto levelAt = [&](float soundVolume, bool muted) {
        DesktopSettings::StoreVolumes(soundVolume, 1.0f);
        DesktopSettings::ApplyVolumes();
        talon::AudioListener::setPause(muted);  // what the sound toggle does
        return Drive(car, audio, 0.25f).back().rms;
    };
    float full = levelAt(1.0f, false);
    float quarter = levelAt(0.25f, false);
    float muted = levelAt(1.0f, true);
    EXPECT_GT(full, 0.01f);
    EXPECT_NEAR(quarter, full * 0.25f, full * 0.08f);
    EXPECT_EQ(muted, 0.0f);
}

// The ground under the wheels is read from the island: a quiet hum on asphalt, a loud
// rumble on a dirt track and a deep one on the beach (the small island's roads and its
// south-west shore; the truck drives on the flat, only the surface is looked up). The
// island is made after the truck here, as it may be in a scene.
TEST_F(VehicleSoundTest, TheTyresRumbleByTheGroundUnderThem) {
    const auto island = std::make_shared<const Island>(islandtest::SmallIsland());
    struct Ground {
        const char* what;
        SurfaceKind kind;
        float x, z, yaw;  // start, heading
        float level = 0.0f, pitch = 0.0f;
    } grounds[] = {{"asphalt", SurfaceKind::Road, 20, 0, 90},
                   {"dirt track", SurfaceKind::Dirt, 0, -200, 0},
                   {"beach", SurfaceKind::Sand, -335, -320, 90}};
    for (Ground& g : grounds) {
        trials::Car car = trials::Setup("car/Car1", trials::Ground::Flat);
        IslandWorld::Create("Island", island, false, false);
        talon::AudioSystem& audio = talon::AudioSystem::Install(talon::AudioSystem::Output::Null, kRate);
        car.go->transform()->SetPositionAndRotation({g.x, 1.6f, g.z}, talon::Euler(0, g.yaw, 0));
        car.Command(1.0f);
        Drive(car, audio, 2.5f);
        const talon::Vector3 at = car.position();
        ASSERT_EQ(island->SurfaceAt(at.x, at.z), g.kind) << g.what << " at " << at.x << ", " << at.z;
        auto* sound = car.go->GetComponent<VehicleSound>();
        g.level = sound->rumbleLevel();
        g.pitch = car.go->transform()->Find("RumbleSound")->gameObject()->GetComponent<talon::AudioSource>()->pitch;
    }
    EXPECT_EQ(island->roads().Find("Hill Road")->kind, RoadKind::Dirt);
    EXPECT_GT(grounds[1].level, grounds[0].level * 3.0f) << "a dirt track rumbles, asphalt hums";
    EXPECT_GT(grounds[2].level, grounds[0].level * 2.0f);
    EXPECT_LT(grounds[2].pitch, grounds[1].pitch * 0.8f) << "sand rumbles deeper";
}

// A computer-driven car is placed in the mix: to the listener's right it is louder on the
// right, and it fades away with distance.
TEST_F(VehicleSoundTest, AComputerDrivenCarIsHeardWhereItIs) {
    trials::Car car = trials::Setup("car/AICar1", trials::Ground::Flat);
    ASSERT_NE(car.go, nullptr);
    ASSERT_NE(car.go->GetComponent<VehicleSound>(), nullptr);
    talon::AudioSystem& audio = talon::AudioSystem::Install(talon::AudioSystem::Output::Null, kRate);
    talon::GameObject* ears = talon::GameObject::Create("Ears");
    ears->AddComponent<talon::AudioListener>();
    const int framesPerStep = static_cast<int>(std::lround(kRate * talon::Time::fixedDeltaTime));
    auto listenFrom = [&](talon::Vector3 offset, float& left, float& right) {
        ears->transform()->setPosition(car.position() + offset);  // facing +z: +x is on the right
        double l = 0.0, r = 0.0;
        for (int s = 0; s < trials::Frames(0.5f); ++s) {
            trials::Step();
            const std::vector<float> stereo = audio.nullDevice()->Render(framesPerStep);
            for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
                l += static_cast<double>(stereo[i]) * stereo[i];
                r += static_cast<double>(stereo[i + 1]) * stereo[i + 1];
            }
        }
        left = static_cast<float>(std::sqrt(l));
        right = static_cast<float>(std::sqrt(r));
    };
    float nearLeft, nearRight, farLeft, farRight;
    listenFrom({-8.0f, 0.0f, 0.0f}, nearLeft, nearRight);
    listenFrom({-140.0f, 0.0f, 0.0f}, farLeft, farRight);
    EXPECT_GT(nearRight, 0.0f);
    EXPECT_GT(nearRight, nearLeft * 1.5f) << "the car is on the listener's right";
    EXPECT_LT(farLeft + farRight, (nearLeft + nearRight) * 0.3f) << "and quieter far off";
}

}  // namespace

// drive_sound VEHICLE OUT.wav
// Records what the mixer plays while a vehicle ("car/Car1" ... "car/Car6") drives on flat
// ground: full throttle for 8 s (up through the gears to its redline), coasting for 3 s,
// full throttle for 2 s, then a handbrake skid for 1.5 s. Writes a mono 16-bit WAV at
// 22050 Hz and prints the revs and gear at the end of each part, for a spectrogram
// (scripts/spectrogram) or for listening.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/VehicleTrials.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SourceTree.h"
#include "game/vehicle/VehicleSound.h"

namespace {

constexpr int kRate = 22050;

bool WriteWav(const std::string& path, const std::vector<float>& mono) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + static_cast<uint32_t>(mono.size()) * 2);
    f.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    f.write("data", 4);
    u32(static_cast<uint32_t>(mono.size()) * 2);
    for (float s : mono) u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: drive_sound VEHICLE OUT.wav   (VEHICLE: car/Car1 ... car/Car6)\n");
        return 2;
    }
    talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
    trials::Car car = trials::Setup(argv[1], trials::Ground::Flat);
    auto* sound = car.go ? car.go->GetComponent<VehicleSound>() : nullptr;
    if (!sound) {
        std::fprintf(stderr, "drive_sound: %s is no vehicle with a sound\n", argv[1]);
        return 1;
    }
    talon::AudioSystem& audio = talon::AudioSystem::Install(talon::AudioSystem::Output::Null, kRate);
    const int framesPerStep = static_cast<int>(std::lround(kRate * talon::Time::fixedDeltaTime));
    std::vector<float> recording;
    auto drive = [&](const char* part, float seconds) {
        for (int s = 0; s < trials::Frames(seconds); ++s) {
            trials::Step();
            const std::vector<float> stereo = audio.nullDevice()->Render(framesPerStep);
            for (size_t i = 0; i + 1 < stereo.size(); i += 2) recording.push_back(0.5f * (stereo[i] + stereo[i + 1]));
        }
        std::printf("%-9s until %5.1f s: %5.0f rpm, gear %d, %5.1f km/h\n", part, recording.size() / static_cast<float>(kRate),
                    sound->rpm(), sound->gear(), trials::Kmh(car.speed()));
    };
    car.Command(1.0f);
    drive("throttle", 8.0f);
    car.Command(0.0f);
    drive("coast", 3.0f);
    car.Command(1.0f);
    drive("throttle", 2.0f);
    car.Command(0.0f, 1.0f);
    car.control->handbrakeInput = 1.0f;
    drive("skid", 1.5f);
    if (!WriteWav(argv[2], recording)) {
        std::fprintf(stderr, "drive_sound: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

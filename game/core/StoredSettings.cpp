#include "game/core/StoredSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"

namespace {

using talon::PlayerPrefs;

constexpr int kVehicleCount = 6;  // car/Car1 .. car/Car6

int ReadInt(const char* key) { return PlayerPrefs::GetInt(key, StoredKeys::IntDefault(key)); }

float ReadFloat(const char* key) {
    return PlayerPrefs::GetFloat(key, StoredKeys::FloatDefault(key));
}

// Switches are stored as ints; any non-zero value counts as on.
bool ReadSwitch(const char* key) { return ReadInt(key) != 0; }

// The equipped vehicle: a number without a vehicle resource is the first vehicle.
int ReadVehicle() {
    const int car = ReadInt(StoredKeys::Car);
    if (car >= 1 && car <= kVehicleCount) return car;
    talon::Log::Warning("stored vehicle " + std::to_string(car) + " does not exist: the first vehicle instead");
    return StoredKeys::IntDefault(StoredKeys::Car);
}

// A paint channel outside 0..1 (or not a number) cannot be shown: the default paint instead.
talon::Color ReadPaint() {
    talon::Color c{ReadFloat(StoredKeys::ColorR), ReadFloat(StoredKeys::ColorG), ReadFloat(StoredKeys::ColorB), 1.0f};
    for (float channel : {c.r, c.g, c.b})
        if (!(channel >= 0.0f && channel <= 1.0f)) {
            talon::Log::Warning("stored paint out of range: the default paint instead");
            return talon::Color{StoredKeys::FloatDefault(StoredKeys::ColorR), StoredKeys::FloatDefault(StoredKeys::ColorG),
                                StoredKeys::FloatDefault(StoredKeys::ColorB), 1.0f};
        }
    return c;
}

}  // namespace

bool LoadStoredSettings() {
    Config::STARS = ReadInt(StoredKeys::Stars);
    Config::CAR = ReadVehicle();
    Config::COLORCAR = ReadPaint();
    Config::MaxSpeed = ReadFloat(StoredKeys::MaxSpeed);
    Config::DistanceKM = ReadFloat(StoredKeys::DistanceKm);
    Config::LOW_FPS = ReadSwitch(StoredKeys::LowFps);
    Config::leftHand = ReadSwitch(StoredKeys::LeftHand);
    Config::PadMode = ReadInt(StoredKeys::Pad);
    Config::Quality = ReadInt(StoredKeys::Quality);
    Config::muteAll = ReadSwitch(StoredKeys::MuteAll);
    Config::muteMusic = ReadSwitch(StoredKeys::MuteMusic);
    Config::forceLOWFPS = ReadSwitch(StoredKeys::ForceLowFps);
    return Config::muteAll;
}

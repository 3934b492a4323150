#include "game/core/StoredSettings.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"

namespace {

using talon::PlayerPrefs;

int ReadInt(const char* key) { return PlayerPrefs::GetInt(key, StoredKeys::IntDefault(key)); }

float ReadFloat(const char* key) {
    return PlayerPrefs::GetFloat(key, StoredKeys::FloatDefault(key));
}

// Switches are stored as ints; any non-zero value counts as on.
bool ReadSwitch(const char* key) { return ReadInt(key) != 0; }

}  // namespace

bool LoadStoredSettings() {
    Config::STARS = ReadInt(StoredKeys::Stars);
    Config::CAR = ReadInt(StoredKeys::Car);
    Config::COLORCAR = talon::Color{ReadFloat(StoredKeys::ColorR), ReadFloat(StoredKeys::ColorG),
                                    ReadFloat(StoredKeys::ColorB), 1.0f};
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

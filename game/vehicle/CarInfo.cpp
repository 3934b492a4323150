/*
 * Makes a vehicle's default paint current when its record is enabled, and seeds the stored colour
 * the first time. The keys have the form CarColor reads: an ID of car1 gives color-car1-r, which
 * is carId 0 there.
 */
#include "game/vehicle/CarInfo.h"

#include "engine/core/Registry.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "game/core/Config.h"

void CarInfo::OnEnable() {
    // Set before the early return, so it happens on every enable, stored colour or not.
    Config::COLORCAR = defaultColor;
    const std::string key = "color-" + ID;
    // The red key stands for all three; once it exists, enabling again leaves the stored colour
    // alone.
    if (talon::PlayerPrefs::HasKey(key + "-r")) return;
    talon::PlayerPrefs::SetFloat(key + "-r", defaultColor.r);
    talon::PlayerPrefs::SetFloat(key + "-g", defaultColor.g);
    talon::PlayerPrefs::SetFloat(key + "-b", defaultColor.b);
}

TALON_REGISTER(CarInfo, talon::TypeBuilder<CarInfo>("CarInfo")
                            .field("ID", &CarInfo::ID)
                            .field("Name", &CarInfo::Name)
                            .field("Acc100", &CarInfo::Acc100)
                            .field("Speed100", &CarInfo::Speed100)
                            .field("Hand100", &CarInfo::Hand100)
                            .field("MainTexture", &CarInfo::MainTexture)
                            .field("defaultColor", &CarInfo::defaultColor)
                            .field("canColor", &CarInfo::canColor)
                            .field("StarToUnlock", &CarInfo::StarToUnlock)
                            .field("TimeToUnlock", &CarInfo::TimeToUnlock)
                            .field("DateToUnlock", &CarInfo::DateToUnlock));

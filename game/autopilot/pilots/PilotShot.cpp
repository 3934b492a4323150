/*
 * Saves pilots' pictures into the directory given by the "shots" option; when that is absent or
 * empty, no pictures are wanted.
 */
#include "game/autopilot/pilots/PilotShot.h"

#include <filesystem>

#include "engine/app/Options.h"
#include "engine/app/Runner.h"
#include "engine/app/Screenshot.h"

namespace PilotShot {
namespace {
std::string Directory() {
    const auto& extra = talon::App::options().extra;
    const auto found = extra.find("shots");
    return found == extra.end() ? std::string() : found->second;
}
}  // namespace

bool Wanted() { return !Directory().empty(); }

bool Take(int mission, const std::string& moment) {
    const std::string directory = Directory();
    if (directory.empty()) return false;
    // The directory may not exist yet, so it is made before saving; mission 12 with "burst" gives
    // M12-burst.png.
    std::filesystem::create_directories(directory);
    std::string file = "M";
    file += std::to_string(mission);
    file += "-";
    file += moment;
    file += ".png";
    return talon::SaveFrameScreenshot((std::filesystem::path(directory) / file).string());
}

}  // namespace PilotShot

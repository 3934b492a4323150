/*
 * Reads the renderer's pixels and writes them to a PNG, creating the target folder first.
 */
#include "engine/app/Screenshot.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace talon {

bool SaveFrameScreenshot(const std::string& pngPath) {
    RenderSystem* system = RenderSystem::Get();
    Image image;
    if (!system || !system->ReadPixels(image)) {
        Log::Warning("screenshot: no frame to save (no drawing renderer)");
        return false;
    }
    // The error code keeps create_directories from throwing; if the folder is missing, SavePng
    // reports the failure.
    std::error_code ec;
    auto parent = std::filesystem::path(pngPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!SavePng(image, pngPath)) {
        Log::Warning("screenshot: could not write " + pngPath);
        return false;
    }
    return true;
}

}  // namespace talon

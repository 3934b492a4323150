// Screenshots of the last finished frame to PNG, from whichever renderer is running.
#pragma once

#include <string>

namespace talon {

// False (with a log line) when no drawing renderer runs or the file cannot be written.
bool SaveFrameScreenshot(const std::string& pngPath);

}  // namespace talon

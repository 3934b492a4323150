// Until the SDL window module lands, every run is headless.
#include "engine/app/FrontEnd.h"

namespace talon {
std::unique_ptr<FrontEnd> MakeWindowFrontEnd() { return nullptr; }
}  // namespace talon

// A stored cache text (the settings file may be damaged or edited): decoded as Base64 and as
// the raw layout; whatever decodes must encode back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/XPR_Cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    bool badBase64 = false;
    xpr::DecodeXPRData(input, error, badBase64);
    auto list = xpr::DeserializeAdvertList(input, error);
    if (list && xpr::SerializeAdvertList(*list) != input) std::abort();
    return 0;
}

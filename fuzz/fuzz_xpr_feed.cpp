// A feed body from the network: parsed, every entry converted against itself as the data
// held before (the second download of a run), checked, cached and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/XPR_Cache.h"
#include "game/services/XPR_Feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto file = xpr::ParseJsonFileData(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!file) return 0;
    AdvertList previous;
    for (int pass = 0; pass < 2; ++pass) {
        AdvertList next(1);
        xpr::ConvertContext context{pass ? &previous : nullptr, "com.brindle.Kestrelrun", {"com.brindle.a"}};
        bool failed = false;
        for (const JsonSlotData& entry : file->slots)
            if (xpr::ConvertEntry(entry, 0, next, context).outcome == xpr::ConvertResult::Outcome::Failed) {
                failed = true;
                break;
            }
        if (failed || !xpr::CheckInvariants(next).empty()) return 0;
        previous = xpr::DeepCopyAsJsonFileData(next);
    }
    bool badBase64 = false;
    auto decoded = xpr::DecodeXPRData(xpr::EncodeXPRData(previous), error, badBase64);
    if (!decoded) std::abort();  // what passes the checks must survive the cache
    return 0;
}

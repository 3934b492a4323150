// The cross-promotion records: what one downloaded feed file says (JsonFileData, JsonSlotData)
// and the model the manager keeps of it (AdJsonFileData -> AdSlotData -> AdData), plus the
// per-slot preload offsets. Plain data; XPR_Manager owns every instance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One advert entry as the feed file lists it. A text the file leaves out (or sets to null)
// stays empty-handed, so the conversion can skip the entry instead of guessing.
struct JsonSlotData {
    std::optional<std::string> slotid;
    int64_t updatetime = 0;
    bool active = false;
    std::optional<std::string> adurl;
    std::optional<std::string> imgurl;
};

struct JsonFileData {
    std::vector<JsonSlotData> slots;
    std::vector<JsonSlotData> containers;  // accepted and ignored
};

struct AdData {
    char16_t slotChar = 0;
    std::string fileName;
    bool isTextureFileCached = false;
    bool isTextureReady = false;
    bool isInstalled = false;
    bool isSelf = false;
    bool isActive = false;
    bool isDownloading = false;
    int64_t lastUpdated = 0;
    int64_t newUpdateTime = 0;
    std::string imgUrl;
    std::string adUrl;
    std::string packageName;
    int adTextureId = -1;

    bool operator==(const AdData&) const = default;
};

struct AdSlotData {
    int slotInt = 0;
    std::vector<AdData> advert;
    int lastSlotId = 0;

    bool operator==(const AdSlotData&) const = default;
};

struct AdJsonFileData {
    std::vector<AdSlotData> slotInts;

    bool operator==(const AdJsonFileData&) const = default;
};

using AdvertList = std::vector<AdJsonFileData>;

struct AdOffsets {
    int slotid = 0;
    int maxPreloadedAdOffset = 0;
};

// The cross-promotion feed as data: reading one downloaded JSON file, turning its entries into
// the model (slot number, letter, package, cached file name, carry-over from the data held
// before), the lookups by file, slot and letter, and the checks that keep a hostile feed from
// reaching outside its slots or the cache directory. No engine, no I/O: the manager and the
// fuzz targets both use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/XPR_Data.h"

namespace xpr {

// Larger feed bodies are refused before parsing.
constexpr size_t kMaxFeedBytes = 1 << 20;

// Reads a feed body. Invalid JSON: nullopt with `error` set to the parser's message. Valid
// JSON that holds no object (null, a number ...): nullopt with `error` empty. A field of the
// wrong type counts as invalid JSON.
std::optional<JsonFileData> ParseJsonFileData(std::string_view body, std::string& error);

std::string ConvertToSecureProtocol(std::string inputURL);
AdvertList DeepCopyAsJsonFileData(const AdvertList& input);

// The text after the first "id=" up to the next "&" or "?" (or line end); empty without "id=".
std::string PackageNameFromLink(std::string_view adurl);
// The picture's extension as the feed address gives it (".png" from ".../uploads/adverts/p.png?v=3");
// empty when the address has no "/uploads/adverts/".
std::string ImageExtensionFromLink(std::string_view imgurl);
// Only these extensions name cache files; any other picture is stored as ".png" (the bytes
// are decoded by their content, not by their name).
std::string AllowedCacheExtension(std::string_view extension);
// A cache file name is a slot number, one letter and an allowed extension, nothing else.
bool IsSafeCacheFileName(std::string_view fileName);

bool IsPackageInstalled(const std::vector<std::string>& installedApps, std::string_view packageName);

// Lookups; every one is bounds-checked and answers none / -1 / false for what is missing.
bool DoesSlotFileIdExist(const AdvertList& data, int jsonFileId);
const AdSlotData* GetAdSlotData(const AdvertList& data, int jsonFileId, int wantedSlotInt);
AdSlotData* GetAdSlotData(AdvertList& data, int jsonFileId, int wantedSlotInt);
int GetSlotIndex(const AdvertList& data, int jsonFileId, int wantedSlotInt);
const AdData* GetAdDataByChar(const AdvertList& data, int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar);
AdData* GetAdDataByChar(AdvertList& data, int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar);
int GetAdIndex(const AdvertList& data, int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar);

// What the download needs to know of the data held before, and of the device.
struct ConvertContext {
    const AdvertList* previous = nullptr;  // none: nothing held before
    std::string bundleId;
    std::vector<std::string> installedApps;
};

struct ConvertResult {
    enum class Outcome { Converted, Skipped, Failed } outcome = Outcome::Converted;
    std::string message;               // the error or the reason for skipping
    bool needsRandomSlots = false;     // the file is new or grew a slot
    bool needsPictureRefresh = false;  // a picture is new or newer
};

// Converts one `slots` element into newAdvertData[jsonFileId] (which must exist).
ConvertResult ConvertEntry(const JsonSlotData& entry, int jsonFileId, AdvertList& newAdvertData, const ConvertContext& context);

// The feed run converts one entry a frame while picture runs go on; when it commits, the
// adverts whose picture it kept take the picture state the live data has by then (a picture
// that became ready meanwhile would otherwise be lost, stuck as downloading for the run).
void CarryPictureState(AdvertList& next, const AdvertList& live);

// The rules the rotation relies on: slot n at position n-1, letters from 'a' without gaps,
// safe cache names. Empty when they hold, else what broke.
std::string CheckInvariants(const AdvertList& data, char16_t slotIdDecimalOffset = 97);

}  // namespace xpr

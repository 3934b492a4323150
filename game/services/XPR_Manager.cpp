/*
 * Keeps the advert data behind the cross-promotion views: loads the saved copy, renews it from the
 * feed, rotates the slots and fetches pictures. Awake settles the instance and addresses; Start
 * then loads saved data before launching the feed run, which hands that data to the conversion. A
 * completed run swaps in the new list in one step, rotation starts picture runs, and a ready
 * picture raises an event that makes views query again. Since advertData is replaced wholesale, an
 * AdData pointer must not be used after a co_await without a new lookup.
 */
#include "game/services/XPR_Manager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/services/GoogleAnalytics.h"
#include "game/services/JarLoader.h"
#include "game/services/XPR_Cache.h"
#include "game/services/XPR_Feed.h"
#include "game/services/XPR_PackageFilter.h"

#ifndef KESTREL_XPR_HOST
#define KESTREL_XPR_HOST ""
#endif
// The last choice of feed host in Awake, after xprHost and HostOverride; a build sets it by
// defining KESTREL_XPR_HOST.
const char* const kDefaultXPRHost = KESTREL_XPR_HOST;

using talon::PlayerPrefs;

namespace {

constexpr int kDeferredSaveFrames = 15;
constexpr int kMaxPictureSide = 2048;

// Refuses on size before reading, so an oversized file is not pulled into memory; a file of
// exactly maxBytes passes. An empty file counts as a successful read and is left for the decoder
// to judge.
bool ReadFile(const std::filesystem::path& path, size_t maxBytes, std::string& bytes, std::string& error) {
    std::error_code code;
    auto size = std::filesystem::file_size(path, code);
    if (code) {
        error = code.message();
        return false;
    }
    if (size > maxBytes) {
        error = "file larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set without eofbit, so it ends up here too.
    if (!in.good() && !in.eof()) {
        error = "read failed";
        return false;
    }
    return true;
}

// Written beside the final name and renamed over it, so a picture file is whole or absent.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // close() flushes what is still buffered, so testing the stream afterwards also catches a
        // disk that fills up at the last moment. It has to come before the rename below, as some
        // platforms refuse to rename an open file.
        out.close();
        if (!out) {
            error = "could not write " + temp.filename().string();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temp, path, code);
    if (code) {
        error = code.message();
        std::filesystem::remove(temp, code);
        return false;
    }
    return true;
}

}  // namespace

// ---- creation and start ------------------------------------------------------------------

void XPR_Manager::Awake() {
    // A second manager destroys itself and leaves Instance alone, so views keep the one that holds
    // the data.
    if (Instance && Instance.get() != this) {
        talon::Destroy(this);
        return;
    }
    Instance = this;
    if (bundleId.empty()) bundleId = Config::BundleID;
    // The first value that is set wins: the field, then HostOverride, then the built-in default.
    // Trailing slashes are cut next, so a host ending in "/" does not give "//ad/1.json".
    std::string host = !xprHost.empty() ? xprHost : !HostOverride.empty() ? HostOverride : kDefaultXPRHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (host.empty()) return;  // no feed host configured: nothing to download
    if (jsonUrls.empty()) jsonUrls = {host + "/ad/1.json"};
    if (platform == TV) jsonUrls[0] = host + "/ad/6.json";
}

void XPR_Manager::Start() {
    if (Instance.get() != this) return;
    std::string configured = GoogleAnalytics::Instance ? GoogleAnalytics::Instance->XPRPropertyID : "";
    bool propertyMatches = configured == kExpectedXPRPropertyID;
    if (!propertyMatches)
        talon::Log::Error(std::string("XPR: the cross-promotion analytics property should be ") + kExpectedXPRPropertyID);
    talon::Log::Message("XPR Init [" + std::to_string(internalScriptVersion) + "] " + bundleId + " (" + appVersion + ") - XPRLog[" +
                        (propertyMatches ? "PASS" : "FAIL") + "] ImpLog[" + (logAdImpressions ? "PASS" : "FAIL") + "] ClkLog[" +
                        (logAdClicks ? "PASS" : "FAIL") + "]");
    // Has to precede the feed run, which hands installedApps to the conversion of each entry.
    runInstalledPackageFilter();
    bool loaded = LoadXPRData();
    if (jsonUrls.empty()) {
        detail("XPR has no feed address; showing the cache only");
        feedRunEnded_ = true;
    } else {
        StartCoroutine(DownloadXPRData(loaded));
    }
    // Lets saved adverts go on show while the feed is still being fetched.
    if (loaded) RefreshActiveAdSlots();
}

void XPR_Manager::OnDestroy() {
    // Only the registered manager clears Instance; a duplicate being destroyed must not unregister
    // the real one.
    if (Instance.get() == this) Instance = nullptr;
}

void XPR_Manager::runInstalledPackageFilter() {
    std::optional<std::string> first = JarLoader::GetPackageList(xpr::kPackageFilters[0]);
    std::optional<std::string> second = JarLoader::GetPackageList(xpr::kPackageFilters[1]);
    xpr::InstalledPackages found = xpr::FilterInstalledPackages(first, second);
    if (found.joinedEmpty) {
        detail("Filtered package list was empty!");
    } else {
        installedApps = found.installedApps;
        if (installedApps.empty()) detail("No other installed packages found matching filter!");
    }
    // The stored key keeps the two counts from being reported again on later starts.
    if (!PlayerPrefs::HasKey("XPRTotalGamesLogged")) {
        if (GoogleAnalytics* analytics = GoogleAnalytics::Instance.get()) {
            analytics->XPRLogEvent("Total GameBrindle games installed", std::to_string(found.firstCount), "", 0);
            analytics->XPRLogEvent("Total Quillon games installed", std::to_string(found.secondCount), "", 0);
        }
        PlayerPrefs::SetInt("XPRTotalGamesLogged", 1);
    }
}

// ---- logging -----------------------------------------------------------------------------

void XPR_Manager::reportError(const std::string& text) {
    if (GoogleAnalytics* analytics = GoogleAnalytics::Instance.get()) analytics->XPRLogError(text, false);
    if (advancedLogging) talon::Log::Error(text);
}

void XPR_Manager::detail(const std::string& text) const {
    if (advancedLogging) talon::Log::Message(text);
}

// ---- the feed run ------------------------------------------------------------------------

talon::Routine XPR_Manager::DownloadXPRData(bool cachedDataLoaded) {
    if (!talon::Http::NetworkReachable()) co_await talon::NextFrame{};
    detail("XPR downloading data..");
    AdvertList newAdvertData;
    std::vector<bool> needToDownloadAdSlot;
    // Used by the early exits, none of which has touched advertData by then, so a failed run
    // leaves the old adverts in use.
    auto endRun = [this](const std::string& error) {
        reportError(error);
        feedRunEnded_ = true;
    };
    for (size_t jsonFileId = 0; jsonFileId < jsonUrls.size(); ++jsonFileId) {
        // One flag per feed file, not per slot: without saved data every file needs its pictures
        // fetched.
        needToDownloadAdSlot.push_back(!cachedDataLoaded);
        auto request = talon::Http::Get(xpr::ConvertToSecureProtocol(jsonUrls[jsonFileId]), feedLimits);
        co_await talon::WaitForRequest(request);
        if (!request->succeeded()) co_return endRun("JSON download error! " + request->error());
        std::string body = request->text();
        request.reset();
        if (body.find("There was an error") != std::string::npos) co_return endRun("JSON download error! Serverside system error!");
        if (body.empty()) co_return endRun("JSON download error! Empty JSON!");
        std::string parseError;
        std::optional<JsonFileData> tempAdvertData = xpr::ParseJsonFileData(body, parseError);
        if (!parseError.empty()) co_return endRun("JSON data invalid!" + parseError);
        if (!tempAdvertData) co_return endRun("Temp advert data was null!");
        if (tempAdvertData->slots.empty()) co_return endRun("Temp advert data has no slots!");

        if (newAdvertData.size() < jsonFileId + 1) newAdvertData.resize(jsonFileId + 1);
        bool needToRandomizeSlot = false;
        for (const JsonSlotData& entry : tempAdvertData->slots) {
            xpr::ConvertContext context{&advertData, bundleId, installedApps};
            xpr::ConvertResult converted = xpr::ConvertEntry(entry, static_cast<int>(jsonFileId), newAdvertData, context);
            // A failed entry refuses the whole run, while a skipped one is only logged and the
            // loop goes on.
            if (converted.outcome == xpr::ConvertResult::Outcome::Failed) co_return endRun(converted.message);
            if (converted.outcome == xpr::ConvertResult::Outcome::Skipped) detail("Missing slot parameter! " + converted.message);
            needToRandomizeSlot |= converted.needsRandomSlots;
            if (converted.needsPictureRefresh) needToDownloadAdSlot[jsonFileId] = true;
            // Spreads the conversion over frames, one entry each. Picture runs can still change
            // advertData meanwhile, which is why picture state is carried over only after the
            // loop.
            co_await talon::NextFrame{};
        }
        // The rotation and the cache names rely on these; a feed that breaks them is refused
        // whole and the data held before stays.
        std::string broken = xpr::CheckInvariants(AdvertList{newAdvertData[jsonFileId]}, static_cast<char16_t>(slotIdDecimalOffset));
        if (!broken.empty()) co_return endRun("JSON data invalid! " + broken);
        if (needToRandomizeSlot) RandomizeAdSlots(static_cast<int>(jsonFileId), &newAdvertData);
    }
    xpr::CarryPictureState(newAdvertData, advertData);
    advertData = xpr::DeepCopyAsJsonFileData(newAdvertData);
    // Comes after the swap, because rotation and picture runs look adverts up in advertData.
    for (size_t jsonFileId = 0; jsonFileId < needToDownloadAdSlot.size(); ++jsonFileId)
        if (needToDownloadAdSlot[jsonFileId]) RefreshActiveAdSlots(static_cast<int>(jsonFileId), nullptr);
    SaveXPRData(false);
    detail("XPR Done");
    feedRunEnded_ = true;
}

// ---- rotation ----------------------------------------------------------------------------

void XPR_Manager::RefreshActiveAdSlots() {
    for (int jsonFileId = 0; xpr::DoesSlotFileIdExist(advertData, jsonFileId); ++jsonFileId) RefreshActiveAdSlots(jsonFileId, nullptr);
}

void XPR_Manager::RefreshActiveAdSlots(int jsonFileId, AdvertList* customData) {
    AdvertList& data = customData ? *customData : advertData;
    // Slot numbers start at 1 and are taken to have no gaps: the first failed lookup ends the
    // loop.
    for (int slot = 1; xpr::GetAdSlotData(data, jsonFileId, slot); ++slot) {
        if (!Instance) return;
        RefreshBanners(jsonFileId, slot, false, customData);
    }
}

void XPR_Manager::RandomizeAdSlots(int jsonFileId, AdvertList* customData) {
    AdvertList& data = customData ? *customData : advertData;
    for (int slotInt = 1; AdSlotData* slot = xpr::GetAdSlotData(data, jsonFileId, slotInt); ++slotInt) {
        int count = static_cast<int>(slot->advert.size());
        slot->lastSlotId = count > 1 ? talon::Random::Range(0, count - 1) : 0;
    }
}

void XPR_Manager::RefreshBanners(int jsonFileId, int wantedSlotInt, bool forceChangeActive, AdvertList* customData) {
    XPR_Manager* self = Instance.get();
    if (!self) return;
    AdvertList& data = customData ? *customData : self->advertData;
    if (!xpr::GetAdSlotData(data, jsonFileId, wantedSlotInt)) {
        self->detail("Refresh failed, blacklisted? Slot " + std::to_string(wantedSlotInt));
        return;
    }
    self->detail("Refreshing banners for jsonFileId:" + std::to_string(jsonFileId) + ", wantedSlotInt: " + std::to_string(wantedSlotInt) +
                 " has custom data? " + (customData ? "YES" : "NO"));
    // The rotation moves first, so views reacting to the forced change already see the new advert.
    // If its picture is not ready, they keep the old one until the ready event.
    self->IncSlotChar(jsonFileId, wantedSlotInt, customData);
    if (forceChangeActive) OnForceChangeWanted.Fire();
}

// Moves a slot to its next usable advert and starts loading from there. A blacklisted slot neither
// moves nor loads, and custom data is not rotated.
void XPR_Manager::IncSlotChar(int jsonFileId, int wantedSlotInt, AdvertList* customData) {
    if (std::find(blacklistedSlots.begin(), blacklistedSlots.end(), wantedSlotInt) != blacklistedSlots.end()) return;
    if (!customData) {
        // Offset 0 is the advert after lastSlotId, so storing its index moves the rotation one
        // usable step. If slotIdDecimalOffset were 65, letter 67 would give index 2.
        char16_t letter = GetSlotChar(jsonFileId, wantedSlotInt, 0, nullptr);
        if (AdSlotData* slot = xpr::GetAdSlotData(advertData, jsonFileId, wantedSlotInt))
            slot->lastSlotId = letter ? letter - slotIdDecimalOffset : 0;
        detail("Last char was " + std::string(1, static_cast<char>(letter)));
    }
    StartCoroutine(DownloadAdTexture(jsonFileId, wantedSlotInt));
}

// Finds the letter of the advert that lies offset usable places past the next one after
// lastSlotId, wrapping round the slot; 0 means no result. The scan moves one position at a time: k
// numbers the accepted adverts, including the one under test, and n counts the rejected ones.
// Example: 4 adverts, lastSlotId 1, offset 0. Index 2 is rejected, so n becomes 1; index 3 passes,
// and r = (0 + 1 + 1 + 1) % 4 = 3.
char16_t XPR_Manager::GetSlotChar(int jsonFileId, int wantedSlotInt, int offset, AdvertList* customData) const {
    const AdvertList& data = customData ? *customData : advertData;
    const AdSlotData* slot = xpr::GetAdSlotData(data, jsonFileId, wantedSlotInt);
    if (!slot || slot->advert.empty()) return 0;
    const int64_t c = static_cast<int64_t>(slot->advert.size());
    const int64_t L = slot->lastSlotId;
    // C++ remainders keep the sign of the dividend, so c is added to land in 0..c-1; -1 with c = 4
    // gives 3.
    auto mod = [c](int64_t x) { return ((x % c) + c) % c; };
    int64_t n = 0;
    if (!customData && offset >= 0) {
        std::set<std::string> used;
        int64_t k = 0;
        bool scanning = true;
        while (scanning) {
            ++k;
            for (;;) {
                int64_t index = mod(std::llabs(k + n + L));
                const AdData* ad = xpr::GetAdDataByChar(data, jsonFileId, wantedSlotInt, static_cast<char16_t>(index + slotIdDecimalOffset));
                // An advert for a package already taken is passed over, so successive offsets show
                // different packages. Installed ones are turned down only while n <= c: once more
                // than a full round has been rejected, they are let in instead of leaving the slot
                // without an advert.
                bool rejected = !ad || ad->isSelf || !ad->isActive || used.count(ad->packageName) || (n <= c && ad->isInstalled);
                if (rejected) {
                    // The limit of 2 * c rejections ends the scan when too few adverts qualify.
                    // Because 2 * c vanishes in the modulo, r below then falls back to the plain
                    // position lastSlotId + 1 + offset, which may hold a self or inactive advert;
                    // DownloadAdTexture tests for both.
                    if (++n >= 2 * c) {
                        scanning = false;
                        break;
                    }
                    continue;
                }
                used.insert(ad->packageName);
                if (k > offset || n >= 2 * c) scanning = false;
                break;
            }
        }
    }
    // When the scan ends on an accepted advert, k equals offset + 1, so this rebuilds the index it
    // stopped at.
    int64_t r = mod(offset + n + L + 1);
    detail("WantedSlotCharId: " + std::to_string(r));
    // Gives 0 only when both tests fail. With offset 3, 2 distinct packages and r = 1, 2 >= 3 is
    // false and 1 - 3 + 1 = -1, so there is no letter; r = 2 would still pass.
    if (GetUniqueUsableAdCount(jsonFileId, wantedSlotInt) >= offset || r - offset + 1 >= 0)
        return static_cast<char16_t>(r + slotIdDecimalOffset);
    return 0;
}

AdData* XPR_Manager::GetAdData(int jsonFileId, int wantedSlotInt, int offset, AdvertList* customData) {
    char16_t letter = GetSlotChar(jsonFileId, wantedSlotInt, offset, customData);
    if (!letter) return nullptr;
    return xpr::GetAdDataByChar(customData ? *customData : advertData, jsonFileId, wantedSlotInt, letter);
}

const AdData* XPR_Manager::advertAt(int jsonFileId, int wantedSlotInt, int offset) const {
    char16_t letter = GetSlotChar(jsonFileId, wantedSlotInt, offset, nullptr);
    return letter ? xpr::GetAdDataByChar(advertData, jsonFileId, wantedSlotInt, letter) : nullptr;
}

int XPR_Manager::GetUniqueUsableAdCount(int jsonFileId, int wantedSlotInt) const {
    if (!xpr::DoesSlotFileIdExist(advertData, jsonFileId)) return 0;
    const auto& slots = advertData[static_cast<size_t>(jsonFileId)].slotInts;
    if (wantedSlotInt < 1 || static_cast<size_t>(wantedSlotInt) > slots.size()) return 0;
    // A set, so several adverts for one package count once: packages a, a, b give 2. Installed
    // packages count as usable here.
    std::set<std::string> packages;
    for (const AdData& ad : slots[static_cast<size_t>(wantedSlotInt) - 1].advert)
        if (!ad.isSelf && ad.isActive) packages.insert(ad.packageName);
    return static_cast<int>(packages.size());
}

int XPR_Manager::GetMaxAdOffset(int wantedSlotId) const {
    for (const AdOffsets& entry : maxOffsetAds)
        if (entry.slotid == wantedSlotId) return entry.maxPreloadedAdOffset;
    return 0;
}

// ---- pictures ----------------------------------------------------------------------------

std::string XPR_Manager::cachePath(const std::string& fileName) const {
    return (talon::PersistentDataPath() / ("XPR_" + fileName)).string();
}

talon::Routine XPR_Manager::DownloadAdTexture(int jsonFileId, int wantedSlotInt) {
    co_await talon::NextFrame{};
    int maxAdOffset = GetMaxAdOffset(wantedSlotInt);
    for (int i = 0; i <= maxAdOffset; ++i) {
        // Looked up afresh every frame: the feed run may have replaced the data meanwhile.
        const AdSlotData* slot = xpr::DoesSlotFileIdExist(advertData, jsonFileId) && wantedSlotInt >= 1 &&
                                         static_cast<size_t>(wantedSlotInt) <= advertData[static_cast<size_t>(jsonFileId)].slotInts.size()
                                     ? &advertData[static_cast<size_t>(jsonFileId)].slotInts[static_cast<size_t>(wantedSlotInt) - 1]
                                     : nullptr;
        if (!slot || i >= static_cast<int>(slot->advert.size())) break;
        char16_t slotChar = GetSlotChar(jsonFileId, wantedSlotInt, i, nullptr);
        AdData* ad = slotChar ? xpr::GetAdDataByChar(advertData, jsonFileId, wantedSlotInt, slotChar) : nullptr;
        if (ad) detail("(char: " + std::string(1, static_cast<char>(slotChar)) + ") Load tex for " + ad->adUrl + ", i was " + std::to_string(i));
        // isDownloading keeps overlapping runs, started by successive refreshes, from fetching the
        // same advert twice.
        if (ad && !ad->isDownloading) {
            // A picture that is already ready is loaded again when the feed brought a later update
            // time.
            if ((!ad->isTextureReady || ad->lastUpdated < ad->newUpdateTime) && !ad->isSelf && ad->isActive) {
                bool keepGoing = true;
                co_await loadAdvertPicture(jsonFileId, wantedSlotInt, slotChar, keepGoing);
                if (!keepGoing) co_return;
            } else {
                // Nothing to load, but the rotation may have just arrived at this advert, so views
                // are told to query again.
                OnXPRImageDownloaded.Fire();
            }
        }
        co_await talon::NextFrame{};
    }
}

// keepGoing refers to a variable in the awaiting caller's frame, which outlives this routine.
// Leaving it true lets the caller go on with the next offset.
talon::Routine XPR_Manager::loadAdvertPicture(int jsonFileId, int wantedSlotInt, char16_t slotChar, bool& keepGoing) {
    AdData* ad = xpr::GetAdDataByChar(advertData, jsonFileId, wantedSlotInt, slotChar);
    // fileName becomes part of a path on disk, so a name that fails the check is neither read nor
    // written.
    if (!ad || !xpr::IsSafeCacheFileName(ad->fileName)) {
        if (ad) reportError("Image download error! Unusable picture name");
        keepGoing = false;
        co_return;
    }
    const std::string path = cachePath(ad->fileName);
    ad->isDownloading = true;
    // Marks this version as taken, so the update-time test does not ask for it again.
    ad->lastUpdated = ad->newUpdateTime;

    if (ad->isTextureFileCached) {
        std::string bytes, error;
        if (std::filesystem::exists(path) && ReadFile(path, pictureLimits.maxBytes, bytes, error) &&
            readyPicture(jsonFileId, wantedSlotInt, slotChar, bytes))
            co_return;
        // A missing, unreadable or undecodable cache file: forget it and download the picture.
        reportError(std::filesystem::exists(path) ? "Failed to load cached file! " + (error.empty() ? "picture did not decode" : error)
                                                  : "Saved cached image was missing!");
        // Both flags are cleared before the new run starts: a run skips an advert marked as
        // downloading, and the cleared cache flag sends the next load to the network branch.
        ad->isTextureFileCached = false;
        ad->isDownloading = false;
        SaveXPRData(false);
        StartCoroutine(DownloadAdTexture(jsonFileId, wantedSlotInt));
        keepGoing = false;
        co_return;
    }

    const std::string imgUrl = ad->imgUrl;
    auto request = talon::Http::Get(xpr::ConvertToSecureProtocol(imgUrl), pictureLimits);
    co_await talon::WaitForRequest(request);
    keepGoing = false;  // every failure below ends the run with the advert left downloading
    if (!request->succeeded()) co_return reportError("Image download error! " + request->error());
    if (request->text().find("There was an error") != std::string::npos) co_return reportError("Image download error! Serverside system error!");
    if (request->text().empty()) co_return reportError("Image download error! Empty result!");
    std::string bytes = request->text();
    request.reset();
    // A feed run may have replaced advertData during the wait and left ad dangling, so it is
    // looked up again by its letter.
    ad = xpr::GetAdDataByChar(advertData, jsonFileId, wantedSlotInt, slotChar);
    if (!ad) co_return;
    // Only a picture that decodes is kept and written.
    talon::Image probe;
    if (!talon::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), probe, kMaxPictureSide))
        co_return reportError("Image download error! The picture did not decode");
    std::string writeError;
    if (!WriteFileAtomically(cachePath(ad->fileName), bytes, writeError)) co_return reportError("Failed to create cache file! " + writeError);
    // Set only after the write succeeded, so the saved data does not claim a cache file that was
    // never written.
    ad->isTextureFileCached = true;
    SaveXPRData(false);
    keepGoing = readyPicture(jsonFileId, wantedSlotInt, slotChar, bytes);
}

bool XPR_Manager::readyPicture(int jsonFileId, int wantedSlotInt, char16_t slotChar, const std::string& bytes) {
    AdData* ad = xpr::GetAdDataByChar(advertData, jsonFileId, wantedSlotInt, slotChar);
    talon::Image image;
    if (!ad || !talon::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, kMaxPictureSide)) return false;
    auto texture = std::make_shared<talon::Texture>(std::move(image), "XPR_" + ad->fileName);
    texture->wrapMode = talon::TextureWrap::Clamp;
    texture->filterMode = talon::TextureFilter::Bilinear;
    advertTextures.push_back(texture);
    // The id is the texture's index in the list: the third texture gets 2. Textures are only
    // appended here, so earlier ids keep their meaning.
    ad->adTextureId = static_cast<int>(advertTextures.size()) - 1;
    ad->isTextureReady = true;
    ad->isDownloading = false;
    // Fired after the flags are set, since views answer by calling IsAdReady.
    OnXPRImageDownloaded.Fire();
    return true;
}

// ---- queries for views -------------------------------------------------------------------

bool XPR_Manager::IsAdReady(int jsonFileId, int wantedSlotInt, int offset) {
    const AdData* ad = Instance ? Instance->advertAt(jsonFileId, wantedSlotInt, offset) : nullptr;
    return ad && ad->isTextureReady && ad->adTextureId >= 0 && static_cast<size_t>(ad->adTextureId) < Instance->advertTextures.size();
}

// Each query works the advert out anew, so texture, link and package name match only if the
// rotation does not move between the calls. SetupAdvert makes them in one go, without waiting a
// frame.
std::shared_ptr<talon::Texture> XPR_Manager::GetAdTexture(int jsonFileId, int wantedSlotInt, int offset) {
    if (!IsAdReady(jsonFileId, wantedSlotInt, offset)) return nullptr;
    return Instance->advertTextures[static_cast<size_t>(Instance->advertAt(jsonFileId, wantedSlotInt, offset)->adTextureId)];
}

std::string XPR_Manager::GetAdURL(int jsonFileId, int wantedSlotInt, int offset) {
    const AdData* ad = Instance ? Instance->advertAt(jsonFileId, wantedSlotInt, offset) : nullptr;
    return ad ? ad->adUrl : "";
}

std::string XPR_Manager::GetAdPackageName(int jsonFileId, int wantedSlotInt, int offset) {
    const AdData* ad = Instance ? Instance->advertAt(jsonFileId, wantedSlotInt, offset) : nullptr;
    return ad ? ad->packageName : "";
}

void XPR_Manager::OnImpression(const std::string& packageName, bool isBackscreen) {
    XPR_Manager* self = Instance.get();
    if (!self || !self->logAdImpressions || !GoogleAnalytics::Instance) return;
    GoogleAnalytics::Instance->XPRLogEvent("XPR Views", self->bundleId + " " + (isBackscreen ? "(backscreen)" : "(main)"), packageName, 0);
}

void XPR_Manager::OnClick(const std::string& packageName, bool isBackscreen) {
    XPR_Manager* self = Instance.get();
    if (!self || !self->logAdClicks || !GoogleAnalytics::Instance) return;
    GoogleAnalytics::Instance->XPRLogEvent("XPR Clicks", self->bundleId + " " + (isBackscreen ? "(backscreen)" : "(main)"), packageName, 0);
}

// ---- saving ------------------------------------------------------------------------------

std::string XPR_Manager::EncodeXPRData() const { return xpr::EncodeXPRData(advertData); }

std::optional<AdvertList> XPR_Manager::DecodeXPRData(const std::string& rawBase64Data) {
    std::string error;
    bool badBase64 = false;
    std::optional<AdvertList> decoded = xpr::DecodeXPRData(rawBase64Data, error, badBase64);
    if (!decoded) reportError((badBase64 ? "Corrupt XPR Data! " : "Decode Fail! ") + error);
    return decoded;
}

bool XPR_Manager::LoadXPRData() {
    std::string stored = PlayerPrefs::GetString("XPRAdvertData", "");
    if (stored.empty()) return false;
    std::optional<AdvertList> decoded = DecodeXPRData(stored);
    if (!decoded) return false;
    advertData = std::move(*decoded);
    return true;
}

// A plain request only sets the countdown and writes nothing, so a burst of changes ends in one
// write. A forced save sets it to -1, which cancels a pending write, and stores the data at once.
void XPR_Manager::SaveXPRData(bool forceSave) {
    if (!forceSave) {
        framesUntilXPRSave = kDeferredSaveFrames;
        return;
    }
    framesUntilXPRSave = -1;
    PlayerPrefs::SetString("XPRAdvertData", EncodeXPRData());
    PlayerPrefs::Save();
}

void XPR_Manager::Update() {
    // 0 and -1 both mean idle. A request repeated 10 updates later is written 25 updates after the
    // first: 10, then the full 15.
    if (framesUntilXPRSave > 0 && --framesUntilXPRSave == 0) SaveXPRData(true);
}

// Going to the background forces a save, as a mobile system may end a paused app without a quit
// call. The flag stops a quit that follows from saving twice; resuming clears it, so the next
// pause saves again.
void XPR_Manager::OnApplicationPause(bool paused) {
    if (!paused) {
        hasQuitForceSaveBeenCalled = false;
        return;
    }
    if (hasQuitForceSaveBeenCalled) return;
    SaveXPRData(true);
    hasQuitForceSaveBeenCalled = true;
}

void XPR_Manager::OnApplicationQuit() {
    if (hasQuitForceSaveBeenCalled) return;
    SaveXPRData(true);
    hasQuitForceSaveBeenCalled = true;
}

TALON_REGISTER(XPR_Manager, talon::TypeBuilder<XPR_Manager>("XPR_Manager")
                                .field("internalScriptVersion", &XPR_Manager::internalScriptVersion)
                                .field("platform", &XPR_Manager::platform)
                                .field("xprHost", &XPR_Manager::xprHost)
                                .field("slotIdDecimalOffset", &XPR_Manager::slotIdDecimalOffset)
                                .field("advancedLogging", &XPR_Manager::advancedLogging)
                                .field("logAdImpressions", &XPR_Manager::logAdImpressions)
                                .field("logAdClicks", &XPR_Manager::logAdClicks)
                                .field("blacklistedSlots", &XPR_Manager::blacklistedSlots));

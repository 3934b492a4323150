// The cross-promotion manager on the service object "XPRController": reads the cached feed,
// learns which of the maker's games are installed, downloads the feed files and their banner
// pictures over HTTPS (once per run, in routines on the main thread), keeps the pictures as
// files in the data directory, moves each slot's rotation on every refresh and answers the
// banner views. Views and screens reach it through the shared operations below.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Http.h"
#include "game/services/XPR_Data.h"
#include "game/services/XprEvent.h"

namespace talon {
class Texture;
}

// The host the feed comes from unless the run names another (--xpr-host, tests): set when the
// game is configured (KESTREL_XPR_HOST, given to XPR_Manager.cpp alone). Without one the manager
// shows what it has cached and downloads nothing.
extern const char* const kDefaultXPRHost;
// The cross-promotion analytics property the facade must carry.
inline constexpr const char* kExpectedXPRPropertyID = "KR-XPR-0001";

class XPR_Manager : public talon::Component {
public:
    enum Platform { Standard = 0, TV = 1 };

    std::string bundleId;
    std::string appVersion = "1.0";
    int internalScriptVersion = 24;
    int platform = Standard;
    std::string xprHost;                  // empty: HostOverride, else kDefaultXPRHost
    std::vector<std::string> jsonUrls;    // filled at creation; index = jsonFileId
    int slotIdDecimalOffset = 97;
    std::vector<std::string> installedApps;
    bool advancedLogging = false;
    std::vector<AdOffsets> maxOffsetAds = {{1, 3}, {2, 0}};
    bool logAdImpressions = true;
    bool logAdClicks = true;
    std::vector<int> blacklistedSlots;
    int framesUntilXPRSave = -1;
    bool hasQuitForceSaveBeenCalled = false;
    AdvertList advertData;
    std::vector<std::shared_ptr<talon::Texture>> advertTextures;
    // Bounds of every download (feed and pictures).
    talon::HttpLimits feedLimits{20, 10, 10, 1u << 20};
    talon::HttpLimits pictureLimits{30, 10, 10, 4u << 20};

    static inline talon::Ref<XPR_Manager> Instance;
    static inline XprEvent OnXPRImageDownloaded;
    static inline XprEvent OnForceChangeWanted;
    // A host named for the whole run (the command line); empty: none.
    static inline std::string HostOverride;

    // Shared operations, answered by Instance (nothing happens and nothing is ready without one).
    static void RefreshBanners(int jsonFileId, int wantedSlotInt, bool forceChangeActive = false, AdvertList* customData = nullptr);
    static bool IsAdReady(int jsonFileId, int wantedSlotInt, int offset);
    static std::shared_ptr<talon::Texture> GetAdTexture(int jsonFileId, int wantedSlotInt, int offset);
    static std::string GetAdURL(int jsonFileId, int wantedSlotInt, int offset);
    static std::string GetAdPackageName(int jsonFileId, int wantedSlotInt, int offset);
    static void OnImpression(const std::string& packageName, bool isBackscreen);
    static void OnClick(const std::string& packageName, bool isBackscreen);

    // Own operations.
    void RefreshActiveAdSlots();
    void RefreshActiveAdSlots(int jsonFileId, AdvertList* customData);
    void RandomizeAdSlots(int jsonFileId, AdvertList* customData);
    void IncSlotChar(int jsonFileId, int wantedSlotInt, AdvertList* customData);
    char16_t GetSlotChar(int jsonFileId, int wantedSlotInt, int offset, AdvertList* customData) const;
    AdData* GetAdData(int jsonFileId, int wantedSlotInt, int offset, AdvertList* customData);
    int GetUniqueUsableAdCount(int jsonFileId, int wantedSlotInt) const;
    int GetMaxAdOffset(int wantedSlotId) const;
    void SaveXPRData(bool forceSave);
    bool LoadXPRData();
    std::string EncodeXPRData() const;
    // Decodes cached text, reporting a failure; none when it does not decode.
    std::optional<AdvertList> DecodeXPRData(const std::string& rawBase64Data);

    talon::Routine DownloadXPRData(bool cachedDataLoaded);
    talon::Routine DownloadAdTexture(int jsonFileId, int wantedSlotInt);

    // True once the feed run of this program start has ended (done or failed).
    bool feedRunEnded() const { return feedRunEnded_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void reportError(const std::string& text);
    void detail(const std::string& text) const;
    void runInstalledPackageFilter();
    // Loads one advert's picture; false ends the picture run.
    talon::Routine loadAdvertPicture(int jsonFileId, int wantedSlotInt, char16_t slotChar, bool& keepGoing);
    bool readyPicture(int jsonFileId, int wantedSlotInt, char16_t slotChar, const std::string& bytes);
    std::string cachePath(const std::string& fileName) const;
    const AdData* advertAt(int jsonFileId, int wantedSlotInt, int offset) const;

    bool feedRunEnded_ = false;
};

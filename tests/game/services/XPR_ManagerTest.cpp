// The cross-promotion manager against a loopback HTTPS server: the feed and its pictures
// downloaded and cached, a restart with the server down, stalls, cut-off and bad bodies,
// rotation, impressions and clicks, and the saving rules.
#include <gtest/gtest.h>

#include "engine/platform/Base64.h"
#include "engine/platform/LinkOpener.h"
#include "game/services/XPR_Cache.h"
#include "game/services/XPR_Feed.h"
#include "tests/game/services/XprWorld.h"

using talon::PlayerPrefs;
using xpr_test::Advert;
using xpr_test::XprWorld;

namespace {

const talon::Color32 kRed{220, 30, 30, 255}, kGreen{30, 200, 40, 255}, kBlue{30, 40, 220, 255}, kGrey{120, 120, 120, 255};

// Fixture for the manager, built on the shared world with its loopback server. A test serves a
// feed, launches the manager, runs frames until the work settles, and often restarts to see what
// the cache alone provides. Each test has to call ServeThreeGames() or set up its own feed when it
// needs one.
class XprManagerTest : public XprWorld {
protected:
    // Three games share slot 1 and the truck game also fills slot 2 with a second picture. One
    // picture is a .jpg, so the tests see more than one cache extension.
    void ServeThreeGames() {
        ServeFeed(Advert("1a", "com.brindle.truck", "truck.png") + "," + Advert("1b", "com.brindle.boat", "boat.png") + "," +
                  Advert("1c", "com.brindle.plane", "plane.jpg") + "," + Advert("2a", "com.brindle.truck", "wide.png"));
        ServePicture("truck.png", kRed);
        ServePicture("boat.png", kGreen);
        ServePicture("plane.jpg", kBlue);
        ServePicture("wide.png", kGrey);
    }
    // Gives "-" for an offset that is not ready, so a missing picture shows up in the comparison.
    // The starting advert is random, so callers sort the list before comparing it.
    std::vector<std::string> ShownPackages(int slot, int offsets) {
        std::vector<std::string> packages;
        for (int offset = 0; offset < offsets; ++offset)
            packages.push_back(XPR_Manager::IsAdReady(0, slot, offset) ? XPR_Manager::GetAdPackageName(0, slot, offset) : "-");
        return packages;
    }
};

}  // namespace

TEST_F(XprManagerTest, DownloadsCachesAndShowsAfterARestartWithTheServerDown) {
    ServeThreeGames();
    Launch();
    ASSERT_TRUE(RunToSettled());
    // The front entry is read just when the check fails, that is, when the list has at least one
    // entry.
    EXPECT_TRUE(XprErrors().empty()) << XprErrors().front();
    ASSERT_EQ(manager->advertData.size(), 1u);
    EXPECT_EQ(manager->advertData[0].slotInts.size(), 2u);
    // Slot 1 keeps four offsets loaded: all three games are ready, each a different one.
    std::vector<std::string> shown = ShownPackages(1, 3);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"com.brindle.boat", "com.brindle.plane", "com.brindle.truck"}));
    EXPECT_TRUE(XPR_Manager::IsAdReady(0, 2, 0));
    for (const char* name : {"1a.png", "1b.png", "1c.jpg", "2a.png"}) {
        EXPECT_TRUE(std::filesystem::exists(CacheFile(name))) << name;
        // A leftover .tmp file would mean that a download was not carried through to its final
        // name.
        EXPECT_FALSE(std::filesystem::exists(CacheFile(std::string(name) + ".tmp"))) << name;
    }
    auto picture = XPR_Manager::GetAdTexture(0, 2, 0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 8);
    EXPECT_EQ(XPR_Manager::GetAdURL(0, 2, 0), "https://store.example/details?id=com.brindle.truck&hl=en");
    EXPECT_FALSE(PlayerPrefs::GetString("XPRAdvertData").empty()) << "the deferred save has run";
    // Remembered before the restart, so the last check can show that the cached picture was used
    // without asking for it again.
    int pictureHits = server.Hits("/uploads/adverts/truck.png");

    server.Stop();
    Restart();
    Frames(3);  // the cached pictures load at once, before the feed run fails
    EXPECT_EQ(ShownPackages(1, 1).front() != "-", true);
    ASSERT_TRUE(RunToSettled());
    shown = ShownPackages(1, 3);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"com.brindle.boat", "com.brindle.plane", "com.brindle.truck"}));
    ASSERT_FALSE(XprErrors().empty());
    // rfind with position 0 matches at the start of the text alone, so this tests the prefix and
    // leaves the detail behind it free.
    EXPECT_EQ(XprErrors().front().rfind("JSON download error! ", 0), 0u) << XprErrors().front();
    EXPECT_EQ(manager->advertData[0].slotInts.size(), 2u);
    EXPECT_EQ(server.Hits("/uploads/adverts/truck.png"), pictureHits);
}

TEST_F(XprManagerTest, ASecondStartWithTheSameFeedReloadsFromTheCacheOnly) {
    ServeThreeGames();
    Launch();
    ASSERT_TRUE(RunToSettled());
    Restart();
    ASSERT_TRUE(RunToSettled());
    EXPECT_TRUE(XprErrors().empty());
    // One picture download over two starts, but two feed downloads: the feed is asked for at each
    // start, and its unchanged update times keep the pictures from being fetched again.
    EXPECT_EQ(server.Hits("/uploads/adverts/boat.png"), 1);
    EXPECT_EQ(server.Hits("/ad/1.json"), 2);
    EXPECT_TRUE(XprErrors().empty()) << ::testing::PrintToString(XprErrors());
}

TEST_F(XprManagerTest, BrokenServersLeaveTheCacheAsItWas) {
    ServeThreeGames();
    Launch();
    ASSERT_TRUE(RunToSettled());
    // What the cache holds, less the rotation positions that every start moves on.
    auto cachedAdverts = [] {
        std::string error;
        bool badBase64 = false;
        auto data = xpr::DecodeXPRData(PlayerPrefs::GetString("XPRAdvertData"), error, badBase64);
        // A cache that cannot be decoded becomes an empty list. The assertion on the first copy
        // rules that out, so a later decode failure shows as a difference and not as a match.
        if (!data) return AdvertList{};
        for (auto& file : *data)
            for (auto& slot : file.slotInts) slot.lastSlotId = 0;
        return *data;
    };
    const AdvertList cached = cachedAdverts();
    ASSERT_FALSE(cached.empty());
    // breakIt changes what the server answers for the feed, and error is the beginning of the
    // first message expected from the manager.
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* error;
    };
    // The cases follow the feed through its stages: the transfer, the body's text, its JSON, the
    // entries in it, and finally the order of slots and letters. Each stage has its own message,
    // so a case also shows where the run stopped.
    const Case cases[] = {
        {"stall", [&] { server.Stall("/ad/1.json"); }, "JSON download error! "},
        {"cut short", [&] { server.CutShort("/ad/1.json", std::string(3000, '{')); }, "JSON download error! "},
        {"server error", [&] { server.Status("/ad/1.json", 500, "There was an error"); }, "JSON download error! "},
        {"error text", [&] { server.Serve("/ad/1.json", "There was an error in the database"); }, "JSON download error! Serverside system error!"},
        {"empty", [&] { server.Serve("/ad/1.json", ""); }, "JSON download error! Empty JSON!"},
        {"not json", [&] { server.Serve("/ad/1.json", "<html>"); }, "JSON data invalid!"},
        {"null", [&] { server.Serve("/ad/1.json", "null"); }, "Temp advert data was null!"},
        {"no slots", [&] { ServeFeed(""); }, "Temp advert data has no slots!"},
        {"bad slot id", [&] { ServeFeed(Advert("1ab", "p", "x.png")); }, "Failed to parse slot char from '1ab'"},
        {"letter gap", [&] { ServeFeed(Advert("1a", "p", "x.png") + "," + Advert("1c", "q", "y.png")); }, "JSON data invalid! "},
        {"slot gap", [&] { ServeFeed(Advert("2a", "p", "x.png")); }, "JSON data invalid! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is changed before the restart because the feed is fetched on start. The cases
        // share one cache, which works since each of them has to leave it as it was.
        c.breakIt();
        Restart();
        ASSERT_TRUE(RunToSettled());
        ASSERT_FALSE(XprErrors().empty());
        EXPECT_EQ(XprErrors().front().rfind(c.error, 0), 0u) << XprErrors().front();
        // The feed in memory is checked as well as the stored one: a half-read replacement must
        // not take the place of the two slots loaded from the cache.
        EXPECT_EQ(manager->advertData[0].slotInts.size(), 2u);
        EXPECT_TRUE(XPR_Manager::IsAdReady(0, 1, 0));
        EXPECT_TRUE(cachedAdverts() == cached);
    }
}

TEST_F(XprManagerTest, BadPicturesAreErrorsNotReadyPictures) {
    // One slot each, so that every picture run meets one kind of failure.
    ServeFeed(Advert("1a", "com.brindle.cut", "cut.png") + "," + Advert("2a", "com.brindle.junk", "junk.png") + "," +
              Advert("3a", "com.brindle.slow", "slow.png") + "," + Advert("4a", "com.brindle.good", "good.png"));
    // In turn: a picture whose transfer ends early, a complete body that is no picture, and a
    // server that stops answering. The fourth picture is good and shows that the failures do not
    // hold up the others.
    server.CutShort("/uploads/adverts/cut.png", xpr_test::PngBytes(kRed));
    server.Serve("/uploads/adverts/junk.png", "this is not a picture");
    server.Stall("/uploads/adverts/slow.png");
    ServePicture("good.png", kGreen);
    Launch();
    ASSERT_TRUE(RunToSettled());
    EXPECT_TRUE(std::filesystem::exists(CacheFile("4a.png")));
    // Neither the final nor the temporary file may remain, or a later start could take a broken
    // picture for a cached one.
    for (const char* name : {"1a.png", "2a.png", "3a.png", "1a.png.tmp", "2a.png.tmp", "3a.png.tmp"})
        EXPECT_FALSE(std::filesystem::exists(CacheFile(name))) << name;
    EXPECT_EQ((std::vector<bool>{XPR_Manager::IsAdReady(0, 1, 0), XPR_Manager::IsAdReady(0, 2, 0), XPR_Manager::IsAdReady(0, 3, 0),
                                 XPR_Manager::IsAdReady(0, 4, 0)}),
              (std::vector<bool>{false, false, false, true}));
    std::vector<std::string> errors = XprErrors();
    // Slots 1, 2 and 3 each give one error; the good picture in slot 4 gives none.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [](const std::string& e) { return e.rfind("Image download error! ", 0) == 0; }), 3)
        << ::testing::PrintToString(errors);
    // A failed picture is not asked for again in the same run.
    XPR_Manager::RefreshBanners(0, 2);
    Frames(10);
    // The one request is from the first attempt; the refresh above must not add another.
    EXPECT_EQ(server.Hits("/uploads/adverts/junk.png"), 1);
}

TEST_F(XprManagerTest, DamagedOrMissingCacheFilesAreDownloadedAgain) {
    ServeThreeGames();
    Launch();
    ASSERT_TRUE(RunToSettled());
    // Two kinds of damage in one run: a file that is gone and a file that is there but cannot be
    // read as a picture. Each has its own message below.
    std::filesystem::remove(CacheFile("1a.png"));
    { std::ofstream(CacheFile("1b.png"), std::ios::trunc) << "garbage"; }
    server.Stop();
    server.Start();
    // The pages are registered again after the server has been started anew, so that the repair
    // downloads find something to fetch.
    ServeThreeGames();
    Restart();
    ASSERT_TRUE(RunToSettled());
    std::vector<std::string> shown = ShownPackages(1, 3);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"com.brindle.boat", "com.brindle.plane", "com.brindle.truck"}));
    std::vector<std::string> errors = XprErrors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Saved cached image was missing!"), errors.end());
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) { return e.rfind("Failed to load cached file! ", 0) == 0; }));
    talon::Image reread;
    // Reading the file back shows that the garbage on disk was replaced, and not just the picture
    // in memory.
    EXPECT_TRUE(talon::LoadPng(CacheFile("1b.png").string(), reread));
}

TEST_F(XprManagerTest, ADamagedStoredFeedIsReportedAndNotUsed) {
    // '%' is not a Base64 character, so the stored text fails at the outer layer and gives the
    // "Corrupt" message.
    PlayerPrefs::SetString("XPRAdvertData", "%%%");
    Launch();
    Frames(2);
    ASSERT_FALSE(XprErrors().empty());
    EXPECT_EQ(XprErrors().front().rfind("Corrupt XPR Data! ", 0), 0u);
    // Starts a second run on the same data directory, this time with a text that is valid Base64
    // around contents that are no advert list. That gets past the outer layer and gives the other
    // message.
    fresh_game::Reset();
    PlayerPrefs::Open(dataDir);
    PlayerPrefs::SetString("XPRAdvertData", talon::Base64Encode("XPRC junk"));
    Launch();
    Frames(2);
    ASSERT_FALSE(XprErrors().empty());
    EXPECT_EQ(XprErrors().front().rfind("Decode Fail! ", 0), 0u);
    EXPECT_TRUE(manager->advertData.empty());
}

TEST_F(XprManagerTest, InstalledGamesAreCountedOncePerInstallAndShownLast) {
    // Set before Launch() because the list is read on start. The first two packages belong to the
    // two groups that are counted; com.other.y belongs to neither and must not appear in
    // installedApps.
    JarLoader::DesktopInstalledPackages = {"com.brindle.boat", "com.diviridivove.x", "com.other.y"};
    ServeThreeGames();
    Launch();
    ASSERT_TRUE(RunToSettled());
    EXPECT_EQ(manager->installedApps, (std::vector<std::string>{"com.brindle.boat", "com.diviridivove.x"}));
    std::vector<std::string> counts;
    for (const auto& hit : analytics->hits())
        if (hit.tracker == "xpr" && hit.kind == "event" && hit.category.rfind("Total ", 0) == 0) counts.push_back(hit.category + "=" + hit.action);
    // One matching package in each group gives a count of 1 each, sent as the action of its own
    // event.
    EXPECT_EQ(counts, (std::vector<std::string>{"Total GameBrindle games installed=1", "Total Quillon games installed=1"}));
    // Offsets 0 and 1 go to the two games not installed; the installed one comes only after.
    EXPECT_NE(XPR_Manager::GetAdPackageName(0, 1, 0), "com.brindle.boat");
    EXPECT_NE(XPR_Manager::GetAdPackageName(0, 1, 1), "com.brindle.boat");
    Restart();
    Frames(2);
    // After the restart no total may turn up, although the same packages are still installed.
    for (const auto& hit : analytics->hits()) EXPECT_NE(hit.category.rfind("Total ", 0), 0u);
}

TEST_F(XprManagerTest, ImpressionsAndClicksGoToTheCrossPromotionTracker) {
    Launch();
    // Set by hand so that the expected texts do not depend on the package the test runs under.
    manager->bundleId = "com.brindle.Kestrelrun";
    // The flag picks the place named after the bundle id: false gives "(main)" and true gives
    // "(backscreen)". The advertised package goes into the label.
    XPR_Manager::OnImpression("com.brindle.truck", false);
    XPR_Manager::OnClick("com.brindle.boat", true);
    // Switched off between the two impressions, so the third call leaves no event and two are
    // expected in all.
    manager->logAdImpressions = false;
    XPR_Manager::OnImpression("com.brindle.plane", false);
    std::vector<std::string> events;
    for (const auto& hit : analytics->hits())
        if (hit.tracker == "xpr" && hit.kind == "event") events.push_back(hit.category + "|" + hit.action + "|" + hit.label);
    EXPECT_EQ(events, (std::vector<std::string>{"XPR Views|com.brindle.Kestrelrun (main)|com.brindle.truck",
                                                "XPR Clicks|com.brindle.Kestrelrun (backscreen)|com.brindle.boat"}));
}

TEST_F(XprManagerTest, SavesCollapseAndPausesWriteOnce) {
    Launch();
    // One empty file record gives the manager something to save without a feed or a download.
    manager->advertData = {AdJsonFileData{}};
    manager->SaveXPRData(false);
    Frames(5);
    manager->SaveXPRData(false);  // a second request within 15 frames moves the one write on
    // 5 + 14 = 19 frames after the first request nothing is written yet, though a wait counted
    // from that request would have ended at 15. One frame more makes 15 from the second request,
    // and the write comes.
    Frames(14);
    EXPECT_FALSE(PlayerPrefs::HasKey("XPRAdvertData"));
    Frames(1);
    EXPECT_TRUE(PlayerPrefs::HasKey("XPRAdvertData"));
    // -1 means that no save is waiting; a count left at zero or above could lead to a second
    // write.
    EXPECT_EQ(manager->framesUntilXPRSave, -1);

    PlayerPrefs::DeleteKey("XPRAdvertData");
    // A pause writes at once and does not wait for the frame count, since a paused game may not
    // get another frame.
    talon::Engine::Get().ApplicationPause(true);
    EXPECT_TRUE(PlayerPrefs::HasKey("XPRAdvertData"));
    // The key is deleted before each step, so finding it afterwards proves a new write and not a
    // leftover.
    PlayerPrefs::DeleteKey("XPRAdvertData");
    talon::Engine::Get().ApplicationPause(true);
    EXPECT_FALSE(PlayerPrefs::HasKey("XPRAdvertData")) << "the second pause writes nothing";
    // Coming back from the pause allows saving again, so quitting writes once more.
    talon::Engine::Get().ApplicationPause(false);
    talon::Engine::Get().ApplicationQuit();
    EXPECT_TRUE(PlayerPrefs::HasKey("XPRAdvertData"));
}

TEST_F(XprManagerTest, ASecondManagerRemovesItself) {
    Launch();
    XPR_Manager* first = manager;
    XPR_Manager* second = talon::GameObject::Create("XPRController")->AddComponent<XPR_Manager>();
    // Gives the second manager a frame to remove itself; the instance must still be the first one,
    // with its feed and pictures.
    Frame();
    EXPECT_EQ(XPR_Manager::Instance.get(), first);
    (void)second;
}

TEST_F(XprManagerTest, TheFeedAddressFollowsHostAndPlatform) {
    auto* standard = talon::GameObject::Create("A")->AddComponent<XPR_Manager>();
    EXPECT_EQ(standard->jsonUrls, (std::vector<std::string>{server.Url("/ad/1.json")}));
    // Clears away the first manager, because a second one removes itself while another exists.
    talon::Engine::Get().Reset();
    // The host ends in a slash here, and the expected address still has a single slash before
    // "ad".
    XPR_Manager::HostOverride = "https://127.0.0.1:9/";
    talon::GameObject* holder = talon::GameObject::Create("B");
    holder->SetActive(false);
    auto* tv = holder->AddComponent<XPR_Manager>();
    // Set while the holder is inactive, because the addresses are built on activation. TV asks for
    // 6.json where the default platform asks for 1.json.
    tv->platform = XPR_Manager::TV;
    holder->SetActive(true);
    EXPECT_EQ(tv->jsonUrls, (std::vector<std::string>{"https://127.0.0.1:9/ad/6.json"}));
}

TEST_F(XprManagerTest, WithoutAFeedHostTheCacheIsShownAndNothingDownloaded) {
    ServeThreeGames();
    Launch();
    ASSERT_TRUE(RunToSettled());
    // The host is removed after a full first run, so the cache is filled and the second start has
    // no address to ask.
    XPR_Manager::HostOverride.clear();
    Restart();
    ASSERT_TRUE(RunToSettled());
    EXPECT_TRUE(manager->jsonUrls.empty());
    // The single hit is from the first start; the advert that is ready below therefore has to come
    // from the cache.
    EXPECT_EQ(server.Hits("/ad/1.json"), 1);
    EXPECT_TRUE(XPR_Manager::IsAdReady(0, 1, 0));
}

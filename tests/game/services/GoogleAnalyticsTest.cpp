// The analytics facade: the client identifier made once per install, hits kept in the local
// event log, nothing sent until the player allows it, then batches posted to the collector
// over HTTPS and dropped once delivered (kept while the collector is away).
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/core/StoredKeys.h"
#include "game/services/AnalyticsLog.h"
#include "tests/game/services/XprWorld.h"

using talon::PlayerPrefs;

namespace {

// Fixture that points the analytics facade at a loopback collector. StartFacade() creates the
// component, LogFile() reads what is still waiting on disk, and PostedHits() counts what reached
// the server, so a test can follow a hit from the log to its delivery.
class AnalyticsTest : public xpr_test::XprWorld {
protected:
    void SetUp() override {
        XprWorld::SetUp();
        server.Serve("/collect", "ok");
        // Set before any test calls StartFacade(), so the component finds the loopback address
        // from its first dispatch on.
        GoogleAnalytics::CollectorOverride = server.Url("/collect");
    }
    void TearDown() override {
        // The override is static and would otherwise carry this server's address into later tests.
        GoogleAnalytics::CollectorOverride.clear();
        XprWorld::TearDown();
    }
    void StartFacade() {
        talon::GameObject* go = talon::GameObject::Create("GoogleAnalytics");
        // Kept inactive while the component is added, so that DispatchPeriod is already 1 when
        // activation starts the component.
        go->SetActive(false);
        analytics = go->AddComponent<GoogleAnalytics>();
        analytics->DispatchPeriod = 1;
        go->SetActive(true);
        Frame();
    }
    // Reads one JSON object per line. A missing file gives an empty list just as an empty file
    // does, and a damaged line makes parse throw, which fails the test.
    std::vector<nlohmann::json> LogFile() const {
        std::vector<nlohmann::json> hits;
        std::ifstream in(dataDir / "analytics-events.jsonl");
        for (std::string line; std::getline(in, line);) hits.push_back(nlohmann::json::parse(line));
        return hits;
    }
    // Adds up the hits arrays of the bodies posted so far, because one post carries a whole batch;
    // the number of posts alone would not give the number of hits.
    int PostedHits() {
        int n = 0;
        for (const std::string& body : server.Posts("/collect")) n += static_cast<int>(nlohmann::json::parse(body)["hits"].size());
        return n;
    }
};

}  // namespace

TEST_F(AnalyticsTest, TheClientIdentifierIsMadeOncePerInstall) {
    StartFacade();
    const std::string id = PlayerPrefs::GetString(StoredKeys::DeviceID);
    // An assertion and not an expectation, because the next check reads id[0].
    ASSERT_GT(id.size(), 10u);
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[0])));
    EXPECT_EQ(analytics->clientID, id);
    // Plays a restart of the same install: the preferences are closed, the game state is reset,
    // and the same data directory is opened again. An identifier made afresh would differ from the
    // one saved in id.
    PlayerPrefs::Close();
    fresh_game::Reset();
    PlayerPrefs::Open(dataDir);
    StartFacade();
    EXPECT_EQ(analytics->clientID, id);
}

TEST_F(AnalyticsTest, HitsGoToTheEventLogWithTheirTrackerAndExactTexts) {
    StartFacade();
    analytics->LogEvent("Garage ", "Garage Visits 3", "", 0);
    analytics->XPRLogError("Saved cached image was missing!", false);
    std::vector<nlohmann::json> hits = LogFile();
    // Two calls give three hits, since starting the facade logs a screen of its own; the indices
    // below are shifted by one for that reason.
    ASSERT_EQ(hits.size(), 3u);  // the "Start" screen first
    EXPECT_EQ(hits[0]["t"], "screenview");
    EXPECT_EQ(hits[0]["cd"], "Start");
    EXPECT_EQ(hits[1]["tid"], analytics->PropertyID);
    EXPECT_EQ(hits[1]["ec"], "Garage ");
    EXPECT_EQ(hits[1]["el"], "") << "an empty label is sent empty";
    EXPECT_EQ(hits[1]["cid"], analytics->clientID);
    EXPECT_EQ(hits[2]["tid"], analytics->XPRPropertyID);
    EXPECT_EQ(hits[2]["t"], "exception");
    EXPECT_EQ(hits[2]["exf"], false);
}

TEST_F(AnalyticsTest, NothingLeavesUntilAllowedThenBatchesAreDeliveredAndDropped) {
    StartFacade();
    for (int i = 0; i < 30; ++i) analytics->LogEvent("OnClick", "More Games", "", 0);
    Frames(150);
    EXPECT_EQ(server.Posts("/collect").size(), 0u) << "sending is off by default";

    GoogleAnalytics::SetSendingEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return analytics->pendingHits() == 0; }));
    // 30 logged events and the "Start" screen make 31.
    EXPECT_EQ(PostedHits(), 31);
    // 31 hits are more than one batch holds, so at least two posts are needed.
    EXPECT_GE(server.Posts("/collect").size(), 2u) << "in batches of " << GoogleAnalytics::kBatchSize;
    EXPECT_TRUE(LogFile().empty());

    // With the collector answering 503 the new hit has to stay pending; once the page answers
    // normally again, the same hit goes out without being logged a second time.
    server.Status("/collect", 503);
    analytics->LogEvent("Rate", "Rate the game", "", 0);
    Frames(200);
    EXPECT_EQ(analytics->pendingHits(), 1u) << "kept while the collector is away";
    server.Serve("/collect", "ok");
    ASSERT_TRUE(RunUntil([&] { return analytics->pendingHits() == 0; }));
}

TEST(AnalyticsLogTest, KeepsTheNewestHitsAndSurvivesADamagedFile) {
    auto dir = xpr_test::MakeScratch();
    auto file = dir / "log.jsonl";
    { std::ofstream(file) << "{\"n\":-1}\nnot json\n[1]\n"; }
    AnalyticsLog log(file);
    // Of the three lines written, the first is an object and is kept; the second does not parse,
    // and the third is valid JSON but an array.
    EXPECT_EQ(log.size(), 1u);
    for (int i = 0; i < static_cast<int>(AnalyticsLog::kMaxHits) + 5; ++i) log.Append({{"n", i}});
    EXPECT_EQ(log.size(), AnalyticsLog::kMaxHits);
    // The log held n = -1 and then got kMaxHits + 5 more, which is six too many. The six oldest,
    // -1 and 0 to 4, are dropped, so the front is 5.
    EXPECT_EQ(log.Front(1)[0]["n"], 5);
    // A second log on the same file shows that the trimmed list was written to disk and not just
    // held in memory.
    AnalyticsLog reread(file);
    EXPECT_EQ(reread.size(), AnalyticsLog::kMaxHits);
    std::filesystem::remove_all(dir);
}

// The settings file under damage: unusable files, rows this version cannot read, another
// program holding the file, and the game being killed in the middle of a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>

#include "TestSupport.h"
#include "engine/platform/PlayerPrefs.h"

namespace talon {
namespace {

using testing_support::LogCapture;
using testing_support::ScratchDir;

namespace fs = std::filesystem;

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL on a database file outside PlayerPrefs, to build files it did not write.
void runSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PrefsFileTest : public ::testing::Test {
public:
    void TearDown() override { PlayerPrefs::CloseWithoutSaving(); }
    fs::path file() const { return dir.path() / "prefs.sqlite"; }

    // A genuine store big enough to span several pages, so that cutting it loses tables.
    void writeValidStore() {
        PlayerPrefs::Open(dir.path());
        for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
        PlayerPrefs::Close();
    }

    ScratchDir dir;
};

struct DamageCase {
    const char* name;
    void (*damage)(PrefsFileTest& test);
    const char* strayCompanion;  // an SQLite side file found next to the damaged one
};

const DamageCase kDamageCases[] = {
    {"garbage bytes", [](PrefsFileTest& t) { writeBytes(t.file(), std::string(4096, '\x5a')); }, nullptr},
    {"garbage with a journal", [](PrefsFileTest& t) { writeBytes(t.file(), std::string(4096, 'j')); }, "-journal"},
    {"garbage with a log", [](PrefsFileTest& t) { writeBytes(t.file(), std::string(4096, 'w')); }, "-wal"},
    {"empty file", [](PrefsFileTest& t) { writeBytes(t.file(), ""); }, nullptr},
    {"other tables", [](PrefsFileTest& t) { runSql(t.file(), "CREATE TABLE settings(name, val);"); }, nullptr},
    {"prefs table of another layout",
     [](PrefsFileTest& t) { runSql(t.file(), "CREATE TABLE prefs(key TEXT, data BLOB);"); }, nullptr},
    {"truncated to half",
     [](PrefsFileTest& t) {
         t.writeValidStore();
         fs::resize_file(t.file(), fs::file_size(t.file()) / 2);
     },
     nullptr},
    {"truncated inside the header",
     [](PrefsFileTest& t) {
         t.writeValidStore();
         fs::resize_file(t.file(), 60);
     },
     nullptr},
    {"a directory in its place", [](PrefsFileTest& t) { fs::create_directory(t.file()); }, "-journal"},
};

TEST_F(PrefsFileTest, UnusableFileIsMovedAsideAndTheStoreStartsFresh) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        c.damage(*this);
        const std::string companion = c.strayCompanion ? c.strayCompanion : "";
        if (!companion.empty()) writeBytes(dir.path() / ("prefs.sqlite" + companion), "stray");
        const bool wasRegularFile = fs::is_regular_file(file());
        const std::string original = wasRegularFile ? readBytes(file()) : "";

        LogCapture log;
        PlayerPrefs::Open(dir.path());
        EXPECT_TRUE(PlayerPrefs::All().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("moved aside"), std::string::npos) << log.lines()[0];

        EXPECT_FALSE(fs::exists(file()));
        const fs::path aside = dir.path() / "prefs.sqlite.corrupt-1";
        ASSERT_TRUE(fs::exists(aside));
        if (wasRegularFile) {
            EXPECT_EQ(readBytes(aside), original) << "the damaged file is kept as it was";
        }
        if (!companion.empty()) {
            // A side file left behind would be replayed onto the fresh store.
            EXPECT_FALSE(fs::exists(dir.path() / ("prefs.sqlite" + companion)));
            // SQLite drops side files of a file it could read but not use; one it never got to
            // open keeps its side files, and they must travel with it.
            if (!wasRegularFile) {
                EXPECT_EQ(readBytes(dir.path() / ("prefs.sqlite.corrupt-1" + companion)), "stray");
            }
        }

        // The fresh store is a working one.
        PlayerPrefs::SetInt("stars", 7);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Open(dir.path());
        EXPECT_EQ(PlayerPrefs::GetInt("stars"), 7);
        EXPECT_EQ(log.lines().size(), 1u);
        PlayerPrefs::CloseWithoutSaving();
    }
}

TEST_F(PrefsFileTest, AnEarlierMovedAsideFileIsNotOverwritten) {
    LogCapture log;
    writeBytes(file(), "first damage");
    PlayerPrefs::Open(dir.path());
    PlayerPrefs::CloseWithoutSaving();
    writeBytes(file(), "second damage");
    PlayerPrefs::Open(dir.path());
    EXPECT_EQ(readBytes(dir.path() / "prefs.sqlite.corrupt-1"), "first damage");
    EXPECT_EQ(readBytes(dir.path() / "prefs.sqlite.corrupt-2"), "second damage");
}

TEST_F(PrefsFileTest, UnreadableRowsAreSkippedAndTheRestKept) {
    const std::string huge((16 << 20) + 1, 'h');
    // Without the NOT NULL of this version's layout, as an older or hand-made file may be.
    runSql(file(),
           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value);"
           "INSERT INTO prefs VALUES('goodInt', 0, 12), ('goodFloat', 1, 0.5), ('goodText', 2, 'hi'),"
           " ('nanFloat', 1, NULL), ('wholeFloat', 1, 3),"
           " ('kindTooLarge', 7, 1), ('kindNegative', -1, 1), ('kindText', 'int', 1), ('kindNull', NULL, 1),"
           " (NULL, 0, 1), (x'6b', 0, 1),"
           " ('intAsText', 0, '12'), ('intTooWide', 0, 1099511627776), ('intNull', 0, NULL),"
           " ('intReal', 0, 1.5), ('floatTooWide', 1, 1e300),"
           " ('textAsInt', 2, 5), ('textNull', 2, NULL), ('textBlob', 2, x'00ff'),"
           " ('huge', 2, '" + huge + "');");

    LogCapture log;
    PlayerPrefs::Open(dir.path());
    std::vector<std::string> keys;
    for (const PrefEntry& entry : PlayerPrefs::All()) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"goodFloat", "goodInt", "goodText", "nanFloat", "wholeFloat"}));
    EXPECT_EQ(PlayerPrefs::GetInt("goodInt"), 12);
    EXPECT_EQ(PlayerPrefs::GetFloat("goodFloat"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("goodText"), "hi");
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nanFloat")));
    EXPECT_EQ(PlayerPrefs::GetFloat("wholeFloat"), 3.0f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("skipped 15"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(fs::exists(file())) << "a file with some bad rows is still this store's file";

    // Saving writes back only what could be read.
    PlayerPrefs::SetInt("goodInt", 13);
    ASSERT_TRUE(PlayerPrefs::Save());
    log.clear();
    PlayerPrefs::Open(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("goodInt"), 13);
    EXPECT_EQ(PlayerPrefs::All().size(), 5u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsFileTest, FileHeldByAnotherProgramIsLeftAlone) {
    PlayerPrefs::Open(dir.path());
    PlayerPrefs::SetInt("stars", 9);
    PlayerPrefs::Close();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    PlayerPrefs::Open(dir.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("stars"));
    PlayerPrefs::SetInt("stars", 1);
    EXPECT_FALSE(PlayerPrefs::Save()) << "saving now would overwrite the other program's store";
    EXPECT_EQ(log.lines().size(), 2u);
    PlayerPrefs::CloseWithoutSaving();

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"prefs.sqlite"});
    PlayerPrefs::Open(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 9);
}

// The game killed at a random moment while saving in a loop: every key must hold the value
// of one and the same save, and the file must never look damaged.
constexpr int kCounterKeys = 20;

[[noreturn]] void saveCountersUntilKilled(const fs::path& dir) {
    PlayerPrefs::Open(dir);
    int n = PlayerPrefs::GetInt("k0");
    for (;;) {
        ++n;
        for (int i = 0; i < kCounterKeys; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), n);
        PlayerPrefs::SetFloat("f", float(n));
        PlayerPrefs::SetString("s", std::to_string(n));
        if (!PlayerPrefs::Save()) _exit(2);
    }
}

// The counter value shared by every key, 0 when the store is empty; -1 when they disagree.
int sharedCounter() {
    const std::vector<PrefEntry> all = PlayerPrefs::All();
    if (all.empty()) return 0;
    if (all.size() != kCounterKeys + 2) return -1;
    const int n = PlayerPrefs::GetInt("k0", -1);
    for (int i = 0; i < kCounterKeys; ++i) {
        if (PlayerPrefs::GetInt("k" + std::to_string(i), -1) != n) return -1;
    }
    if (PlayerPrefs::GetFloat("f", -1.0f) != float(n) || PlayerPrefs::GetString("s") != std::to_string(n)) return -1;
    return n;
}

TEST_F(PrefsFileTest, KilledDuringSavesLeavesOneCompleteState) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMs(1, 30);
    LogCapture log;
    int lastSeen = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        PlayerPrefs::CloseWithoutSaving();  // the child must not inherit an open database
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveCountersUntilKilled(dir.path());
        usleep(useconds_t(delayMs(random)) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;

        PlayerPrefs::Open(dir.path());
        const int n = sharedCounter();
        ASSERT_NE(n, -1) << "the keys hold values of different saves";
        ASSERT_GE(n, lastSeen) << "a completed save was lost";
        lastSeen = n;
    }
    EXPECT_GT(lastSeen, 0) << "no save ever completed; the test proved nothing";
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    for (const std::string& name : filesIn(dir.path())) {
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace talon

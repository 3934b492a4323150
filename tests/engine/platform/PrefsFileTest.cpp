// The settings file under damage: unusable files, rows this version cannot read, another
// program holding the file, and the game being killed in the middle of a save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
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

int rowCount(const fs::path& path) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return count;
}

TEST_F(PrefsFileTest, UnreadableRowsAreSkippedAndKeptAsTheyAre) {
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

    // Saving changes what the game changed and leaves the rows it could not read alone, even
    // after deleting everything it knows of: a later version may still read them.
    PlayerPrefs::SetInt("goodInt", 13);
    PlayerPrefs::DeleteKey("goodText");
    PlayerPrefs::SetInt("newKey", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(rowCount(file()), 20);
    log.clear();
    PlayerPrefs::Open(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("goodInt"), 13);
    EXPECT_FALSE(PlayerPrefs::HasKey("goodText"));
    EXPECT_EQ(PlayerPrefs::All().size(), 5u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("skipped 15"), std::string::npos) << log.lines()[0];

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(rowCount(file()), 15);
}

// A child process that holds the settings file in an exclusive transaction until told to let
// go (through a pipe), as another program reading or backing up the file might.
class FileHolder {
public:
    explicit FileHolder(const fs::path& file) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) ADD_FAILURE() << "pipe";
        child_ = fork();
        if (child_ == 0) {
            sqlite3* db = nullptr;
            char byte = 0;
            if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
                sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
                _exit(2);
            if (write(ready[1], "r", 1) != 1 || read(release[0], &byte, 1) != 1) _exit(3);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char byte = 0;
        held_ = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~FileHolder() { Release(); }
    bool held() const { return held_; }
    void Release() {
        if (child_ <= 0) return;
        if (write(release_, "g", 1) != 1) kill(child_, SIGKILL);
        close(release_);
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// Sets or clears the immutable attribute, which keeps even root from writing (tests may run as
// root, for whom permission bits mean nothing). False where the file system has no such thing.
bool setImmutable(const fs::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// A good store the game may not write: read-only to us.
bool makeReadOnly(const fs::path& path) {
    if (geteuid() != 0) return ::chmod(path.c_str(), 0444) == 0;
    return setImmutable(path, true);
}

void undoReadOnly(const fs::path& path) {
    if (geteuid() == 0) setImmutable(path, false);
    ::chmod(path.c_str(), 0644);
}

TEST_F(PrefsFileTest, GoodFileThatCannotBeWrittenIsLeftAloneAndTheRunDoesNotSave) {
    struct Case {
        const char* name;
        bool readable;  // the settings still show this run
    };
    const Case cases[] = {{"read-only file", true}, {"held by another program", false}, {"unreadable file", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::CloseWithoutSaving();
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        PlayerPrefs::Open(dir.path());
        PlayerPrefs::SetInt("stars", 9);
        PlayerPrefs::Close();
        const std::string original = readBytes(file());

        std::unique_ptr<FileHolder> holder;
        const std::string name = c.name;
        if (name == "read-only file" && !makeReadOnly(file())) {
            std::printf("skipped \"%s\": no way to make a file read-only here\n", c.name);
            continue;
        }
        if (name == "unreadable file") {
            if (geteuid() == 0) {
                std::printf("skipped \"%s\": root reads every file\n", c.name);
                continue;
            }
            ::chmod(file().c_str(), 0);
        }
        if (name == "held by another program") {
            holder = std::make_unique<FileHolder>(file());
            ASSERT_TRUE(holder->held());
        }

        LogCapture log;
        EXPECT_EQ(PlayerPrefs::Open(dir.path()), StoreAccess::NotSaving);
        EXPECT_EQ(PlayerPrefs::GetInt("stars"), c.readable ? 9 : 0);
        PlayerPrefs::SetInt("stars", 1);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_FALSE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        ASSERT_EQ(log.lines().size(), 2u) << "said once when opening, once when not saving";
        EXPECT_NE(log.lines()[0].find("playing without saving"), std::string::npos) << log.lines()[0];

        if (holder) holder->Release();
        undoReadOnly(file());
        EXPECT_EQ(readBytes(file()), original) << "the file is left as it was";
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"kestrel.lock", "prefs.sqlite"}));
        EXPECT_EQ(PlayerPrefs::Open(dir.path()), StoreAccess::Saving);
        EXPECT_EQ(PlayerPrefs::GetInt("stars"), 9);
    }
}

TEST_F(PrefsFileTest, SomethingElseInThePlaceOfTheFileIsLeftAlone) {
    fs::create_directory(file());
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::Open(dir.path()), StoreAccess::NotSaving);
    PlayerPrefs::SetInt("stars", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"kestrel.lock", "prefs.sqlite"}));
}

// A second copy of the game on the same data folder must neither read a store the first one is
// changing nor replace the first one's progress with its own when it saves.
TEST_F(PrefsFileTest, ASecondCopyOnTheSameFolderNeitherReadsNorSaves) {
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        char byte = 0;
        PlayerPrefs::Open(dir.path());
        PlayerPrefs::SetInt("stars", 5);
        if (!PlayerPrefs::Save() || write(ready[1], "r", 1) != 1 || read(release[0], &byte, 1) != 1) _exit(2);
        PlayerPrefs::SetInt("stars", 6);
        PlayerPrefs::Close();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    LogCapture log;
    EXPECT_EQ(PlayerPrefs::Open(dir.path()), StoreAccess::InUse);
    EXPECT_FALSE(PlayerPrefs::HasKey("stars"));
    PlayerPrefs::SetInt("stars", 1);
    PlayerPrefs::SetInt("mission_3", 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].find("another copy of the game"), std::string::npos) << log.lines()[0];

    ASSERT_EQ(write(release[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // Once the first copy is gone the folder is free again, with the first copy's progress.
    EXPECT_EQ(PlayerPrefs::Open(dir.path()), StoreAccess::Saving);
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 6);
    EXPECT_FALSE(PlayerPrefs::HasKey("mission_3"));
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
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

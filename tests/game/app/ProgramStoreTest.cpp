// The program and the player's store: a second copy on the same data folder is refused, and a
// scenario run without --data-dir plays on a store of its own. Real processes on real files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const std::string kKestrel = std::string(kestrel_test::BinaryDir()) + "/kestrel";

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

Outcome RunProgram(const std::string& command) {
    Outcome outcome;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) outcome.output.append(buffer.data(), n);
        const int status = pclose(pipe);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return outcome;
}

fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::path(kestrel_test::BinaryDir()) / "program-store-test" / (name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// True once some process holds the folder's lock (we could not take it ourselves).
bool LockedByAnother(const fs::path& dir) {
    const int fd = ::open((dir / "kestrel.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

void WriteStars(const fs::path& dir, int stars) {
    talon::PlayerPrefs::Open(dir);
    talon::PlayerPrefs::SetInt("stars", stars);
    talon::PlayerPrefs::SetInt("mission_3", 2);
    talon::PlayerPrefs::Close();
}

TEST(ProgramStore, ASecondCopyOnTheSameDataFolderIsRefused) {
    const fs::path dir = FreshFolder("second-copy");
    WriteStars(dir, 7);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        execl(kKestrel.c_str(), kKestrel.c_str(), "--headless", "--seconds", "100000", "--data-dir", dir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!LockedByAnother(dir) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(LockedByAnother(dir)) << "the first copy never held its data folder";

    const Outcome second = RunProgram(kKestrel + " --headless --frames 1 --data-dir " + dir.string());
    kill(first, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("another copy of the game is running"), std::string::npos) << second.output;
    // The first copy's store came through whole, and the folder is free again.
    EXPECT_EQ(talon::PlayerPrefs::Open(dir), talon::StoreAccess::Saving);
    EXPECT_EQ(talon::PlayerPrefs::GetInt("stars"), 7);
    EXPECT_EQ(talon::PlayerPrefs::GetInt("mission_3"), 2);
    talon::PlayerPrefs::CloseWithoutSaving();
    fs::remove_all(dir);
}

TEST(ProgramStore, AScenarioWithoutADataFolderLeavesThePlayersStoreAlone) {
    const fs::path xdg = FreshFolder("xdg");
    const fs::path playersStore = xdg / "kestrelrun";
    WriteStars(playersStore, 7);
    const std::string scenario = std::string(kestrel_test::FixturesDir()) + "/../scenario/runner_basics.json";
    const Outcome run = RunProgram("XDG_DATA_HOME=" + xdg.string() + " " + kKestrel + " --headless --scenario " + scenario);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The scenario starts from an empty store and writes stars 4 into it: not into this one.
    talon::PlayerPrefs::Open(playersStore);
    EXPECT_EQ(talon::PlayerPrefs::GetInt("stars"), 7);
    EXPECT_EQ(talon::PlayerPrefs::GetInt("mission_3"), 2);
    EXPECT_EQ(talon::PlayerPrefs::All().size(), 2u);
    talon::PlayerPrefs::CloseWithoutSaving();
    fs::remove_all(xdg);
}

}  // namespace

// The program's --dump of a first run: every Config field by name with the screen
// classification of the given screen, and no stored keys.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/Config.h"
#include "tests/support/TestPaths.h"

namespace {

std::string RunKestrel(const std::string& args) {
    std::string command = std::string(kestrel_test::BinaryDir()) + "/kestrel " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

TEST(ProgramDump, FirstRunShowsEveryConfigFieldAndTheScreenClassification) {
    auto dir = std::filesystem::path(kestrel_test::BinaryDir()) / "dump-test-data";
    std::filesystem::remove_all(dir);
    std::string text = RunKestrel("--headless --frames 1 --screen 2160x1080 --dpi 400 --dump config,prefs --data-dir " + dir.string());
    auto dump = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << text;
    ASSERT_TRUE(dump.contains("config") && dump.contains("prefs")) << text;

    Config::ResetToDefaults();
    const nlohmann::json defaults = ConfigToJson();
    for (auto& [field, value] : defaults.items()) EXPECT_TRUE(dump["config"].contains(field)) << field;
    struct Case {
        const char* field;
        nlohmann::json value;
    } cases[] = {
        {"FictifWidth", 960.0}, {"FictifHeight", 480.0}, {"WidthRatio", 2.25}, {"HeightRatio", 2.25},
        {"MiniTablette", true}, {"Tablette", false},     {"Mini", false},      {"screenDPI", 400.0},
        {"CAR", 1},             {"PadMode", 1},          {"STARS", 0},         {"isInitailzed", true},
    };
    for (const auto& c : cases) EXPECT_EQ(dump["config"][c.field], c.value) << c.field;
    // The first run opens the menu: it notes the first launch, and the first vehicle's
    // record stores its paint defaults, analytics its client identifier, and the
    // cross-promotion notes that it has counted the installed games. Nothing else is stored.
    EXPECT_EQ(dump["prefs"]["firstlaunch"], 1);
    for (auto& [key, value] : dump["prefs"].items())
        EXPECT_TRUE(key.rfind("color-car1-", 0) == 0 || key == "firstlaunch" || key == "XPRTotalGamesLogged" ||
                    key == "DeviceID")
            << "a first run stores nothing else: " << key;
    EXPECT_EQ(dump["config"]["AllMissions"].size(), 25u);
}

TEST(ProgramDump, BadOptionsAreRefused) {
    // Non-finite numbers and values given to a switch used to be taken (and some hung the run).
    for (const char* args : {"--frames -3", "--screen 12", "--bogus", "--seed", "--seconds nan", "--seconds inf",
                             "--seconds -1", "--seconds 1e300", "--frame-time nan", "--frame-time 0",
                             "--frame-time -1", "--frame-time 1e-30", "--dpi inf", "--dpi nan", "--dpi -5",
                             "--headless=no", "--touch=yes", "--fullscreen=0"}) {
        std::string command = "timeout 60 " + std::string(kestrel_test::BinaryDir()) + "/kestrel --headless " + args + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args << ": " << status;
    }
}

}  // namespace

// The command line of the program: the engine's own options, and options the game adds
// (each with a value or a plain switch) before parsing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace talon {

// Bounds of the numbers a run accepts, on the command line and in scenario files.
inline constexpr double kMaxSeconds = 1e6;       // of game time: eleven days
inline constexpr double kMinFrameTime = 1e-4;    // seconds
inline constexpr double kMaxFrameTime = 1.0;
inline constexpr double kMaxDpi = 10000.0;

struct AppOptions {
    bool headless = false;
    std::string scene;                 // first scene; empty: the program's default
    long long frames = -1;             // stop after this many frames (< 0: no limit)
    double seconds = -1.0;             // stop after this much game time (< 0: no limit)
    unsigned int seed = 1;
    std::string dataDir;               // persistent data directory override
    int screenWidth = 0, screenHeight = 0;  // 0: the window's (or 800x480 headless)
    std::optional<float> dpi;          // unset: the display's (160 headless); 0 is "unknown"
    std::vector<std::string> dump;     // sections printed as one JSON object at exit
    std::string scenario;              // scenario file to play
    std::string screenshot;            // PNG of the last frame
    std::string timings;               // JSON of the run's frame timings and memory, written at exit
    int windowWidth = 1280, windowHeight = 720;
    bool windowGiven = false;  // --window was on the command line
    bool fullscreen = false;
    bool touch = false;                // mouse acts as a finger
    float frameTime = 1.0f / 60.0f;    // fixed frame time of headless runs
    // A frame time asked for (--frame-time, a scenario's "frameTime") holds in a window too:
    // a drawn run then steps the same frames each time (benchmarks compare the same views).
    bool frameTimeGiven = false;
    std::string assets;                // assets folder override
    std::map<std::string, std::string> extra;  // options the game registered
};

struct OptionInfo {
    std::string name;   // without the leading dashes
    bool takesValue = false;
    std::string help;
    // The option makes the run a tool's (autoplay, soak): it plays on a store of its own, a
    // temporary one unless --data-dir is given, and never touches the player's progress.
    bool toolRun = false;
    // The run saves pictures of its frames (after they are shown): they are kept readable.
    bool readsFrames = false;
};

class CommandLine {
public:
    // Adds a game option ("autoplay", takes a value) before Parse.
    static void AddOption(OptionInfo option);
    // Parses argv; on an error returns nullopt and fills `error`.
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string& error);
    static std::string Usage();
    // A scenario or a game option marked toolRun was given.
    static bool IsToolRun(const AppOptions& options);
    // A screenshot or an option that reads frames back was given.
    static bool ReadsFrames(const AppOptions& options);
};

// "WxH" -> width, height; false when malformed or not positive.
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace talon

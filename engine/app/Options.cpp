/*
 * Turns argv into an AppOptions, holding numbers and sizes to fixed bounds as they are read. Parse
 * looks each name up in two tables, the built-in one and one the game fills through AddOption, and
 * hands the value to apply, which stores it in a typed field or, for a game option, in the extra
 * map. The game's table is process-wide state, so options have to be added before Parse runs.
 * IsToolRun and ReadsFrames later look the names in extra up again to find their flags.
 */
#include "engine/app/Options.h"

#include <cmath>
#include <sstream>

#include "engine/core/Format.h"

namespace talon {
namespace {
// Built on first use, so AddOption works even from another file's static initialisers. Adding an
// option can move the elements, so a pointer from findOption holds only until the next AddOption.
std::vector<OptionInfo>& gameOptions() {
    static std::vector<OptionInfo> options;
    return options;
}

const std::vector<OptionInfo>& engineOptions() {
    static const std::vector<OptionInfo> options = {
        {"headless", false, "run without a window or GPU (null renderer)"},
        {"scene", true, "NAME: the first scene"},
        {"frames", true, "N: stop after N frames"},
        {"seconds", true, "S: stop after S seconds of game time"},
        {"seed", true, "N: seed of the shared random generator"},
        {"data-dir", true, "DIR: where the stored settings and caches live"},
        {"screen", true, "WxH: the screen size the game sees"},
        {"dpi", true, "D: the screen density the game sees"},
        {"dump", true, "LIST: print these sections (e.g. config,prefs) as JSON at exit"},
        {"scenario", true, "FILE: play a scenario file and print its report"},
        {"screenshot", true, "FILE: write the last frame as PNG"},
        {"timings", true, "FILE: at exit, frames, wall and game seconds, first frame and peak memory as JSON"},
        {"window", true, "WxH: window size"},
        {"fullscreen", false, "start in full screen"},
        {"touch", false, "the mouse acts as a finger on the touch controls"},
        {"frame-time", true, "S: fixed frame time (default 1/60 headless; given, it holds in a window too)"},
        {"assets", true, "DIR: the assets folder"},
        {"help", false, "this text"},
    };
    return options;
}

// The engine's table comes first, so a game option that reuses an engine name is never found here:
// Parse treats that name by the engine's entry.
const OptionInfo* findOption(const std::string& name) {
    for (const auto& o : engineOptions())
        if (o.name == name) return &o;
    for (const auto& o : gameOptions())
        if (o.name == name) return &o;
    return nullptr;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

// A finite number in [low, high]: "nan" and "inf" parse as numbers, and either would keep a
// run going for ever or poison every computation that uses it.
bool inRange(const std::optional<double>& v, double low, double high) {
    return v && std::isfinite(*v) && *v >= low && *v <= high;
}

// Stores one option whose name Parse has already found. Given twice, the later value wins. An
// engine option added to the table also needs a branch here, or its value falls to the last else
// and lands in extra, where it counts as a game option.
bool apply(AppOptions& o, const std::string& name, const std::string& value, std::string& error) {
    auto bad = [&] {
        error = "bad value for --" + name + ": \"" + value + "\"";
        return false;
    };
    if (name == "headless") o.headless = true;
    else if (name == "scene") o.scene = value;
    else if (name == "frames") {
        auto v = ParseInt(value);
        // Negative counts are refused, so the "no limit" default of -1 is kept only by leaving the
        // option out; 0 is allowed and means no frames in the main loop.
        if (!v || *v < 0) return bad();
        o.frames = *v;
    } else if (name == "seconds") {
        auto v = ParseDouble(value);
        if (!inRange(v, 0.0, kMaxSeconds)) return bad();
        o.seconds = *v;
    } else if (name == "seed") {
        auto v = ParseInt(value);
        if (!v || *v < 0 || *v > 0xffffffffLL) return bad();
        o.seed = static_cast<unsigned int>(*v);
    } else if (name == "data-dir") o.dataDir = value;
    else if (name == "screen") {
        if (!ParseSize(value, o.screenWidth, o.screenHeight)) return bad();
    } else if (name == "dpi") {
        auto v = ParseDouble(value);
        if (!inRange(v, 0.0, kMaxDpi)) return bad();
        o.dpi = static_cast<float>(*v);
    } else if (name == "dump") o.dump = splitList(value);
    else if (name == "scenario") o.scenario = value;
    else if (name == "screenshot") o.screenshot = value;
    else if (name == "timings") o.timings = value;
    else if (name == "window") {
        if (!ParseSize(value, o.windowWidth, o.windowHeight)) return bad();
        o.windowGiven = true;
    } else if (name == "fullscreen") o.fullscreen = true;
    else if (name == "touch") o.touch = true;
    else if (name == "frame-time") {
        auto v = ParseDouble(value);
        if (!inRange(v, kMinFrameTime, kMaxFrameTime)) return bad();
        o.frameTime = static_cast<float>(*v);
        // Lets StepFrame tell an asked-for 1/60 from the same default value, which a window run
        // replaces with measured time.
        o.frameTimeGiven = true;
    } else if (name == "assets") o.assets = value;
    else o.extra[name] = value;
    return true;
}
}  // namespace

// Splits at the first x or X, so "800x480" gives 800 and 480. Each side must lie in 1 to 16384.
// Both outputs are written only after both sides pass, so a refused text leaves the caller's old
// sizes alone.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto w = ParseInt(std::string_view(text).substr(0, x));
    auto h = ParseInt(std::string_view(text).substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

void CommandLine::AddOption(OptionInfo option) {
    for (auto& o : gameOptions())
        if (o.name == option.name) {
            o = std::move(option);
            return;
        }
    gameOptions().push_back(std::move(option));
}

std::optional<AppOptions> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument \"" + arg + "\"";
            return std::nullopt;
        }
        std::string name = arg.substr(2);
        std::string value;
        bool inlineValue = false;
        // Only the first = splits: "--data-dir=a=b" gives the value a=b. inlineValue is kept apart
        // from value because "--scene=" gives an empty value and must not swallow the next
        // argument.
        if (size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const OptionInfo* option = findOption(name);
        if (!option) {
            error = "unknown option --" + name;
            return std::nullopt;
        }
        // Parsing goes on after --help, so a bad option later on the line still makes Parse fail;
        // App::Run prints the usage on finding this key.
        if (name == "help") {
            options.extra["help"] = "1";
            continue;
        }
        if (!option->takesValue && inlineValue) {
            error = "--" + name + " takes no value (\"" + arg + "\")";
            return std::nullopt;
        }
        if (option->takesValue && !inlineValue) {
            if (i + 1 >= argc) {
                error = "--" + name + " needs a value";
                return std::nullopt;
            }
            value = argv[++i];
        }
        if (!apply(options, name, value, error)) return std::nullopt;
    }
    return options;
}

bool CommandLine::IsToolRun(const AppOptions& options) {
    if (!options.scenario.empty()) return true;
    // extra holds just names and values, so the flag has to be fetched from the option's table
    // entry.
    for (const auto& [name, value] : options.extra) {
        const OptionInfo* option = findOption(name);
        if (option && option->toolRun) return true;
    }
    return false;
}

bool CommandLine::ReadsFrames(const AppOptions& options) {
    if (!options.screenshot.empty()) return true;
    for (const auto& [name, value] : options.extra) {
        const OptionInfo* option = findOption(name);
        if (option && option->readsFrames) return true;
    }
    return false;
}

std::string CommandLine::Usage() {
    std::string text = "options:\n";
    auto add = [&](const OptionInfo& o) { text += "  --" + o.name + (o.takesValue ? " ..." : "") + "  " + o.help + "\n"; };
    for (const auto& o : engineOptions()) add(o);
    for (const auto& o : gameOptions()) add(o);
    return text;
}

}  // namespace talon

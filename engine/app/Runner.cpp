/*
 * Runs the whole program from command line to exit code and keeps the state that the App functions
 * share: the options, the front end, the named sections and the frame timings. App::Run sets
 * things up in a strict order: options, data folder, scenario, store, window, engine systems,
 * first scene. It then hands the run to the game's hook, to the scenario or to a plain loop over
 * StepFrame. Signals and Quit only raise flags, which the loops look at between frames, so the
 * closing steps (screenshot, dump, timings, save) still happen.
 */
#include "engine/app/Runner.h"

#include <sys/resource.h>

#include <cfloat>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "engine/app/FrontEnd.h"
#include "engine/app/Scenario.h"
#include "engine/app/Systems.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/render/RenderSystem.h"

namespace talon {
namespace {
struct Section {
    App::SectionGetter get;
    App::SectionSetter set;
};

using Clock = std::chrono::steady_clock;
// As near the process start as a static can be: the first frame is timed from here.
const Clock::time_point processStart = Clock::now();

// What --timings reports: every frame's wall time and game time, once the first scene is up.
struct FrameTimings {
    long long frames = 0;
    double wallSeconds = 0.0;
    double gameSeconds = 0.0;
    double firstFrameSeconds = -1.0;  // process start to the end of the first frame
    std::vector<float> frameMs;       // each frame's wall time, for the steady part of the run (--timings only)
    std::vector<double> cpuAtEnd;     // process CPU seconds (every thread) at each frame's end (--timings only)
    double cpuAtFirstFrame = 0.0;     // process CPU seconds when the first frame began

    static double CpuSeconds() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    }
    // `keepFrame`: only a run that reports its timings keeps every frame's time; a long run
    // without --timings (a soak, a player's evening) would pile them up without end.
    void Add(Clock::time_point begin, Clock::time_point end, double gameDelta, bool keepFrame) {
        const double seconds = std::chrono::duration<double>(end - begin).count();
        // Add is called when the frame has ended, so its wall time is taken off to estimate where
        // it began: 2.0 CPU seconds now and a 0.5 s frame give 1.5.
        if (frames == 0) cpuAtFirstFrame = CpuSeconds() - seconds;
        if (firstFrameSeconds < 0.0) firstFrameSeconds = std::chrono::duration<double>(end - processStart).count();
        ++frames;
        wallSeconds += seconds;
        gameSeconds += gameDelta;
        if (keepFrame) {
            frameMs.push_back(static_cast<float>(seconds * 1000.0));
            cpuAtEnd.push_back(CpuSeconds());
        }
    }
    Json ToJson() const {
        // The second half of the run: past loading, first-use costs and warm-up.
        std::vector<float> steady(frameMs.begin() + static_cast<long>(frameMs.size() / 2), frameMs.end());
        double steadyMs = 0.0;
        for (float ms : steady) steadyMs += ms;
        // CPU time of every thread (the software rasteriser's too) per steady frame: on a
        // busy machine steadier than the wall clock.
        const size_t half = cpuAtEnd.size() / 2;
        // Each entry is a frame's end, so n entries span n - 1 frames: with 10 entries half is 5,
        // and the CPU time between entries 5 and 9 is divided by 4. The second half needs at least
        // two entries; two in all leave it just one, which gives 0.
        const double steadyCpuMs =
            cpuAtEnd.size() >= 2 && cpuAtEnd.size() - half > 1
                ? 1000.0 * (cpuAtEnd.back() - cpuAtEnd[half]) / static_cast<double>(cpuAtEnd.size() - half - 1)
                : 0.0;
        // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return Json{{"frames", frames},
                    {"wall_seconds", wallSeconds},
                    {"game_seconds", gameSeconds},
                    {"first_frame_seconds", firstFrameSeconds},
                    {"cpu_seconds", frames > 0 ? CpuSeconds() - cpuAtFirstFrame : 0.0},
                    {"steady_fps", steadyMs > 0.0 ? 1000.0 * static_cast<double>(steady.size()) / steadyMs : 0.0},
                    {"steady_cpu_ms_per_frame", steadyCpuMs},
                    {"peak_rss_mb", static_cast<double>(usage.ru_maxrss) / 1024.0}};
    }
};

struct AppState {
    AppOptions options;
    std::unique_ptr<FrontEnd> frontEnd;
    std::map<std::string, Section> sections;
    double lastFrameTime = 0.0;
    FrameTimings timings;
};

AppState& state() {
    static AppState s;
    return s;
}

// volatile sig_atomic_t is a type that a signal handler may write by the language rules, so
// onSignal does nothing more; ordinary code uses quitFlag.
volatile std::sig_atomic_t stopSignal = 0;
bool quitFlag = false;

void onSignal(int) { stopSignal = 1; }

Json prefValue(const PrefEntry& e) {
    switch (e.kind) {
        case PrefKind::Int: return e.intValue;
        case PrefKind::Float: return e.floatValue;
        case PrefKind::Text: return e.textValue;
    }
    return nullptr;
}

// A stored key from a scenario or a dump: {"int": 3} and friends say the kind outright.
bool setPref(const std::string& key, const Json& v) {
    int whole = 0;
    // Checked as a double before get<float>, since a number beyond FLT_MAX, such as 1e39, has no
    // finite float to convert to. Whole numbers pass as well, so {"float": 3} stores a float while
    // a bare 3 stores an int.
    auto isFloat = [](const Json& n) { return n.is_number() && n.get<double>() >= -FLT_MAX && n.get<double>() <= FLT_MAX; };
    if (v.is_null()) PlayerPrefs::DeleteKey(key);
    else if (v.is_number_integer() && ReadContentNumber(v, whole)) PlayerPrefs::SetInt(key, whole);
    else if (v.is_number_float() && isFloat(v)) PlayerPrefs::SetFloat(key, v.get<float>());
    else if (v.is_string()) PlayerPrefs::SetString(key, v.get<std::string>());
    else if (!v.is_object() || v.size() != 1) return false;
    else if (v.contains("int") && v["int"].is_number_integer() && ReadContentNumber(v["int"], whole)) PlayerPrefs::SetInt(key, whole);
    else if (v.contains("float") && isFloat(v["float"])) PlayerPrefs::SetFloat(key, v["float"].get<float>());
    else if (v.contains("text") && v["text"].is_string()) PlayerPrefs::SetString(key, v["text"].get<std::string>());
    else return false;
    return true;
}

void registerPrefsSection() {
    App::AddSection(
        "prefs",
        [](const Json& keys) {
            Json out = Json::object();
            for (const PrefEntry& e : PlayerPrefs::All())
                if (keys.is_null() || (keys.is_array() && std::find(keys.begin(), keys.end(), Json(e.key)) != keys.end()))
                    out[e.key] = prefValue(e);
            if (keys.is_array())
                for (const auto& k : keys)
                    if (k.is_string() && !out.contains(k.get<std::string>())) out[k.get<std::string>()] = nullptr;
            return out;
        },
        [](const Json& values) {
            if (!values.is_object()) {
                Log::Warning("prefs: wanted an object of stored keys, found " + JsonKindName(values));
                return;
            }
            for (auto& [key, v] : values.items()) {
                if (!setPref(key, v))
                    Log::Warning("prefs: \"" + key + "\": wanted a whole number, a number, a text, null or " +
                                 "{\"int\"|\"float\"|\"text\": value}, found " + JsonKindName(v) + "; skipped");
            }
        });
}

// The screen the game sees: the command line's, else the window's (set by the window),
// else the 800 x 480 reference screen of a headless run.
void setupScreen(const AppOptions& o) {
    if (o.screenWidth > 0 && o.screenHeight > 0) {
        Screen::width = o.screenWidth;
        Screen::height = o.screenHeight;
    } else if (o.headless) {
        Screen::width = 800;
        Screen::height = 480;
    }
    if (o.dpi) Screen::dpi = *o.dpi;  // 0 too: a device that cannot tell its density
}

void printDump(const AppOptions& o) {
    if (o.dump.empty()) return;
    Json out = Json::object();
    for (const std::string& name : o.dump) {
        if (App::HasSection(name)) out[name] = App::GetSection(name);
        else Log::Warning("--dump: no section named \"" + name + "\"");
    }
    // The replace handler puts a substitute character for invalid UTF-8 in a stored text; the
    // default handler would throw and lose the whole dump.
    std::printf("%s\n", out.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
    std::fflush(stdout);
}

void writeTimings(const std::string& file, const FrameTimings& timings) {
    std::ofstream out(file);
    out << timings.ToJson().dump(1) << "\n";
    if (!out) std::fprintf(stderr, "kestrel: --timings: cannot write %s\n", file.c_str());
}

// frame is the number of frames already done: with --frames 3 the loop runs for 0, 1 and 2 and
// stops at 3, and --frames 0 runs none.
bool limitsReached(const AppOptions& o, long long frame) {
    if (stopSignal || quitFlag) return true;
    if (o.frames >= 0 && frame >= o.frames) return true;
    if (o.seconds >= 0 && Time::time >= o.seconds) return true;
    return false;
}
std::string firstExistingScene(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (!Engine::Get().scenes().ResolveName(name).empty()) return name;
    return names.empty() ? std::string() : names.front();  // its load reports what is missing
}

}  // namespace

const AppOptions& App::options() { return state().options; }
bool App::headless() { return state().options.headless || !state().frontEnd; }
void App::Quit() { quitFlag = true; }
bool App::quitRequested() { return quitFlag || stopSignal; }

void App::AddSection(const std::string& name, SectionGetter getter, SectionSetter setter) {
    state().sections[name] = Section{std::move(getter), std::move(setter)};
}

bool App::HasSection(const std::string& name) { return state().sections.count(name) > 0; }

Json App::GetSection(const std::string& name, const Json& keys) {
    auto it = state().sections.find(name);
    if (it == state().sections.end() || !it->second.get) return nullptr;
    return it->second.get(keys);
}

// True means that the setter ran, not that it took every value: the prefs setter skips bad entries
// with a warning.
bool App::SetSection(const std::string& name, const Json& values) {
    auto it = state().sections.find(name);
    if (it == state().sections.end() || !it->second.set) return false;
    it->second.set(values);
    return true;
}

void App::SetPaused(bool paused) {
    Engine::Get().ApplicationPause(paused);
    // Saved after ApplicationPause, so what is stored during that call is in the save too.
    if (paused) SaveStore();
}

void App::SaveStore() {
    if (PlayerPrefs::IsOpen()) PlayerPrefs::Save();
}

// Time between frames comes from the front end's clock unless a frame time was asked for; without
// a front end each step is options.frameTime. A quit seen by PumpEvents sets the flag, but this
// frame is still run and shown.
void App::StepFrame() {
    AppState& s = state();
    float dt = s.options.frameTime;
    if (s.frontEnd) {
        if (!s.frontEnd->PumpEvents()) quitFlag = true;
        double now = s.frontEnd->Now();
        if (!s.options.frameTimeGiven) dt = static_cast<float>(now - s.lastFrameTime);
        s.lastFrameTime = now;
    }
    const Clock::time_point begin = Clock::now();
    const double gameBefore = Time::time;
    Engine::Get().Frame(dt);
    if (s.frontEnd) s.frontEnd->Present();
    s.timings.Add(begin, Clock::now(), Time::time - gameBefore, !s.options.timings.empty());
}

void App::RunSeconds(double seconds) {
    const double startGame = Time::time;
    const double startReal = Time::unscaledTime;
    while (!quitRequested()) {
        // The clock is picked anew at each step: game time normally, unscaled time while timeScale
        // is 0, when game time stands still and the loop could not end. Both count from the start,
        // so a 2 s run at normal speed, paused after 1.5 s, goes on for another 0.5 s.
        bool gameClock = Time::timeScale > 0.0f;
        double elapsed = gameClock ? Time::time - startGame : Time::unscaledTime - startReal;
        // The margin absorbs rounding: sixty steps of 1/60 may add up to just under 1, and without
        // it a 61st frame would run.
        if (elapsed >= seconds - 1e-6) break;
        StepFrame();
    }
}

// Exit codes: 2 for a bad command line, scenario file or temporary folder, 3 when the data folder
// is in use, 1 for a failed scenario or screenshot, otherwise 0 or what customRun returned. The
// early returns come before the engine systems are installed.
int App::Run(int argc, const char* const* argv, const AppHooks& hooks) {
    ReturnLargeBlocksWhenFreed();
    std::string error;
    auto parsed = CommandLine::Parse(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "kestrel: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (parsed->extra.count("help")) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    AppState& s = state();
    s.options = *parsed;
    // A reference, not a copy: later changes such as the headless fallback or the temporary data
    // folder have to reach StepFrame and App::options().
    AppOptions& o = s.options;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    if (!o.assets.empty()) Resources::SetAssetsRoot(o.assets);
    // A scenario or a tool plays on a store of its own unless told where: a scenario starts
    // by emptying its store, which must never be the player's.
    TemporaryDirectory toolStore;
    if (o.dataDir.empty() && CommandLine::IsToolRun(o)) {
        if (!toolStore.Create("kestrel-run-")) {
            std::fprintf(stderr, "kestrel: cannot make a temporary data folder; give one with --data-dir\n");
            return 2;
        }
        o.dataDir = toolStore.path().string();
    }
    if (!o.dataDir.empty()) SetPersistentDataPath(o.dataDir);
    Random::InitState(o.seed);

    Scenario scenario;
    if (!o.scenario.empty()) {
        if (!scenario.Load(o.scenario, error)) {
            std::fprintf(stderr, "kestrel: scenario: %s\n", error.c_str());
            return 2;
        }
        o.headless = o.headless || scenario.wantsHeadless();
        scenario.ApplyOptions(o);
        Random::InitState(o.seed);
        if (!o.assets.empty()) Resources::SetAssetsRoot(o.assets);
    }

    // Before anything else: a second copy on the same data folder stops here.
    if (PlayerPrefs::Open(PersistentDataPath()) == StoreAccess::InUse) {
        std::fprintf(stderr,
                     "kestrel: another copy of the game is running with the data folder %s; close it first "
                     "(or give this one another --data-dir), so that neither overwrites the other's progress\n",
                     PersistentDataPath().c_str());
        // This copy must not write to a store the other one holds, so it leaves without a save.
        PlayerPrefs::CloseWithoutSaving();
        SetPersistentDataPath({});
        return 3;
    }
    // A scenario's scene beats --scene, which beats the hook's list; the list is searched only
    // when neither is given.
    const std::string first = !o.scenario.empty() && !scenario.sceneName().empty() ? scenario.sceneName()
                              : !o.scene.empty()                                    ? o.scene
                                                                                    : firstExistingScene(hooks.defaultScenes);
    if (hooks.atStart) hooks.atStart(o, first);
    if (!o.headless) {
        s.frontEnd = MakeWindowFrontEnd();
        if (!s.frontEnd || !s.frontEnd->Open(o)) {
            std::fprintf(stderr, "kestrel: no display available: running headless\n");
            s.frontEnd.reset();
            // Recorded in the options, so that setupScreen falls back to 800 x 480 and the limit
            // below applies as if --headless had been given.
            o.headless = true;
        }
    }
    setupScreen(o);
    InstallEngineSystems(o, dynamic_cast<Window*>(s.frontEnd.get()));
    if (RenderSystem* system = RenderSystem::Get(); system && CommandLine::ReadsFrames(o)) system->backend().KeepFramesReadable(true);
    // Without this the first frame's dt would be counted from 0, an unrelated point on the front
    // end's clock.
    if (s.frontEnd) s.lastFrameTime = s.frontEnd->Now();
    // With no limit at all a headless run would go on until a signal or Quit. An option in extra
    // turns this default off, so such a run needs an end of its own.
    if (o.headless && o.frames < 0 && o.seconds < 0 && o.scenario.empty() && o.extra.empty()) {
        o.seconds = 60.0;
        std::fprintf(stderr, "kestrel: headless run of %g seconds of game time\n", o.seconds);
    }

    registerPrefsSection();
    if (!o.scenario.empty()) scenario.ApplyStore();
    if (hooks.beforeFirstScene) hooks.beforeFirstScene(o);

    if (!first.empty() && !Engine::Get().scenes().LoadSceneNow(first))
        std::fprintf(stderr, "kestrel: the scene \"%s\" could not be loaded\n", first.c_str());
    if (hooks.afterFirstScene) hooks.afterFirstScene(o);

    int exitCode = 0;
    // A negative result, or no hook, means the hook did not take over and the usual run follows.
    int custom = hooks.customRun ? hooks.customRun(o) : -1;
    if (custom >= 0) {
        exitCode = custom;
    } else if (!o.scenario.empty()) {
        exitCode = scenario.Play() ? 0 : 1;
    } else {
        for (long long frame = 0; !limitsReached(o, frame); ++frame) StepFrame();
    }

    if (!o.screenshot.empty()) {
        if (!s.frontEnd || !s.frontEnd->SaveScreenshot(o.screenshot)) {
            std::fprintf(stderr, "kestrel: no screenshot: %s\n", s.frontEnd ? "could not write it" : "headless run");
            // A failed picture turns a success into 1 but keeps an earlier code; a headless run
            // only prints the message.
            if (exitCode == 0 && s.frontEnd) exitCode = 1;
        }
    }
    printDump(o);
    if (!o.timings.empty()) writeTimings(o.timings, s.timings);
    // Order matters: ApplicationQuit first, so values stored during it are in the save; then
    // Reset, while the store and front end are still open; the store and the window close last.
    Engine::Get().ApplicationQuit();
    SaveStore();
    Engine::Get().Reset();
    PlayerPrefs::Close();
    if (s.frontEnd) s.frontEnd->Close();
    s.frontEnd.reset();
    SetPersistentDataPath({});
    return exitCode;
}

}  // namespace talon

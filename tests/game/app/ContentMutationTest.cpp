// A bounded, structure-aware mutation run over the shipped scenes, prefabs and island: each
// mutant changes one place of a real file (a value swapped with another, a kind changed, a
// number made absurd, nesting deepened, a list element repeated, a key dropped), and is then
// loaded and played for a few frames. Nothing may crash (the sanitizers watch) or hang (each
// mutant has a wall-time budget). KESTREL_MUTATIONS sets the mutants per file (default 2).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/Config.h"
#include "game/core/RunInit.h"
#include "game/world/IslandDescription.h"
#include "game/world/IslandGenerator.h"
#include "tests/game/FreshGame.h"
#include "engine/core/SourceTree.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Compared with the time a mutant took once it has finished, so a slow mutant is reported by name
// and the run goes on to the next one.
constexpr double kMutantBudgetSeconds = 20.0;  // wall time one mutant may take, sanitizers and all

// An unset variable, a text with no leading number, zero and a negative number all end at the
// default of 2; "5" gives 5.
int MutantsPerFile() {
    const char* text = std::getenv("KESTREL_MUTATIONS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 2;
}

// Every value of a document by JSON pointer, the root left out.
void CollectPointers(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    // A parent is listed before its children: {"a": [1, 2]} gives /a, /a/0 and /a/1. The root has
    // the empty pointer and is skipped, so each listed place has a parent that Mutate can look up.
    if (!at.empty()) out.push_back(at);
    if (value.is_object())
        for (auto& [key, child] : value.items()) CollectPointers(child, at / key, out);
    else if (value.is_array())
        for (size_t i = 0; i < value.size(); ++i) CollectPointers(value[i], at / i, out);
}

// Makes mutants from one seeded random sequence. Each draw advances it, so a mutant depends on all
// the draws before it: another order of files, another count per file or an added Pick changes
// every mutant that follows.
class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    // One change at one place; `what` says which, for the failure message.
    Json Mutate(const Json& original, std::string& what) {
        // The change is made in a copy, because callers build several mutants from the same
        // original and the file tests write that original back afterwards.
        Json doc = original;
        std::vector<Json::json_pointer> places;
        CollectPointers(doc, Json::json_pointer(), places);
        // A bare value, an empty object or an empty list has no place to change: it comes back as
        // it is, and `what` is left untouched.
        if (places.empty()) return doc;
        const Json::json_pointer at = places[Pick(places.size())];
        Json& target = doc[at];
        const int kind = static_cast<int>(Pick(8));
        what = at.to_string() + ": ";
        switch (kind) {
            case 0: {  // swapped with another value of the file
                const Json::json_pointer other = places[Pick(places.size())];
                // Swapping a value with one inside it would overwrite the tree that holds the
                // other, so a pointer that begins with the other is refused, the same place
                // included. The comparison is on text, so /children/1 and /children/10 count as
                // enclosing too and also end as null.
                if (other.to_string().rfind(at.to_string(), 0) == 0 || at.to_string().rfind(other.to_string(), 0) == 0) {
                    what += "swap with an enclosing value skipped; set to null";
                    target = nullptr;
                } else {
                    what += "swapped with " + other.to_string();
                    std::swap(target, doc[other]);
                }
                break;
            }
            case 1: what += "kind changed"; target = OtherKind(target); break;
            case 2: {
                // The values reach past the usual types: 1e300 is too large for a float,
                // -2147483649 is one below the smallest 32-bit int and 4294967296 is one above the
                // largest unsigned one. All are stored as floating-point JSON numbers, even the
                // whole ones.
                static const double absurd[] = {1e30, -1e30, 1e300, 0.0, -1.0, 1e9, -2147483649.0, 4294967296.0, 1e-30};
                const double value = absurd[Pick(std::size(absurd))];
                what += "number " + Json(value).dump();
                target = value;
                break;
            }
            case 3: {  // nesting deepened
                // BrokenContentTest expects files nested deeper than 64 levels to be refused when
                // parsed. 200 layers pass that limit wherever they are put, while 30 can stay
                // below it and reach the code that loads the content.
                const size_t depth = Pick(2) ? 30 : 200;
                what += "wrapped " + std::to_string(depth) + " levels deep";
                // Each pass wraps the result of the last one and draws its own layer, so lists and
                // objects under the key "x" are mixed.
                for (size_t i = 0; i < depth; ++i) target = Pick(2) ? Json::array({target}) : Json{{"x", target}};
                break;
            }
            case 4:
                if (target.is_array() && !target.empty()) {
                    what += "first element repeated 40 times";
                    // Copied out first, since the list's storage may move as it grows. A list of 3
                    // ends with 43 elements.
                    const Json first = target[0];
                    for (int i = 0; i < 40; ++i) target.push_back(first);
                } else {
                    what += "made a list of itself";
                    target = Json::array({target, target});
                }
                break;
            case 5: {
                what += "removed";
                const Json::json_pointer parent = at.parent_pointer();
                // Only an object loses the entry. In a list the element becomes null instead, so
                // the elements after it keep their index. `target` refers to the erased value from
                // here on and must not be used again.
                if (doc[parent].is_object()) doc[parent].erase(at.back());
                else target = nullptr;
                break;
            }
            // Half the draws give the path, which climbs out of its folder; the rest are split
            // between an empty text and one of 5000 letters.
            case 6: what += "text"; target = Pick(2) ? Json(std::string(Pick(2) ? 0 : 5000, 'x')) : Json("../../etc/passwd"); break;
            default: what += "empty object"; target = Json::object(); break;
        }
        return doc;
    }

private:
    // Gives 0 to n - 1, both included. n must be at least 1, as 0 - 1 would wrap round to the
    // largest size_t.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

    // Picks near misses as well as plain mismatches: 0.52 may become the text "0.52", true the
    // text "true", and a string a list holding that same string. Null becomes 0.
    Json OtherKind(const Json& value) {
        switch (value.type()) {
            case Json::value_t::string: return Pick(2) ? Json(12345) : Json::array({value});
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned:
            case Json::value_t::number_float: return Pick(2) ? Json(value.dump()) : Json(true);
            case Json::value_t::boolean: return Pick(2) ? Json("true") : Json(nullptr);
            case Json::value_t::array: return Pick(2) ? Json::object() : Json(3.5);
            case Json::value_t::object: return Pick(2) ? Json::array() : Json("object");
            default: return Json(0);
        }
    }

    std::mt19937 random_;
};

// The suite shares one copy of the assets. Mutants are written only there, while originals are
// read from the source tree, so no mutant is ever built on an earlier one.
class ContentMutation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running side by side out of each other's copy.
        root() = fs::path(::testing::TempDir()) / ("content-mutation-" + std::to_string(::getpid()));
        fs::remove_all(root());
        fs::copy(talon::SourceAssetsDir(), root(), fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(root()); }
    static fs::path& root() {
        static fs::path path;
        return path;
    }
    void SetUp() override {
        fresh_game::Reset();
        talon::Resources::SetAssetsRoot(root());
        // The mutants are meant to produce warnings and errors; only crashes and hangs count.
        talon::Log::SetSink([](const std::string&) {});
    }
    void TearDown() override {
        talon::Log::SetSink(nullptr);
        talon::Engine::Get().Reset();
        // The assets root outlives the test, so it is pointed back at the shipped files before the
        // copy is removed.
        talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
    }

    static Json Shipped(const fs::path& relative) {
        std::string error;
        return talon::ReadJsonFile(fs::path(talon::SourceAssetsDir()) / relative, error);
    }
    static void Put(const fs::path& relative, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the whole text is in the
        // file before the cache is cleared and the next load begins.
        std::ofstream(root() / relative, std::ios::trunc) << text;
        talon::Resources::ClearCache();
    }
    // Each frame is given a fixed 1/60 s of game time, however long it really takes under the
    // sanitizers.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) talon::Engine::Get().Frame(1.0f / 60.0f);
    }
    // Runs one mutant and checks its wall time.
    template <class F>
    void Try(const std::string& what, F run) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, kMutantBudgetSeconds) << "a mutant took too long: " << what;
        ++tried;
    }
    static std::vector<fs::path> Prefabs() {
        std::vector<fs::path> out;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(talon::SourceAssetsDir()) / "resources")) {
            if (entry.path().extension() != ".json") continue;
            const Json json = Shipped(fs::relative(entry.path(), talon::SourceAssetsDir()));
            // Other JSON files under resources are passed over: a prefab is recognised by its
            // components or its children. Paths are kept relative to resources, as in
            // car/Car1.json.
            if (json.is_object() && (json.contains("components") || json.contains("children")))
                out.push_back(fs::relative(entry.path(), fs::path(talon::SourceAssetsDir()) / "resources"));
        }
        // Directory order is unspecified, and the order of files decides which mutation each one
        // gets.
        std::sort(out.begin(), out.end());
        return out;
    }

    int tried = 0;
};

TEST_F(ContentMutation, MutatedPrefabsNeitherCrashNorHang) {
    Mutator mutator(20261225);
    // In the driving scene, where the prefabs find what they look for.
    ASSERT_TRUE(talon::Engine::Get().scenes().LoadSceneNow("FreeFlight"));
    InitializeRunOnce(800, 480, 160);
    for (const fs::path& prefab : Prefabs()) {
        const fs::path file = fs::path("resources") / prefab;
        const Json original = Shipped(file);
        // Instantiate takes the path without its extension: car/Car1.json is loaded as car/Car1.
        const std::string name = fs::path(prefab).replace_extension().string();
        for (int i = 0; i < MutantsPerFile(); ++i) {
            std::string what;
            Put(file, mutator.Mutate(original, what).dump());
            Try(name + " " + what, [&] {
                talon::GameObject* go = talon::Resources::Instantiate(name);
                Frames(3);
                // A refused prefab gives null, which is a valid outcome here. The frame after
                // Destroy keeps what follows the destruction inside this mutant's measured time.
                if (go) talon::Destroy(go);
                Frames(1);
            });
        }
        // Later prefabs and the scene may use this one, so it is made whole again before the next
        // file is mutated.
        Put(file, original.dump());
        // A mutant may have left the scene in any state: start the next file from a fresh one.
        Config::ResetToDefaults();
        InitializeRunOnce(800, 480, 160);
        talon::Engine::Get().scenes().LoadSceneNow("FreeFlight");
    }
    std::printf("mutated prefabs played: %d\n", tried);
}

TEST_F(ContentMutation, MutatedScenesNeitherCrashNorHang) {
    Mutator mutator(1225);
    for (const auto& entry : fs::directory_iterator(fs::path(talon::SourceAssetsDir()) / "scenes")) {
        const fs::path file = fs::path("scenes") / entry.path().filename();
        const Json original = Shipped(file);
        const std::string scene = entry.path().stem().string();
        for (int i = 0; i < MutantsPerFile(); ++i) {
            std::string what;
            Put(file, mutator.Mutate(original, what).dump());
            Try(scene + " " + what, [&] {
                Config::ResetToDefaults();
                // The result is not checked, since a mutant may rightly be refused; the frames are
                // then played with whatever the engine holds.
                talon::Engine::Get().scenes().LoadSceneNow(scene);
                InitializeRunOnce(800, 480, 160);
                Frames(3);
            });
        }
        Put(file, original.dump());
    }
    std::printf("mutated scenes played: %d\n", tried);
}

// The island: every mutant is read; those the reader accepts are generated too (a few, the
// generator being the slow part).
TEST_F(ContentMutation, MutatedIslandsAreRefusedOrGenerated) {
    Mutator mutator(7051);
    const Json original = Shipped("world/island.json");
    int generated = 0;
    // Reading is cheap enough for twenty times the usual count: by default 40 mutants are read and
    // at most 2 generated.
    for (int i = 0; i < 20 * MutantsPerFile(); ++i) {
        std::string what;
        const Json mutant = mutator.Mutate(original, what);
        Try("island " + what, [&] {
            IslandDescription d;
            std::string error;
            // The mutant is passed as a value and never written to disk. FromJson stands first in
            // the condition so that every mutant is still read after the generation quota is used
            // up.
            if (IslandDescription::FromJson(mutant, d, error) && generated < MutantsPerFile()) {
                ++generated;
                IslandGenerator::Generate(d);
            }
        });
    }
    std::printf("mutated islands read: %d, generated: %d\n", tried, generated);
}

}  // namespace

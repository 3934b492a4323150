// Broken copies of the shipped content: wrong kinds, absurd numbers, deep nesting, prefabs that
// contain themselves, floods of objects and of warnings. Each gives a clear log line and a
// skipped part; none crashes, hangs or floods the log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/VehicleWheel.h"
#include "tests/game/FreshGame.h"
#include "engine/core/SourceTree.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class BrokenContent : public ::testing::Test {
protected:
    // One copy of the shipped assets for the whole suite; each test breaks files in it.
    static void SetUpTestSuite() {
        root() = fs::path(::testing::TempDir()) / ("broken-content-" + std::to_string(::getpid()));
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
        talon::Log::SetSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        talon::Log::SetSink(nullptr);
        talon::Engine::Get().Reset();
        for (const auto& [name, original] : saved) Write(name, original);
        talon::Resources::SetAssetsRoot(talon::SourceAssetsDir());
    }

    static Json Shipped(const std::string& file) {
        std::string error;
        return talon::ReadJsonFile(fs::path(talon::SourceAssetsDir()) / file, error);
    }
    void Write(const std::string& file, const std::string& text) {
        if (!saved.count(file)) {
            std::ifstream in(root() / file);
            saved[file] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        std::ofstream(root() / file) << text;
        talon::Resources::ClearCache();
    }
    void Write(const std::string& file, const Json& json) { Write(file, json.dump()); }

    // Log lines holding every one of these pieces.
    int Lines(std::initializer_list<std::string> pieces) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return std::all_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return line.find(p) != std::string::npos; });
        }));
    }
    std::string Log() const {
        std::string all;
        for (const std::string& line : log) all += line + "\n";
        return all;
    }
    static int ObjectsBelow(talon::GameObject* go) {
        int n = 1;
        for (talon::Transform* child : go->transform()->children()) n += ObjectsBelow(child->gameObject());
        return n;
    }

    std::vector<std::string> log;
    std::map<std::string, std::string> saved;
};

// A text where a number belongs, a number where a text belongs, a wheel of radius 1e30 and a
// layer of 99 in the real truck: each is reported with the object, the field and the wanted
// kind, and the truck is still built with the rest of its data.
TEST_F(BrokenContent, WrongKindsAndAbsurdNumbersAreReportedAndSkipped) {
    Json car = Shipped("resources/car/Car1.json");
    car["children"][7]["name"] = 5;
    Json& wheel = car["children"][7]["components"][0];
    ASSERT_EQ(wheel["type"], "VehicleWheel");
    wheel["radius"] = 1e30;
    car["layer"] = 99;
    car["components"][0]["mass"] = "heavy";
    car["children"][8]["components"][0]["suspensionRestLength"] = Json::array({1, 2});
    Write("resources/car/Car1.json", car);

    talon::GameObject* truck = talon::Resources::Instantiate("car/Car1");
    ASSERT_NE(truck, nullptr) << Log();
    EXPECT_EQ(Lines({"car/Car1", "name", "wanted a text", "found the number 5", "skipped"}), 1) << Log();
    EXPECT_EQ(Lines({"car/Car1", "VehicleWheel.radius", "wanted a number", "1e+30"}), 1) << Log();
    EXPECT_EQ(Lines({"car/Car1", "\"Car1\"", "layer", "0..31", "99"}), 1) << Log();
    EXPECT_EQ(Lines({"car/Car1", "\"Car1\"", "Rigidbody.mass", "wanted a number", "a text"}), 1) << Log();
    EXPECT_EQ(Lines({"car/Car1", "\"Wheel1R\"", "VehicleWheel.suspensionRestLength", "a list"}), 1) << Log();
    ASSERT_NE(truck->transform()->Find("Wheel1R"), nullptr);
    auto* wheelComponent = truck->transform()->children()[7]->gameObject()->GetComponent<talon::VehicleWheel>();
    ASSERT_NE(wheelComponent, nullptr);
    EXPECT_FLOAT_EQ(wheelComponent->radius, talon::VehicleWheel().radius) << "the absurd radius was not taken";
    EXPECT_EQ(truck->layer(), 0) << "nor the layer";
}

// 100,000 levels of nesting in a component's field, in a prefab and in a scene: refused when
// parsed, with a clear error, instead of overflowing the stack later.
TEST_F(BrokenContent, DeepNestingIsRefusedWhenParsed) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string car = Shipped("resources/car/Car1.json").dump();
    car.replace(car.find("\"radius\":0.52"), 13, "\"radius\":" + deep);
    Write("resources/car/Car1.json", car);
    EXPECT_EQ(talon::Resources::Instantiate("car/Car1"), nullptr);
    EXPECT_EQ(Lines({"car/Car1", "nested deeper than 64 levels"}), 1) << Log();

    std::string scene = Shipped("scenes/FreeFlight.json").dump();
    scene.insert(scene.size() - 1, ", \"extra\": " + deep);
    Write("scenes/FreeFlight.json", scene);
    EXPECT_FALSE(talon::Engine::Get().scenes().LoadSceneNow("FreeFlight"));
    EXPECT_EQ(Lines({"FreeFlight", "nested deeper than 64 levels"}), 1) << Log();
}

// A prefab holding three copies of itself grew as 3^16 objects and gigabytes of log: the
// cycle is refused at once, said once with its count.
TEST_F(BrokenContent, APrefabThatContainsItselfIsRefused) {
    Json button = Shipped("resources/ClicButton.json");
    button["children"] = Json::array({{{"prefab", "ClicButton"}}, {{"prefab", "ClicButton"}}, {{"prefab", "ClicButton"}}});
    Write("resources/ClicButton.json", button);
    talon::GameObject* go = talon::Resources::Instantiate("ClicButton");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(ObjectsBelow(go), 1);
    EXPECT_EQ(Lines({"the prefab \"ClicButton\" contains itself", "ClicButton > ClicButton"}), 2) << Log();
    EXPECT_EQ(Lines({"contains itself", "(3 times in all)"}), 1) << Log();
    EXPECT_LE(log.size(), 3u) << Log();
}

// Thirty thousand objects in one prefab, each with the same fault (a tag that is a number): the load stops at its cap
// and the fault is logged once with a count.
TEST_F(BrokenContent, OneLoadIsCappedAndARepeatedWarningIsLoggedOnce) {
    Json button = Shipped("resources/ClicButton.json");
    Json children = Json::array();
    for (int i = 0; i < 30000; ++i) children.push_back({{"name", "Copy"}, {"tag", 5}});
    button["children"] = children;
    Write("resources/ClicButton.json", button);
    talon::GameObject* go = talon::Resources::Instantiate("ClicButton");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(ObjectsBelow(go), 20000);
    EXPECT_EQ(Lines({"more than 20000 objects in one load"}), 1) << log.size();
    EXPECT_EQ(Lines({"\"Copy\" tag", "wanted a text"}), 2) << log.size();
    EXPECT_EQ(Lines({"\"Copy\" tag", "(19999 times in all)"}), 1) << log.size();
    EXPECT_LE(log.size(), 3u);
}

}  // namespace

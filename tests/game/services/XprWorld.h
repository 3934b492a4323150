// A headless world for the cross-promotion tests: a data directory of its own with the store
// open in it, the analytics facade, a loopback HTTPS server serving the feed and pictures,
// and a manager started on it. Restart() plays the next program start on the same data.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "game/services/GoogleAnalytics.h"
#include "game/services/JarLoader.h"
#include "game/services/XPR_Manager.h"
#include "tests/game/FreshGame.h"
#include "tests/support/HttpsTestServer.h"

namespace xpr_test {

inline std::filesystem::path MakeScratch() {
    std::string pattern = ::testing::TempDir() + "kestrel-xpr-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp " << pattern;
    return pattern;
}

// A small PNG of one colour, as the server would send it.
inline std::string PngBytes(talon::Color32 colour, int w = 8, int h = 4) {
    auto path = std::filesystem::temp_directory_path() / ("kestrel-xpr-png-" + std::to_string(colour.r) + "-" + std::to_string(colour.g) + ".png");
    talon::SavePng(talon::Image(w, h, colour), path.string());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

inline std::string Advert(const std::string& slotid, const std::string& package, const std::string& picture, long long updatetime = 5,
                          bool active = true) {
    return R"({"slotid":")" + slotid + R"(","updatetime":)" + std::to_string(updatetime) + R"(,"active":)" + (active ? "true" : "false") +
           R"(,"adurl":"https://store.example/details?id=)" + package + R"(&hl=en","imgurl":"http://HOST/uploads/adverts/)" + picture +
           R"(?v=1"})";
}

class XprWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok());
        talon::Http::SetCaFile(server.caFile());
        talon::SetPersistentDataPath(dataDir);
        XPR_Manager::HostOverride = server.Url("");
        JarLoader::DesktopInstalledPackages.clear();
        JarLoader::DesktopListerReady = true;
        fresh_game::Reset();
        talon::PlayerPrefs::Open(dataDir);
    }
    void TearDown() override {
        fresh_game::Reset();
        talon::PlayerPrefs::CloseWithoutSaving();
        XPR_Manager::HostOverride.clear();
        JarLoader::DesktopInstalledPackages.clear();
        talon::Http::SetCaFile("");
        talon::SetPersistentDataPath({});
        server.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }

    // The feed with the picture addresses pointed at this server (served over https though
    // the feed says http, as the upgrade to https requires).
    void ServeFeed(const std::string& entries, const std::string& path = "/ad/1.json") {
        std::string body = R"({"slots":[)" + entries + R"(],"containers":[]})";
        std::string host = server.Url("").substr(8);
        for (size_t at; (at = body.find("HOST")) != std::string::npos;) body.replace(at, 4, host);
        server.Serve(path, body);
    }
    void ServePicture(const std::string& name, talon::Color32 colour) { server.Serve("/uploads/adverts/" + name, PngBytes(colour)); }

    // The program start: the analytics facade and the manager, as start-up makes them.
    void Launch() {
        analytics = talon::GameObject::Create("GoogleAnalytics")->AddComponent<GoogleAnalytics>();
        talon::GameObject* holder = talon::GameObject::Create("XPRController");
        manager = holder->AddComponent<XPR_Manager>();
        manager->feedLimits.stallSeconds = 2;
        manager->feedLimits.timeoutSeconds = 4;
        manager->pictureLimits.stallSeconds = 2;
        manager->pictureLimits.timeoutSeconds = 4;
    }
    // The program ends (saving as it quits) and starts again on the same data directory.
    void Restart() {
        talon::Engine::Get().ApplicationQuit();
        talon::PlayerPrefs::Close();
        fresh_game::Reset();
        talon::PlayerPrefs::Open(dataDir);
        Launch();
    }

    void Frame() { talon::Engine::Get().Frame(1.0f / 60.0f); }
    // Frames until `done` holds, for at most `seconds` of wall time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20.0) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The feed run over, no transfer under way and no save pending, for 30 frames running
    // (a picture run starts a frame after the refresh that asks for it).
    bool Settled() {
        bool quiet = manager && manager->feedRunEnded() && talon::Http::PendingCount() == 0 && manager->framesUntilXPRSave == -1;
        quietFrames = quiet ? quietFrames + 1 : 0;
        return quietFrames >= 30;
    }
    bool RunToSettled() {
        quietFrames = 0;
        return RunUntil([&] { return Settled(); });
    }
    int quietFrames = 0;

    std::vector<std::string> XprErrors() const {
        std::vector<std::string> errors;
        for (const auto& hit : analytics->hits())
            if (hit.tracker == "xpr" && hit.kind == "error") errors.push_back(hit.category);
        return errors;
    }
    std::filesystem::path CacheFile(const std::string& name) const { return dataDir / ("XPR_" + name); }

    std::filesystem::path scratch = MakeScratch();
    std::filesystem::path dataDir = scratch / "data";
    kestrel::testing::HttpsTestServer server{scratch / "tls"};
    GoogleAnalytics* analytics = nullptr;
    XPR_Manager* manager = nullptr;
};

}  // namespace xpr_test

/*
 * Keeps a single bridge object and answers package, density and toast requests through static
 * functions. Requests go through GetInstance first, which creates the object when none is
 * registered; Awake and OnDestroy maintain the shared instance_ reference. The package answer
 * itself comes from the static desktop list, not from the object.
 */
#include "game/services/JarLoader.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"

void JarLoader::Awake() {
    if (instance_ && instance_.get() != this) {
        // A second object removes itself and returns before touching instance_, so the first one
        // stays registered.
        talon::Destroy(gameObject());
        DebugLog("Destroyed duplicate JarLoader!");
        return;
    }
    instance_ = this;
}

void JarLoader::OnDestroy() {
    // Only the registered object clears the reference; a duplicate being destroyed must not drop
    // the live one.
    if (instance_.get() == this) instance_ = nullptr;
}

void JarLoader::DebugLog(const std::string& Message) {
    if (LoggingEnabled) talon::Log::Message(Message);
}

JarLoader* JarLoader::GetInstance() {
    DebugLog("Running GetInstance..");
    if (!ScriptReady()) {
        // instance_ is set only in Awake, so the pointer returned below relies on Awake having run
        // within AddComponent.
        talon::GameObject::Create("JarLoaderObj")->AddComponent<JarLoader>();
        DebugLog("JarLoader was created");
    }
    return instance_.get();
}

std::optional<std::string> JarLoader::GetPackageList(const std::string& search) {
    GetInstance();
    DebugLog("Getting package list..");
    std::optional<std::string> output;
    if (DesktopListerReady) {
        DebugLog("About to get package list, here we go!");
        std::string list;
        // rfind at position 0 tests the prefix only: "com.a" picks "com.a.x" but not "org.com.a".
        // An empty search matches every package.
        for (const std::string& package : DesktopInstalledPackages)
            if (package.rfind(search, 0) == 0) list += package + ",";
        output = list;
    } else {
        DebugLog("The Java class or ActivityContext wasn't ready when getting package list!");
    }
    DebugLog("Getting package list..");
    DebugLog(!output || output->empty() ? "Output was null or empty!" : "Output: " + *output);
    return output;
}

int JarLoader::GetDensity() {
    GetInstance();
    DebugLog("Getting display density..");
    DebugLog("Failed to get display density!");
    return static_cast<int>(std::nearbyint(talon::Screen::dpi));
}

void JarLoader::DisplayToastMessage(const std::string& inString) {
    GetInstance();
    talon::Log::Message("Toast: " + inString);
    DebugLog("Toast has been popped!");
}

void JarLoader::CancelToastMessage() {
    GetInstance();
    DebugLog("Toast has been cancelled!");
}

TALON_REGISTER(JarLoader, talon::TypeBuilder<JarLoader>("JarLoader"));

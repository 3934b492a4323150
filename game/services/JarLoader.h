// The bridge to the maker's package lister, which tells the cross-promotion which of the
// maker's games are on the device. On the phone that is a Java class; on the desktop the
// lister is this small layer: the installed packages are a list the run is given (none by
// default), answered in the lister's form ("name,name," or empty).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class JarLoader : public talon::Component {
public:
    static inline bool LoggingEnabled = false;
    // The packages the desktop lister reports as installed.
    static inline std::vector<std::string> DesktopInstalledPackages;
    // False makes the desktop lister behave as a phone whose Java side is not ready.
    static inline bool DesktopListerReady = true;

    // A bridge object exists.
    static bool ScriptReady() { return static_cast<bool>(instance_); }
    static JarLoader* GetInstance();
    // The installed packages whose names start with `search`, each followed by a comma;
    // empty when none; none when the lister is not ready.
    static std::optional<std::string> GetPackageList(const std::string& search);
    static int GetDensity();
    static void DisplayToastMessage(const std::string& inString);
    static void CancelToastMessage();
    static void DebugLog(const std::string& Message);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline talon::Ref<JarLoader> instance_;
};

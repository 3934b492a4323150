/*
 * Works out the folder for the game's lasting data and creates it on request. A path set with
 * SetPersistentDataPath wins; otherwise the environment and, failing HOME, the password database
 * feed DefaultDataPath, which only computes a path and touches no files. The override is read at
 * each call, so a change affects later calls but not paths already returned.
 */
#include "engine/platform/DataPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace talon {
namespace {

constexpr const char* kAppFolder = "kestrelrun";

// A function-local static is built at first use, so it is ready however early a caller comes.
std::filesystem::path& overridePath() {
    static std::filesystem::path path;
    return path;
}

bool isUsable(const char* value) { return value != nullptr && value[0] != '\0'; }

// $HOME can be unset under some service managers; the password database still knows.
const char* homeFromPasswordDatabase() {
    const passwd* entry = getpwuid(getuid());
    // pw_dir points into storage that a later getpwuid call may overwrite, so callers must copy it
    // at once.
    return entry != nullptr ? entry->pw_dir : nullptr;
}

}  // namespace

std::filesystem::path DefaultDataPath(const char* xdgDataHome, const char* home) {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (isUsable(xdgDataHome) && xdgDataHome[0] == '/') {
        return std::filesystem::path(xdgDataHome) / kAppFolder;
    }
    if (isUsable(home)) {
        return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    }
    // With neither variable usable the path is relative and depends on the working directory.
    return std::filesystem::path(kAppFolder);
}

std::filesystem::path PersistentDataPath() {
    std::filesystem::path path = overridePath();
    if (path.empty()) {
        const char* home = std::getenv("HOME");
        path = DefaultDataPath(std::getenv("XDG_DATA_HOME"), isUsable(home) ? home : homeFromPasswordDatabase());
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        Log::Error("cannot create data directory " + path.string() + ": " + error.message());
    }
    return path;
}

std::filesystem::path DeveloperOutputPath(const std::string& fileName) {
    // Refusing a leading '.' rules out "..", and '/' fails the character test below, so the name
    // stays a single path component.
    bool safe = !fileName.empty() && fileName.size() <= 100 && fileName.front() != '.';
    for (char c : fileName) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        safe = safe && plain;
    }
    if (!safe) {
        Log::Warning("developer output \"" + fileName + "\" refused: only a plain file name is allowed");
        return {};
    }
    const std::filesystem::path folder = PersistentDataPath() / "dev";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder / fileName;
}

void SetPersistentDataPath(std::filesystem::path directory) { overridePath() = std::move(directory); }

}  // namespace talon

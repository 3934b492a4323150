// The game's stored settings, with Unity's PlayerPrefs semantics: typed values by key, read
// with a default, kept in memory and written to disk (SQLite, atomically) by Save().
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

enum class PrefKind { Int = 0, Float = 1, Text = 2 };

// "int", "float", "text".
const char* PrefKindName(PrefKind kind);

struct PrefEntry {
    std::string key;
    PrefKind kind = PrefKind::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string textValue;
};

// What Open could do with the data directory.
enum class StoreAccess {
    Saving,     // read, and saved by Save()
    NotSaving,  // read where possible, never written: the file is left as it was found
    InUse,      // another copy of the game holds the directory: nothing read, nothing saved
};

// Single-threaded, like the rest of the game state. Without Open the store lives in memory
// only and Save() reports failure.
class PlayerPrefs {
public:
    // Loads <dataDir>/prefs.sqlite (creating dataDir if needed); writes not yet saved are
    // dropped. A store already open is closed (and saved) first. The directory is locked
    // while the store is open, so that a second copy of the game cannot replace this one's
    // progress with its own. A damaged file is moved aside and the store starts empty.
    static StoreAccess Open(const std::filesystem::path& dataDir);
    // Opens the store in the persistent data directory.
    static StoreAccess Open();
    // Of the store opened last (Saving when none is open: nothing stops a later Open).
    static StoreAccess Access();
    // Saves, then forgets everything.
    static void Close();
    // Forgets everything without saving, as if the program had been killed.
    static void CloseWithoutSaving();
    static bool IsOpen();
    static std::filesystem::path FilePath();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    // Refuses (with a log line) keys or texts over 16 MiB, which could not be read back.
    static void SetString(std::string_view key, std::string_view value);

    // A key stored with another kind reads as the default, as in Unity.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the whole store in one transaction. True when the file holds the current state
    // (also when nothing changed since the last save); false, quietly after the first time,
    // when this run does not save.
    static bool Save();

    // Every entry, ordered by key.
    static std::vector<PrefEntry> All();
};

}  // namespace talon

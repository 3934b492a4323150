/*
 * Keeps typed settings in memory and writes them to a file in the data directory as a whole. Open
 * takes the directory lock, then loads the values; getters and setters work on the map alone, and
 * changes reach the disk only through Save, which Close also calls. One static Store holds the
 * map, the file, the lock and the access state. Open must come before the first setter, since it
 * starts by emptying the map.
 */
#include "engine/platform/PlayerPrefs.h"

#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataDirLock.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/PrefsFile.h"

namespace talon {
namespace {

constexpr const char* kFileName = "prefs.sqlite";

struct Store {
    PrefMap values;
    // Null while no store is open; IsOpen, Save and Access go by this pointer.
    std::unique_ptr<PrefsFile> file;
    DataDirLock lock;
    StoreAccess access = StoreAccess::Saving;
    // Saving an unchanged store would only cost the fsyncs of a transaction.
    bool dirty = false;
    // A run that does not save says so once, not at every pause.
    bool refusalLogged = false;
};

Store& store() {
    static Store instance;
    return instance;
}

template <typename T>
const T* find(std::string_view key) {
    // get_if gives null when the key holds another type, so GetInt on a float setting returns the
    // default although HasKey says true.
    const auto it = store().values.find(key);
    return it != store().values.end() ? std::get_if<T>(&it->second) : nullptr;
}

void set(std::string_view key, PrefValue value) {
    // Replaces the type along with the value: SetString on a key that held an int leaves text
    // there. The store counts as dirty even if the value is the same.
    store().values.insert_or_assign(std::string(key), std::move(value));
    store().dirty = true;
}

bool fitsStore(std::string_view key, std::string_view text) {
    // Key and text are each held to the limit, not their sum. A refused call leaves the old value
    // in place.
    if (key.size() <= kMaxPrefBytes && text.size() <= kMaxPrefBytes) return true;
    Log::Error("PlayerPrefs: value of " + std::to_string(text.size()) + " bytes for a key of " +
               std::to_string(key.size()) + " bytes is too large to store; ignored");
    return false;
}

}  // namespace

const char* PrefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int: return "int";
        case PrefKind::Float: return "float";
        case PrefKind::Text: return "text";
    }
    return "unknown";
}

StoreAccess PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    // Saves and lets go of any store already open, so the early returns below start from an empty
    // map and a released lock.
    Close();
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) Log::Error("PlayerPrefs: cannot create " + dataDir.string() + ": " + error.message());
    Store& s = store();
    s.file = std::make_unique<PrefsFile>(dataDir / kFileName);
    // The lock is settled before anything is loaded, because its outcome decides whether the file
    // may be read at all and whether loading may change files.
    switch (s.lock.Acquire(dataDir)) {
        case DataDirLock::State::HeldElsewhere:
            Log::Error("PlayerPrefs: another copy of the game is using " + dataDir.string() +
                       "; this one does not read or save its settings");
            s.file->ForbidWriting();
            // The values stay empty here, so getters return their defaults for the settings on
            // disk.
            s.access = StoreAccess::InUse;
            return s.access;
        case DataDirLock::State::Unavailable:
            // Most likely a directory we may not write, where saving would fail anyway.
            Log::Error("PlayerPrefs: cannot lock the settings (" + s.lock.problem() + "); playing without saving");
            s.values = s.file->Load(/*mayChangeFiles=*/false);
            s.access = StoreAccess::NotSaving;
            return s.access;
        case DataDirLock::State::Held:
            break;
    }
    s.values = s.file->Load();
    // Holding the lock is not enough for Saving; the file must be writable as well.
    s.access = s.file->writable() ? StoreAccess::Saving : StoreAccess::NotSaving;
    return s.access;
}

StoreAccess PlayerPrefs::Open() { return Open(PersistentDataPath()); }

StoreAccess PlayerPrefs::Access() { return store().file ? store().access : StoreAccess::Saving; }

void PlayerPrefs::Close() {
    // The result of Save is not looked at, so changes it could not write are gone after this.
    // Callers that need to know must call Save themselves first.
    if (store().file) Save();
    CloseWithoutSaving();
}

void PlayerPrefs::CloseWithoutSaving() {
    Store& s = store();
    // The file goes before the lock, so another copy cannot take the directory while this one
    // still has the file object.
    s.file.reset();
    s.lock.Release();
    s.values.clear();
    s.dirty = false;
    s.refusalLogged = false;
    s.access = StoreAccess::Saving;
}

bool PlayerPrefs::IsOpen() { return store().file != nullptr; }

std::filesystem::path PlayerPrefs::FilePath() { return store().file ? store().file->Path() : std::filesystem::path(); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
    // Alternatives 0, 1 and 2 hold int, float and text. All() casts the index straight to
    // PrefKind, so the order of the variant and of the enum must match.
    if (fitsStore(key, {})) set(key, PrefValue(std::in_place_index<0>, value));
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (fitsStore(key, {})) set(key, PrefValue(std::in_place_index<1>, value));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (fitsStore(key, value)) set(key, PrefValue(std::in_place_index<2>, std::string(value)));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return store().values.find(key) != store().values.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    const auto it = store().values.find(key);
    // Removing a missing key leaves dirty alone, so the next Save has nothing to write on its
    // account.
    if (it == store().values.end()) return;
    store().values.erase(it);
    store().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    if (store().values.empty()) return;
    store().values.clear();
    store().dirty = true;
}

bool PlayerPrefs::Save() {
    Store& s = store();
    if (!s.file) return false;
    // Tested before dirty, so a run that cannot save reports false even when nothing has changed.
    if (!s.file->writable()) {
        if (!s.refusalLogged) Log::Warning("PlayerPrefs: this run does not save its settings (see above)");
        s.refusalLogged = true;
        return false;
    }
    if (!s.dirty) return true;
    // On failure dirty stays set, and the next Save tries again with the whole map.
    if (!s.file->Write(s.values)) return false;
    s.dirty = false;
    return true;
}

std::vector<PrefEntry> PlayerPrefs::All() {
    std::vector<PrefEntry> entries;
    entries.reserve(store().values.size());
    for (const auto& [key, value] : store().values) {
        PrefEntry entry;
        entry.key = key;
        entry.kind = static_cast<PrefKind>(value.index());
        // Just one of these three tests matches, the one for the stored type; the other value
        // fields keep their initial state, so readers should look at kind first.
        if (const int* number = std::get_if<int>(&value)) entry.intValue = *number;
        if (const float* number = std::get_if<float>(&value)) entry.floatValue = *number;
        if (const std::string* text = std::get_if<std::string>(&value)) entry.textValue = *text;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace talon

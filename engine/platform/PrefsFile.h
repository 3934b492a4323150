// The SQLite side of PlayerPrefs: reads a whole store from its file and writes a whole store
// back in one transaction. A file that cannot be used is moved aside so the game starts fresh
// instead of failing on every run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

struct sqlite3;

namespace talon {

// Alternatives in the order of PrefKind (PlayerPrefs.h); the index is the kind stored on disk.
using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Keys and text values longer than this are refused, on writing and on reading.
inline constexpr size_t kMaxPrefBytes = 16 * 1024 * 1024;

class PrefsFile {
public:
    explicit PrefsFile(std::filesystem::path path);
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // The stored entries; empty when there is no file yet or it was unusable (then moved aside).
    PrefMap Load();
    // Replaces the stored entries with these, all or nothing.
    bool Write(const PrefMap& entries);

    const std::filesystem::path& Path() const { return path_; }

private:
    bool openExisting();
    bool createWith(const PrefMap& entries);
    void moveAside(const std::string& reason);
    void closeDatabase();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    // False while another program holds the file: writing then would clobber its data.
    bool writable_ = true;
};

}  // namespace talon

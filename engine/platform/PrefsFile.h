// The SQLite side of PlayerPrefs: reads a whole store from its file and writes the store back
// in one transaction. A file SQLite reads and finds damaged is moved aside so the game starts
// fresh instead of failing on every run; a good file it cannot open or write (permissions,
// another program holding it) is left alone and the run does not save.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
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

    // The stored entries; empty when there is no file yet or it was unusable (damaged: moved
    // aside; otherwise left alone and not writable). Without `mayChangeFiles` nothing in the
    // directory is touched and the store is not writable.
    PrefMap Load(bool mayChangeFiles = true);
    // Makes the stored entries these, all or nothing. Rows this version could not read are
    // kept as they are: a later version may still want them.
    bool Write(const PrefMap& entries);
    // False when this run must not write the file (it is left as it was found).
    bool writable() const { return writable_; }
    // Refuses every later write (the directory is held by another copy of the game).
    void ForbidWriting() { writable_ = false; }

    const std::filesystem::path& Path() const { return path_; }

private:
    bool openExisting(int mode);
    bool createWith(const PrefMap& entries);
    void moveAside(const std::string& reason);
    void leaveAlone(const std::string& reason);
    void closeDatabase();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    // False when the file could not be opened for writing: writing would clobber data we
    // could not read, or fail on every save.
    bool writable_ = true;
    // The keys of the rows this store read or wrote, so that a key deleted in the game is
    // deleted in the file and every other row is left untouched.
    std::set<std::string, std::less<>> known_;
};

}  // namespace talon

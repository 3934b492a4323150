#include "engine/platform/PrefsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace talon {
namespace {

// No declared type on `value`: any other type name would give the column an affinity, and
// SQLite would then turn text such as "12" into a number behind our back.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
    "PRAGMA user_version = 1;";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kInsert = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?";

// SQLite's companion files, which belong to the database and must travel with it.
constexpr std::array<const char*, 3> kCompanions = {"-journal", "-wal", "-shm"};

enum StoredKind { kStoredInt = 0, kStoredFloat = 1, kStoredText = 2 };

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

void removeFile(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

void removeCompanions(const std::filesystem::path& path) {
    for (const char* companion : kCompanions) removeFile(withSuffix(path, companion));
}

// A rename is only durable once the directory holding it has been flushed.
void syncDirectory(const std::filesystem::path& file) {
    std::filesystem::path directory = file.parent_path();
    if (directory.empty()) directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return code_ == SQLITE_OK; }
    int code() const { return code_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_;
};

struct Outcome {
    int code = SQLITE_OK;
    std::string problem;
    // SQLite read the file and found it is not a store of ours (no prefs table, other columns).
    bool notAStore = false;
    bool ok() const { return code == SQLITE_OK; }
    // Only a file SQLite could read and found broken is worth moving aside; one it could not
    // open at all (permissions, locks, a directory in its place) may be perfectly good.
    bool damaged() const {
        const int primary = code & 0xFF;
        return notAStore || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    }
};

Outcome failure(sqlite3* db, int code) { return {code, sqlite3_errmsg(db)}; }

Outcome exec(sqlite3* db, const char* sql) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? Outcome{} : failure(db, code);
}

// Full sync: a save that returned must survive a power cut, not only a crash of the game.
// Another program commits in milliseconds; a lock held for a second is held for good.
Outcome configure(sqlite3* db) {
    sqlite3_busy_timeout(db, 1000);
    return exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;");
}

std::optional<std::string> columnText(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_TEXT) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    if (text == nullptr || bytes < 0 || size_t(bytes) > kMaxPrefBytes) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(text), size_t(bytes));
}

// We only ever write floats; a finite double beyond float range came from elsewhere, and
// narrowing it would be undefined.
bool storeFloat(double value, PrefValue& out) {
    if (std::isfinite(value) && std::fabs(value) > double(FLT_MAX)) return false;
    out.emplace<1>(float(value));
    return true;
}

// False when the stored value does not fit the stored kind.
bool columnValue(sqlite3_stmt* stmt, long long kind, PrefValue& out) {
    const int type = sqlite3_column_type(stmt, 2);
    switch (kind) {
        case kStoredInt: {
            if (type != SQLITE_INTEGER) return false;
            const long long value = sqlite3_column_int64(stmt, 2);
            if (value < INT_MIN || value > INT_MAX) return false;
            out.emplace<0>(int(value));
            return true;
        }
        case kStoredFloat:
            // SQLite stores a NaN as NULL, so NULL is how a saved NaN comes back.
            if (type == SQLITE_NULL) {
                out.emplace<1>(NAN);
                return true;
            }
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
            return storeFloat(sqlite3_column_double(stmt, 2), out);
        case kStoredText: {
            std::optional<std::string> text = columnText(stmt, 2);
            if (!text) return false;
            out.emplace<2>(std::move(*text));
            return true;
        }
        default:
            return false;
    }
}

// Rows this version cannot make sense of are skipped one by one; the rest of the store is
// still good and worth keeping.
Outcome readEntries(sqlite3* db, PrefMap& entries, int& skipped) {
    Statement select(db, kSelectAll);
    if (!select.ok()) {
        const bool layout = (select.code() & 0xFF) == SQLITE_ERROR;
        return {select.code(), std::string(layout ? "unexpected layout: " : "") + sqlite3_errmsg(db), layout};
    }
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        std::optional<std::string> key = columnText(row, 0);
        PrefValue value;
        if (key && sqlite3_column_type(row, 1) == SQLITE_INTEGER &&
            columnValue(row, sqlite3_column_int64(row, 1), value)) {
            entries.insert_or_assign(std::move(*key), std::move(value));
        } else {
            ++skipped;
        }
    }
    return code == SQLITE_DONE ? Outcome{} : failure(db, code);
}

Outcome checkIntegrity(sqlite3* db) {
    Statement check(db, "PRAGMA quick_check");
    if (!check.ok()) return failure(db, check.code());
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return failure(db, code);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != nullptr && std::string(verdict) == "ok") return {};
    return {SQLITE_CORRUPT, std::string("integrity check: ") + (verdict != nullptr ? verdict : "no verdict")};
}

Outcome bindValue(sqlite3_stmt* insert, const PrefValue& value) {
    sqlite3_bind_int(insert, 2, int(value.index()));
    switch (value.index()) {
        case kStoredInt:
            return {sqlite3_bind_int(insert, 3, std::get<int>(value)), {}};
        case kStoredFloat: {
            const float number = std::get<float>(value);
            const int code = std::isnan(number) ? sqlite3_bind_null(insert, 3) : sqlite3_bind_double(insert, 3, number);
            return {code, {}};
        }
        default: {
            const std::string& text = std::get<std::string>(value);
            return {sqlite3_bind_text64(insert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8), {}};
        }
    }
}

Outcome insertAll(sqlite3* db, const PrefMap& entries) {
    Statement insert(db, kInsert);
    if (!insert.ok()) return failure(db, insert.code());
    for (const auto& [key, value] : entries) {
        int code = sqlite3_bind_text64(insert.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (code == SQLITE_OK) code = bindValue(insert.get(), value).code;
        if (code == SQLITE_OK) code = sqlite3_step(insert.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        if (code != SQLITE_OK) return failure(db, code);
        sqlite3_reset(insert.get());
        sqlite3_clear_bindings(insert.get());
    }
    return {};
}

Outcome deleteKeys(sqlite3* db, const std::vector<std::string>& keys) {
    if (keys.empty()) return {};
    Statement remove(db, kDelete);
    if (!remove.ok()) return failure(db, remove.code());
    for (const std::string& key : keys) {
        int code = sqlite3_bind_text64(remove.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (code == SQLITE_OK) code = sqlite3_step(remove.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        if (code != SQLITE_OK) return failure(db, code);
        sqlite3_reset(remove.get());
        sqlite3_clear_bindings(remove.get());
    }
    return {};
}

// One transaction: a crash at any point leaves either the previous store or this one.
Outcome writeAll(sqlite3* db, const PrefMap& entries, const std::vector<std::string>& removed, const char* prelude) {
    Outcome outcome = exec(db, "BEGIN IMMEDIATE");
    if (!outcome.ok()) return outcome;
    outcome = exec(db, prelude);
    if (outcome.ok()) outcome = deleteKeys(db, removed);
    if (outcome.ok()) outcome = insertAll(db, entries);
    if (outcome.ok()) outcome = exec(db, "COMMIT");
    if (!outcome.ok() && !sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    return outcome;
}

std::set<std::string, std::less<>> keysOf(const PrefMap& entries) {
    std::set<std::string, std::less<>> keys;
    for (const auto& entry : entries) keys.insert(entry.first);
    return keys;
}

}  // namespace

PrefsFile::PrefsFile(std::filesystem::path path) : path_(std::move(path)) {}

PrefsFile::~PrefsFile() { closeDatabase(); }

void PrefsFile::closeDatabase() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefsFile::openExisting(int mode) {
    closeDatabase();
    const int code = sqlite3_open_v2(path_.c_str(), &db_, mode, nullptr);
    if (code == SQLITE_OK && configure(db_).ok()) return true;
    return false;
}

PrefMap PrefsFile::Load(bool mayChangeFiles) {
    closeDatabase();
    writable_ = mayChangeFiles;
    known_.clear();
    if (mayChangeFiles) {
        // Left by a first save that was cut short; never a complete store.
        const std::filesystem::path unfinished = withSuffix(path_, ".new");
        removeFile(unfinished);
        removeCompanions(unfinished);
    }
    if (!fileExists(path_)) {
        // A journal without its database would be replayed onto the next new file.
        if (mayChangeFiles) removeCompanions(path_);
        return {};
    }

    PrefMap entries;
    int skipped = 0;
    Outcome outcome;
    if (!openExisting(mayChangeFiles ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY)) {
        outcome = db_ != nullptr ? failure(db_, sqlite3_errcode(db_)) : Outcome{SQLITE_CANTOPEN, "cannot open"};
    }
    // SQLite quietly opens a file it may not write read-only; saving would then fail every time.
    const bool readOnly = outcome.ok() && mayChangeFiles && sqlite3_db_readonly(db_, "main") == 1;
    if (outcome.ok()) outcome = checkIntegrity(db_);
    if (outcome.ok()) outcome = readEntries(db_, entries, skipped);

    if (outcome.ok()) {
        if (skipped > 0) {
            Log::Warning("PlayerPrefs: skipped " + std::to_string(skipped) + " unreadable entries in " +
                         path_.string() + " (kept in the file as they are)");
        }
        known_ = keysOf(entries);
        if (readOnly) leaveAlone("the file is read-only");
        else if (!mayChangeFiles) closeDatabase();
        return entries;
    }
    closeDatabase();
    if (outcome.damaged() && mayChangeFiles) moveAside(outcome.problem);
    else leaveAlone(outcome.problem);
    return {};
}

bool PrefsFile::Write(const PrefMap& entries) {
    if (!writable_) return false;
    if (db_ == nullptr) return createWith(entries);
    std::vector<std::string> removed;
    for (const std::string& key : known_)
        if (entries.find(key) == entries.end()) removed.push_back(key);
    const Outcome outcome = writeAll(db_, entries, removed, "");
    if (!outcome.ok()) {
        Log::Error("PlayerPrefs: saving to " + path_.string() + " failed: " + outcome.problem);
        return false;
    }
    known_ = keysOf(entries);
    return true;
}

// The first save builds the file under another name and renames it into place, so that the
// store's name never points at a half-made database (which the next run would move aside).
bool PrefsFile::createWith(const PrefMap& entries) {
    const std::filesystem::path building = withSuffix(path_, ".new");
    removeFile(building);
    removeCompanions(building);
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(building.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Outcome outcome = code == SQLITE_OK ? configure(db) : failure(db, code);
    if (outcome.ok()) outcome = writeAll(db, entries, {}, kCreateSchema);
    if (sqlite3_close(db) != SQLITE_OK && outcome.ok()) outcome = {SQLITE_ERROR, "cannot close"};

    std::error_code renameError;
    if (outcome.ok()) {
        removeCompanions(path_);
        std::filesystem::rename(building, path_, renameError);
        if (renameError) outcome = {SQLITE_CANTOPEN, renameError.message()};
    }
    if (!outcome.ok()) {
        removeFile(building);
        removeCompanions(building);
        Log::Error("PlayerPrefs: creating " + path_.string() + " failed: " + outcome.problem);
        return false;
    }
    syncDirectory(path_);
    known_ = keysOf(entries);
    // The store is saved; a failure here only means the next save starts over from a new file.
    if (!openExisting(SQLITE_OPEN_READWRITE)) closeDatabase();
    return true;
}

void PrefsFile::leaveAlone(const std::string& reason) {
    closeDatabase();
    writable_ = false;
    Log::Error("PlayerPrefs: " + path_.string() + " cannot be written (" + reason +
               "); playing without saving, the file is left as it is");
}

void PrefsFile::moveAside(const std::string& reason) {
    closeDatabase();
    int number = 1;
    auto target = [&] { return withSuffix(path_, ".corrupt-" + std::to_string(number)); };
    while (fileExists(target())) ++number;

    std::error_code error;
    std::filesystem::rename(path_, target(), error);
    if (error) {
        Log::Error("PlayerPrefs: " + path_.string() + " is unreadable (" + reason +
                   ") and could not be moved aside (" + error.message() + "); starting with empty settings");
        return;
    }
    // Companions keep SQLite's naming next to the moved file so the pair can still be opened.
    for (const char* companion : kCompanions) {
        const std::filesystem::path from = withSuffix(path_, companion);
        if (!fileExists(from)) continue;
        std::filesystem::rename(from, withSuffix(target(), companion), error);
        if (error) removeFile(from);
    }
    Log::Error("PlayerPrefs: " + path_.string() + " is unreadable (" + reason + "); moved aside to " +
               target().string() + ", starting with empty settings");
}

}  // namespace talon

// One copy of the game per data directory: an advisory lock on a file in the directory,
// held while the store is open. A second copy that finds it held must not save, since its
// save would replace the first copy's progress with its own.
#pragma once

#include <filesystem>
#include <string>

namespace talon {

class DataDirLock {
public:
    enum class State {
        Held,         // this process holds the directory
        HeldElsewhere,  // another process holds it
        Unavailable,  // the lock file cannot be made (a read-only directory, say)
    };

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock of `directory` without waiting; a lock already held here is let go first.
    State Acquire(const std::filesystem::path& directory);
    void Release();
    bool held() const { return fd_ >= 0; }
    // Why the lock file could not be made, for the log.
    const std::string& problem() const { return problem_; }

    static constexpr const char* kFileName = "kestrel.lock";

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace talon
